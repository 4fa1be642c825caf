#pragma once
// Social-feed posts.
#include <cstdint>
#include <string>
#include <string_view>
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

private:
    static constexpr int32_t kSpecialColumns[] = {Message1Need, Message2Need, Message3Need};
};

class FBQueryTable : public IQueryTable<ZyFBQueryRow> {
public:
    static constexpr std::string_view TypeName = "FBQueryTable";
    FBQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyFB"; }
    std::string_view GetTableName() const override { return "FB表"; }
};
