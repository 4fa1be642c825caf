#pragma once
// Social-feed posts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/TableEnums.h"

// Story, bond or normal posts.
enum class EFBSourceType : int32_t {
    eFBST_None = 0,
    eFBST_Story = 1,
    eFBST_Kizuna = 2,
    eFBST_Normal = 3,
};

// How a post is obtained.
enum class EFBGetType : int32_t {
    eFBGT_None = 0,
    eFBGT_Story = 1,
    eFBGT_Kizuna = 2,
    eFBGT_Normal = 3,
    eFBGT_Daily = 4,
    eFBGT_Favor = 5,
};

class ZyFBQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "ZyFBQueryRow";
    static constexpr int32_t Message1Need = 15;
    static constexpr int32_t Message2Need = 16;
    static constexpr int32_t Message3Need = 17;

    ZyFBQueryRow() { m_SpecialProcessRowIndex = kSpecialColumns; }

    int32_t m_Id = 0;
    ECharType m_Type{};
    int32_t m_TypeID = 0;
    std::string m_FBName;
    std::string m_Avatar;
    std::string m_FBTitle;
    std::string m_Content;
    std::string m_IconName;
    int32_t m_IsAnswer = 0;
    std::string m_Answer1;
    std::string m_Reply1;
    std::string m_Answer2;
    std::string m_Reply2;
    std::string m_Answer3;
    std::string m_Reply3;
    std::vector<std::string> m_Message1;
    std::vector<std::string> m_Message2;
    std::vector<std::string> m_Message3;
    EFBSourceType m_SourceType{};
    EFBGetType m_GetType{};
    int32_t m_Favor1 = 0;
    int32_t m_Favor2 = 0;
    int32_t m_Favor3 = 0;
    int32_t m_ReplyTime = 0;
    std::string m_Location;
    int32_t m_IsShow = 0;

    int32_t ID() const override { return m_Id; }
    void ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) override;
    static QueryFields Fields();

    // Answer 1, 2 or 3 for index 0, 1 or 2 with every occurrence of `text` taken
    // out (callers pass the text of eTI_2560_ISay); empty for any other index.
    std::string GetReply(int32_t index, std::string_view text) const;

private:
    static constexpr int32_t kSpecialColumns[] = {Message1Need, Message2Need, Message3Need};
};

class FBQueryTable : public IQueryTable<ZyFBQueryRow> {
public:
    static constexpr std::string_view TypeName = "FBQueryTable";
    FBQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyFB"; }
    std::string_view GetTableName() const override { return "FB表"; }

    // The id index, then the poster indexes over every row, whatever the id
    // index build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const ZyFBQueryRow*>;
    // A new list of the poster's shown posts in table order, or nothing for a
    // poster without posts. Posters are keyed by number alone, whatever their kind.
    std::optional<RowList> GetDataByTypeID(int32_t typeID) const;
    // The same, restricted to one source type; nothing when either key is absent.
    std::optional<RowList> GetDataByTypeIDSourceType(int32_t typeID, EFBSourceType sourceType) const;

    // Append one row to the poster indexes (the index build).
    void SetFBMap(const ZyFBQueryRow& row);
    void SetSourceMap(const ZyFBQueryRow& row);

private:
    std::unordered_map<int32_t, RowList> m_FBMap;
    std::unordered_map<int32_t, std::unordered_map<EFBSourceType, RowList>> m_SourceMap;
};
