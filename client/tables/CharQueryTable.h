#pragma once
// Every character who speaks or is shown.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/TableEnums.h"

class ZyCharQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZyCharQueryRow";

    int32_t m_Id = 0;
    ECharType m_Type{};
    int32_t m_Num = 0;
    std::string m_Name;
    std::string m_Icon;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class CharQueryTable : public IQueryTable<ZyCharQueryRow> {
public:
    static constexpr std::string_view TypeName = "CharQueryTable";
    CharQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyChar"; }
    std::string_view GetTableName() const override { return "Zy角色表"; }
};
