#pragma once
// Message texts of the elimination game, drawn at random per stage.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/tables/IQueryTable.h"

// Whether a message text is to keep or to eliminate.
enum class EEliminateActionType : int32_t {
    eEAT_None = 0,
    eEAT_NoEliminate = 1,
    eEAT_Eliminate = 2,
};

class MessageEliminateTextQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "MessageEliminateTextQueryRow";

    int32_t m_Id = 0;
    EEliminateActionType m_EliminateActionType{};
    int32_t m_StageID = 0;
    std::string m_Content;
    std::string m_Comment;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();
};

class MessageEliminateTextQueryTable : public IQueryTable<MessageEliminateTextQueryRow> {
public:
    static constexpr std::string_view TypeName = "MessageEliminateTextQueryTable";
    MessageEliminateTextQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_MessageEliminateText"; }
    std::string_view GetTableName() const override { return "訊息消除文字表"; }
};
