#pragma once
// Rows of four numbers, one per base attribute, read by the card attribute formula.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class ZyAbilityQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZyAbilityQueryRow";

    int32_t m_Id = 0;
    int32_t m_Value1 = 0;
    int32_t m_Value2 = 0;
    int32_t m_Value3 = 0;
    int32_t m_Value4 = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();

    // m_Value1 to m_Value4 for base attribute 1 to 4; 0 for any other index.
    int32_t GetValue(int32_t index) const;
};

class AbilityQueryTable : public IQueryTable<ZyAbilityQueryRow> {
public:
    static constexpr std::string_view TypeName = "AbilityQueryTable";
    AbilityQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyAbility"; }
    std::string_view GetTableName() const override { return "Zy能力表"; }
};
