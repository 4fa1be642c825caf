/*
 * Turns a message's action into a colour and a random amount taken from the stage row, and indexes
 * the messages of each group as a list, by timing and as counts per action. One pass over
 * m_TableData fills all three indexes, and a bad row lowers the result without stopping the pass.
 * The indexes point at the table's own rows, so those must stay in place while the getters are in
 * use.
 */
#include "client/tables/MessageEliminatePerformanceQueryTable.h"

#include "client/tables/MainMapQueryTable.h"
#include "engine/core/Random.h"

QueryFields MessageEliminatePerformanceQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(MessageEliminatePerformanceQueryRow, m_Id),
        ZY_QUERY_FIELD(MessageEliminatePerformanceQueryRow, m_Group),
        ZY_QUERY_FIELD(MessageEliminatePerformanceQueryRow, m_CharImg),
        ZY_QUERY_FIELD(MessageEliminatePerformanceQueryRow, m_EliminateAction),
        ZY_QUERY_FIELD(MessageEliminatePerformanceQueryRow, m_Timing),
    };
    return fields;
}

engine::Color MessageEliminatePerformanceQueryRow::GetColor() const {
    switch (m_EliminateAction) {
        case EEliminateAction::eEA_EliminateAttr1:
            return engine::Color32(0xC8, 0x50, 0x7E, 0xFF);
        case EEliminateAction::eEA_EliminateAttr2:
            return engine::Color32(0x5D, 0x8E, 0xD2, 0xFF);
        case EEliminateAction::eEA_EliminateAttr3:
            return engine::Color32(0xF4, 0xA5, 0x72, 0xFF);
        case EEliminateAction::eEA_EliminateAttr4:
            return engine::Color32(0x6D, 0xC2, 0x81, 0xFF);
        default:
            return engine::Color::white();
    }
}

// Works in two steps: the action selects one of the stage's four attribute values, then that value
// selects a range. For eEA_EliminateAttr2 on a stage whose m_Attr2Value is 45, the draw is
// Range(5, 8). Each call draws again, so a caller that needs the same number twice must keep it.
int32_t MessageEliminatePerformanceQueryRow::GetManstageValue(const ZyMainMapQueryRow& stage) const {
    int32_t attrValue = 0;
    switch (m_EliminateAction) {
        case EEliminateAction::eEA_EliminateAttr1:
            attrValue = stage.m_Attr1Value;
            break;
        case EEliminateAction::eEA_EliminateAttr2:
            attrValue = stage.m_Attr2Value;
            break;
        case EEliminateAction::eEA_EliminateAttr3:
            attrValue = stage.m_Attr3Value;
            break;
        case EEliminateAction::eEA_EliminateAttr4:
            attrValue = stage.m_Attr4Value;
            break;
        default:
            return 0;
    }
    // Both ends included.
    switch (attrValue) {
        case 15:
            return engine::Random::Range(1, 4);
        case 25:
            return engine::Random::Range(2, 5);
        case 45:
            return engine::Random::Range(5, 8);
        case 65:
            return engine::Random::Range(7, 11);
        default:
            // The match is exact: a value of 20 gives 0, not the nearest range.
            return 0;
    }
}

bool MessageEliminatePerformanceQueryTable::RuntimeInitQueryTable() {
    bool result = IQueryTable::RuntimeInitQueryTable();
    for (size_t i = 0; i < m_TableData.size(); ++i) {
        const MessageEliminatePerformanceQueryRow& row = m_TableData[i];
        // The first row pushed for a group supplies its image in GetCharacterImageName, so table
        // order matters here.
        m_GroupDict[row.m_Group].push_back(&row);
        // A row refused here is still in m_GroupDict and still goes through the action count
        // below, so a group's counts can add up to more than its timing entries.
        if (!m_GroupTimingDict[row.m_Group].TryAdd(row.m_Timing, &row)) {
            engine::Debug::LogError(engine::Format("Table:{0} Group:{1} Timing Repeating:{2} In Row:{3}", GetTableName(), row.m_Group,
                                                   row.m_Timing, static_cast<int64_t>(i)));
            result = false;
        }
        // try_emplace leaves an existing entry alone, so the zeros go in only with the group's
        // first row.
        ActionCounts& counts = m_GroupActionDict.try_emplace(row.m_Group, ActionCounts{}).first->second;
        const int32_t action = static_cast<int32_t>(row.m_EliminateAction);
        // Action 3 raises counts[2], while 0 and 6 go to the error branch. The test comes before
        // the cast to size_t, where action 0 would become a huge index.
        if (action >= 1 && action <= static_cast<int32_t>(counts.size())) {
            ++counts[static_cast<size_t>(action - 1)];
        } else {
            engine::Debug::LogError(
                engine::Format("Table:{0} Action:{1} Error In Row:{2}", GetTableName(), action, static_cast<int64_t>(i)));
            result = false;
        }
    }
    return result;
}

std::string_view MessageEliminatePerformanceQueryTable::GetCharacterImageName(int32_t groupID) const {
    auto it = m_GroupDict.find(groupID);
    if (it == m_GroupDict.end() || it->second.empty()) return {};
    return it->second.front()->m_CharImg;
}

const MessageEliminatePerformanceQueryTable::TimingMap& MessageEliminatePerformanceQueryTable::GetTimingDict(int32_t groupID) const {
    auto it = m_GroupTimingDict.find(groupID);
    return it == m_GroupTimingDict.end() ? m_EmptyTimingDict : it->second;
}

const MessageEliminatePerformanceQueryTable::ActionCounts& MessageEliminatePerformanceQueryTable::GetActionNum(int32_t groupID) const {
    auto it = m_GroupActionDict.find(groupID);
    return it == m_GroupActionDict.end() ? m_EmptyAction : it->second;
}
