#pragma once
// Names and colours of the base attributes, abilities and personality traits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

// Which vocabulary an attribute-name row belongs to.
enum class EAllAttrType : int32_t {
    eAA_None = 0,
    eAA_BaseAttrDataType = 1,
    eAA_AbilityType = 2,
    eAA_PersonalityType = 3,
};

class AllAttrQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "AllAttrQueryRow";

    int32_t m_Id = 0;
    EAllAttrType m_Type{};
    int32_t m_Num = 0;
    std::string m_Name;
    std::string m_Color;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class AllAttrQueryTable : public IQueryTable<AllAttrQueryRow> {
public:
    static constexpr std::string_view TypeName = "AllAttrQueryTable";
    AllAttrQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyAllAttr"; }
    std::string_view GetTableName() const override { return "Zy屬性統整表"; }
};
