#pragma once
// Message texts of the elimination game, drawn at random per stage.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/store/core/PairDictionary.h"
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

    // The id index, then the type and stage indexes over every row, whatever the
    // id index build reported (its result is the table's).
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const MessageEliminateTextQueryRow*>;

    // A new list of `size` texts of the type for the stage: its own texts first
    // choice, padded from other stages' texts (see GetRandomTextList).
    RowList GetStageTextList(int32_t stageID, EEliminateActionType actionType, int32_t size) const;
    // The stage's own texts of the type; the shared empty list when it has none.
    const RowList& GetDesinateStageTextList(int32_t stageID, EEliminateActionType type) const;
    // A new list of every text of the type written for another stage, in table order.
    RowList GetExceptStageTextList(int32_t stageID, EEliminateActionType type) const;

    // The draw over the engine's random source: more designated texts than asked
    // are shuffled and cut to `size`; fewer are topped up with a random choice of
    // the except texts (repeating them when there are too few) and the whole is
    // shuffled. With no except text the stage's own texts are repeated instead;
    // with neither the result is empty. A negative size asks for nothing.
    static RowList GetRandomTextList(const RowList& designated, RowList except, int32_t size);

private:
    std::unordered_map<EEliminateActionType, RowList> m_TextDict;
    PairDictionary<int32_t, EEliminateActionType, RowList> m_StageTextDict;
    const RowList m_EmptyTextList;
};
