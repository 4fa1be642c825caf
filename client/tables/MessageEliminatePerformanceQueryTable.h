#pragma once
// The timeline of a message-elimination game.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/tables/IQueryTable.h"
#include "engine/core/Math.h"
#include "engine/core/OrderedMap.h"

class ZyMainMapQueryRow;

// What a message of the elimination game is.
enum class EEliminateAction : int32_t {
    eEA_None = 0,
    eEA_NoEliminate = 1,
    eEA_EliminateAttr1 = 2,
    eEA_EliminateAttr2 = 3,
    eEA_EliminateAttr3 = 4,
    eEA_EliminateAttr4 = 5,
};

class MessageEliminatePerformanceQueryRow : public IQueryData {
public:
    static constexpr std::string_view TypeName = "MessageEliminatePerformanceQueryRow";

    int32_t m_Id = 0;
    int32_t m_Group = 0;
    std::string m_CharImg;
    EEliminateAction m_EliminateAction{};
    float m_Timing = 0;

    int32_t ID() const override { return m_Id; }
    static QueryFields Fields();

    // The colour of the message: one per attribute of actions 2 to 5, white
    // for every other action.
    engine::Color GetColor() const;
    // How many bubbles eliminating the message releases: the stage's value of
    // the action's attribute picks a range (15: 1 to 3, 25: 2 to 4, 45: 5 to 7,
    // 65: 7 to 10) and a random number in it; 0 for any other action or value.
    int32_t GetManstageValue(const ZyMainMapQueryRow& stage) const;
};

class MessageEliminatePerformanceQueryTable : public IQueryTable<MessageEliminatePerformanceQueryRow> {
public:
    static constexpr std::string_view TypeName = "MessageEliminatePerformanceQueryTable";
    MessageEliminatePerformanceQueryTable() : IQueryTable(TypeName) {}
    static std::string GetTableAssetName() { return "C_MessageEliminatePerformance"; }
    std::string_view GetTableName() const override { return "訊息消除表演表"; }

    // The id index, then the group indexes over every row, whatever the id index
    // build reported. A timing that comes twice in a group keeps its first row in
    // the timing index, and an action outside 1 to 5 is counted nowhere; both are
    // logged and make the build answer false, as a failed id index does.
    bool RuntimeInitQueryTable() override;

    using RowList = std::vector<const MessageEliminatePerformanceQueryRow*>;
    // Timing -> message, in table order.
    using TimingMap = engine::OrderedMap<float, const MessageEliminatePerformanceQueryRow*>;
    // Element k counts the messages whose action is k + 1.
    using ActionCounts = std::array<int32_t, 5>;

    // m_CharImg of the group's first row; empty for an absent group.
    std::string_view GetCharacterImageName(int32_t groupID) const;
    // The group's messages by timing; the shared empty dictionary for an absent group.
    const TimingMap& GetTimingDict(int32_t groupID) const;
    // The group's action counts; the shared zeros for an absent group.
    const ActionCounts& GetActionNum(int32_t groupID) const;

private:
    std::unordered_map<int32_t, RowList> m_GroupDict;
    std::unordered_map<int32_t, TimingMap> m_GroupTimingDict;
    std::unordered_map<int32_t, ActionCounts> m_GroupActionDict;
    const TimingMap m_EmptyTimingDict;
    const ActionCounts m_EmptyAction{};
};
