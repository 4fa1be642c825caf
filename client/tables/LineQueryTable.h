#pragma once
// Messenger conversations.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "client/tables/TableEnums.h"
#include "engine/core/OrderedMap.h"

// Conversation types.
enum class ELineType : int32_t {
    eLT_None = 0,
    eLT_Story = 1,
    eLG_Kizuna = 2,
    eLG_Normal = 3,
};

// How a conversation is obtained.
enum class ELineGetType : int32_t {
    eLGT_None = 0,
    eLGT_Daily = 1,
};

class LineQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "LineQueryRow";
    static constexpr int32_t membersIndex = 14;

    LineQueryRow() { m_SpecialProcessRowIndex = kSpecialColumns; }

    int32_t m_Id = 0;
    ECharType m_CharType{};
    int32_t m_TypeID = 0;
    int32_t m_NameID = 0;
    std::string m_Name;
    std::string m_FileName;
    int32_t m_Select1 = 0;
    int32_t m_Select2 = 0;
    int32_t m_Select3 = 0;
    int32_t m_HintContent = 0;
    ELineType m_Type{};
    ELineGetType m_GetType{};
    int32_t m_Repeat = 0;
    int32_t m_SendState = 0;
    std::vector<int32_t> m_Members;
    int32_t m_IsShow = 0;

    int32_t ID() const override { return m_Id; }
    void ProcessSpecialRowData(QueryCells queryRowStr, int32_t& index) override;
    static QueryFields Fields();

    // The icon of the conversation type.
    std::string_view GetTypeIcon() const;

private:
    static constexpr int32_t kSpecialColumns[] = {membersIndex};
};

class LineQueryTable : public IQueryTable<LineQueryRow> {
public:
    static constexpr std::string_view TypeName = "LineQueryTable";
    LineQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_ZyLine"; }
    std::string_view GetTableName() const override { return "Line表"; }

    // The id index, then the character index over every row, whatever the id
    // index build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const LineQueryRow*>;
    // Character kind -> character number -> that character's conversations, in
    // table order. Readable by every part (the registry hands out const tables).
    engine::OrderedMap<ECharType, engine::OrderedMap<int32_t, RowList>> m_GroupMapping;

    // The character's conversations, or nothing when the kind or number is absent.
    const RowList* GetDataByGroupID(ECharType charType, int32_t typeID) const;
    // A new list of the character's shown conversations of one tab: 0 all of
    // them, 1 to 3 those of that type, any other tab none. Nothing when the
    // character is absent.
    std::optional<RowList> GetDataByGroupIDType(ECharType charType, int32_t typeID, int32_t tab) const;
};
