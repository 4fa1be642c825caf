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

    // The attributes (1 to 4) of the largest and the second-largest weight. A
    // later weight equal to the largest takes the lead; one equal to the second
    // does not. With no other weight above 0 both are 1.
    void GetMax2Attr(int32_t& first, int32_t& second) const;
};

class PVPQueryTable : public IQueryTable<PVPQueryRow> {
public:
    static constexpr std::string_view TypeName = "PVPQueryTable";
    PVPQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_PVP"; }
    std::string_view GetTableName() const override { return "星光大道關卡表"; }
};
