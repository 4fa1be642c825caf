#pragma once
// Stages of the star arena.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

class PVPQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "PVPQueryRow";

    int32_t m_Id = 0;
    int32_t m_Avatar = 0;
    std::string m_Title;
    int32_t m_Attr1Value = 0;
    int32_t m_Attr2Value = 0;
    int32_t m_Attr3Value = 0;
    int32_t m_Attr4Value = 0;
    int32_t m_CharID = 0;
    int32_t m_CharAttrValue = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class PVPQueryTable : public IQueryTable<PVPQueryRow> {
public:
    static constexpr std::string_view TypeName = "PVPQueryTable";
    PVPQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_PVP"; }
    std::string_view GetTableName() const override { return "星光大道關卡表"; }
};
