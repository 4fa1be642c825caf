#pragma once
// News posts of the phone.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "engine/core/OrderedMap.h"

// How a news post is obtained.
enum class ENewsGetType : int32_t {
    eFG_None = 0,
    eFG_T1 = 1,
    eFG_T2 = 2,
    eFG_T3 = 3,
    eFG_T4 = 4,
    eFG_T5 = 5,
    eLG_All = 6,
};

class ZyNewsQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZyNewsQueryRow";

    int32_t m_Id = 0;
    int32_t m_Type = 0;
    std::string m_TypeName;
    std::string m_TypeIcon;
    std::string m_AuthorNane;
    std::string m_ShortTitle;
    std::string m_NewsTitle;
    std::string m_ContentIcon;
    std::string m_Content;
    int32_t m_ReadNum = 0;
    int32_t m_GoodNum = 0;
    std::string m_Msg1Name;
    std::string m_Msg1Icon;
    std::string m_Msg1Content;
    int32_t m_Msg1GoodNum = 0;
    std::string m_Msg2Name;
    std::string m_Msg2Icon;
    std::string m_Msg2Content;
    int32_t m_Msg2GoodNum = 0;
    std::string m_Msg3Name;
    std::string m_Msg3Icon;
    std::string m_Msg3Content;
    int32_t m_Msg3GoodNum = 0;
    std::string m_Msg4Name;
    std::string m_Msg4Icon;
    std::string m_Msg4Content;
    int32_t m_Msg4GoodNum = 0;
    ENewsGetType m_GetType{};

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class NewsQueryTable : public IQueryTable<ZyNewsQueryRow> {
public:
    static constexpr std::string_view TypeName = "NewsQueryTable";
    NewsQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyNews"; }
    std::string_view GetTableName() const override { return "新聞表"; }

    // The id index, then the type index over every row, whatever the id index
    // build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const ZyNewsQueryRow*>;
    // News type -> its posts in table order. Readable by every part (the registry
    // hands out const tables).
    engine::OrderedMap<int32_t, RowList> m_GroupMapping;

    // The posts of one news type, or nothing.
    const RowList* GetDataByGroup(int32_t type) const;
};
