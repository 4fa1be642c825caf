// ActivityDB: the leaderboards, the complex-event state and the guide-story marks.
#include <algorithm>
#include <string>

#include "client/store/player/ActivityDB.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/MissionActivityQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "engine/core/HotPatch.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/text/Format.h"

namespace {

// The member names of the four target-type enumerations share their tail.
constexpr const char* kTargetNames[] = {"None", "Character1", "Character2", "Character3", "Character4", "NPC", "General"};

// Builds the target part of a mark's key: prefix "eSTT_" with value 1 gives "eSTT_Character1". A
// value below 0 or above `last` becomes its plain number, so with `last` 5 a value of 6 gives "6".
// `last` must stay at most 6, the final index of kTargetNames, or the array is read past its end.
std::string TargetName(const char* prefix, int32_t value, int32_t last) {
    if (value < 0 || value > last) return std::to_string(value);
    return std::string(prefix) + kTargetNames[value];
}

// Seen already: true; otherwise marks it (kept on the device) and answers false.
bool AskAndMark(const char* pattern, int32_t recommendID, int32_t group, const std::string& target) {
    // The key is the mark's identity on the device: event 12, group 3 and "eSTT_NPC" under the
    // score pattern give "SCORE_ACTIVITY_HAS_SEEN_12_3_eSTT_NPC". Changing a pattern, a prefix or
    // a name in kTargetNames makes stories already seen count as unseen.
    const std::string key = engine::Format(pattern, recommendID, group, target);
    // Only the key's presence counts; the 1 stored below is not read here.
    if (engine::PlayerPrefs::HasKey(key)) return true;
    engine::PlayerPrefs::SetInt(key, 1);
    engine::PlayerPrefs::Save();
    return false;
}

}  // namespace

// Rows keep their order of arrival; nothing here sorts them by rank. When ranks 1, 2, 3 are held
// and another 2 arrives, it takes the second place in the list and the size stays 3; a 7 would go
// to the end. Null is turned away because the rank searches dereference each row without a test.
void ActivityDB::AddLeaderboardData(int32_t recommendID, int32_t keyID, std::shared_ptr<ActivityRankingData> activityRankingData) {
    ZY_HOTFIX("ActivityDB.AddLeaderboardData", recommendID, keyID, activityRankingData.get());
    if (!activityRankingData) return;
    RankingList& board = m_LeaderBoard.GetOrNewValue(recommendID, keyID);
    const int32_t rank = activityRankingData->m_Ranking;
    auto it = std::find_if(board.begin(), board.end(), [rank](const auto& row) { return row->m_Ranking == rank; });
    if (it != board.end())
        *it = std::move(activityRankingData);
    else
        board.push_back(std::move(activityRankingData));
}

void ActivityDB::ClearLeaderboard(int32_t recommendID, int32_t keyID) {
    ZY_HOTFIX("ActivityDB.ClearLeaderboard", recommendID, keyID);
    // Empties the list but leaves the board's entry in place. The player's own rank and the number
    // ranked live in other dictionaries and are untouched, so they have to be reset separately.
    m_LeaderBoard.GetOrNewValue(recommendID, keyID).clear();
}

ActivityDB::RankingList& ActivityDB::GetLeaderBoardData(int32_t recommendID, int32_t keyID) {
    return m_LeaderBoard.GetOrNewValue(recommendID, keyID);
}

// Linear search that returns the first row of that rank, or null. It goes through
// GetLeaderBoardData, so asking about an unknown board creates it, which is why this getter can't
// be const. The pointer is borrowed: replacing the row or clearing the board may free it.
ActivityRankingData* ActivityDB::GetLeaderBoardRankData(int32_t recommendID, int32_t keyID, int32_t rank) {
    ZY_HOTFIX_R("ActivityDB.GetLeaderBoardRankData", recommendID, keyID, rank);
    for (const auto& row : GetLeaderBoardData(recommendID, keyID))
        if (row->m_Ranking == rank) return row.get();
    return nullptr;
}

// Unlike a board row, a null record is accepted and stored; GetSelfRankingData then answers null,
// just as it does for a missing entry.
void ActivityDB::AddSelfRankingData(int32_t recommendID, int32_t keyID, std::shared_ptr<ActivityRankingData> activityRankingData) {
    ZY_HOTFIX("ActivityDB.AddSelfRankingData", recommendID, keyID, activityRankingData.get());
    m_ActivityRankingData.UpdateOrNewValue(recommendID, keyID, std::move(activityRankingData));
}

void ActivityDB::ClearSelfRankingData(int32_t recommendID, int32_t keyID) {
    ZY_HOTFIX("ActivityDB.ClearSelfRankingData", recommendID, keyID);
    // Removes the entry itself, whereas ClearLeaderboard keeps an empty list.
    m_ActivityRankingData.RemoveValue(recommendID, keyID);
}

ActivityRankingData* ActivityDB::GetSelfRankingData(int32_t recommendID, int32_t keyID) const {
    ZY_HOTFIX_R("ActivityDB.GetSelfRankingData", recommendID, keyID);
    const auto* row = m_ActivityRankingData.TryGetValue(recommendID, keyID);
    // TryGetValue gives a pointer to the stored shared_ptr, so there are two levels to test: no
    // entry, and an entry holding null. Both come out as null.
    return row ? row->get() : nullptr;
}

void ActivityDB::UpdateRankingAmount(int32_t recommendID, int32_t keyID, int32_t amount) {
    ZY_HOTFIX("ActivityDB.UpdateRankingAmount", recommendID, keyID, amount);
    m_ActivityRankingAmount.UpdateOrNewValue(recommendID, keyID, amount);
}

int32_t ActivityDB::GetRankingAmount(int32_t recommendID, int32_t keyID) const {
    ZY_HOTFIX_R("ActivityDB.GetRankingAmount", recommendID, keyID);
    return m_ActivityRankingAmount.GetValueOrDefault(recommendID, keyID);
}

void ActivityDB::AddComplexeEventList(int32_t recommendID, int32_t type, std::vector<int32_t> ids) {
    ZY_HOTFIX("ActivityDB.AddComplexeEventList", recommendID, type);
    // The whole list for the type is replaced, not merged: offering {1, 2} and then {3} leaves
    // {3}. Lists of the event's other types stay.
    m_ComplexExtraEvent[recommendID].insert_or_assign(type, std::move(ids));
}

// Null means the event or the type is unknown, while an empty list means it was sent with no ids.
// The pointer leads into the store: AddComplexeEventList changes the list behind it, and
// RemoveComplexEvent destroys that list, so don't keep it across either call.
const std::vector<int32_t>* ActivityDB::GetComplexeEventListByType(int32_t recommendID, int32_t type) const {
    ZY_HOTFIX_R("ActivityDB.GetComplexeEventListByType", recommendID, type);
    auto event = m_ComplexExtraEvent.find(recommendID);
    if (event == m_ComplexExtraEvent.end()) return nullptr;
    auto list = event->second.find(type);
    return list == event->second.end() ? nullptr : &list->second;
}

void ActivityDB::RemoveComplexEvent(int32_t recommendID) {
    ZY_HOTFIX("ActivityDB.RemoveComplexEvent", recommendID);
    auto event = m_ComplexExtraEvent.find(recommendID);
    // The event's key stays with an empty map, so a walk over GetComplexEventList still meets it.
    // Its best score and story unlock times are kept too.
    if (event != m_ComplexExtraEvent.end()) event->second.clear();
}

void ActivityDB::AddComplexExtraScore(int32_t recommendID, int32_t complexID, int32_t score) {
    ZY_HOTFIX("ActivityDB.AddComplexExtraScore", recommendID, complexID, score);
    const ComplexActivityQueryTable* table = QueryDB::ComplexActivity();
    // Id 0 skips the table lookup and, like an id without a row, records nothing.
    const ComplexActivityQueryRow* row = table && complexID != 0 ? table->GetDataByID(complexID) : nullptr;
    if (!row || row->m_Condition != EComplexConditionType::eCCT_Score) return;
    // The first score is stored whatever its value; later ones must beat it. Scores 300, 200, 450
    // leave 300, 300, 450. The best is held per event, so all its score goals compete for one
    // number and complexID serves only to check the condition.
    auto [it, added] = m_ComplexExtraScore.try_emplace(recommendID, score);
    if (!added && score > it->second) it->second = score;
}

int32_t ActivityDB::GetComplexExtraScore(int32_t recommendID) const {
    ZY_HOTFIX_R("ActivityDB.GetComplexExtraScore", recommendID);
    auto it = m_ComplexExtraScore.find(recommendID);
    // 0 also stands for an event without a score, so a stored 0 can't be told apart from none.
    return it == m_ComplexExtraScore.end() ? 0 : it->second;
}

void ActivityDB::AddStoryUnlockTime(int32_t recommendID, int32_t complexActivityID, int32_t UnlockTime) {
    ZY_HOTFIX("ActivityDB.AddStoryUnlockTime", recommendID, complexActivityID, UnlockTime);
    // The latest time wins, even when it is earlier than the held one, in contrast to the
    // best-score rule above.
    m_ComplexStoryUnlockTime[recommendID].insert_or_assign(complexActivityID, UnlockTime);
}

// Searches with find instead of operator[], so asking adds no entries. A missing event or goal
// answers 0, the same as a stored 0.
int32_t ActivityDB::GetStoryUnlockTime(int32_t recommendID, int32_t complexActivityID) const {
    ZY_HOTFIX_R("ActivityDB.GetStoryUnlockTime", recommendID, complexActivityID);
    auto event = m_ComplexStoryUnlockTime.find(recommendID);
    if (event == m_ComplexStoryUnlockTime.end()) return 0;
    auto it = event->second.find(complexActivityID);
    return it == event->second.end() ? 0 : it->second;
}

// Asking has a side effect: the first call for an (event, group, target) marks it and later calls
// answer true. Ask once per decision and keep the answer; a second call made just to check again
// would report the story as seen.
bool ActivityDB::HasWatchScoreGuideStory(int32_t recommendID, int32_t scoreActivityGroup, EScoreTargetType targetType) {
    ZY_HOTFIX_R("ActivityDB.HasWatchScoreGuideStory", recommendID, scoreActivityGroup, targetType);
    return AskAndMark(SCORE_ACTIVITY_HAS_SEEN, recommendID, scoreActivityGroup,
                      TargetName("eSTT_", static_cast<int32_t>(targetType), 5));
}

bool ActivityDB::HasWatchMissionGuideStory(int32_t recommendID, int32_t missionActivityGroup, EMissionTargetType targetType) {
    ZY_HOTFIX_R("ActivityDB.HasWatchMissionGuideStory", recommendID, missionActivityGroup, targetType);
    return AskAndMark(MISSION_ACTIVITY_HAS_SEEN, recommendID, missionActivityGroup,
                      TargetName("eMTT_", static_cast<int32_t>(targetType), 5));
}

// The last valid index is 6 here, against 5 for the other three kinds, so value 6 is written as
// "eCTT_General" and not as a number.
bool ActivityDB::HasWatchComplexGuideStory(int32_t recommendID, int32_t complexActivityGroup, EComplexTargetType targetType) {
    ZY_HOTFIX_R("ActivityDB.HasWatchComplexGuideStory", recommendID, complexActivityGroup, targetType);
    return AskAndMark(COMPLEX_ACTIVITY_HAS_SEEN, recommendID, complexActivityGroup,
                      TargetName("eCTT_", static_cast<int32_t>(targetType), 6));
}

bool ActivityDB::HasWatchPlotGuideStory(int32_t recommendID, int32_t plotActivityGroup, EPlotTargetType targetType) {
    ZY_HOTFIX_R("ActivityDB.HasWatchPlotGuideStory", recommendID, plotActivityGroup, targetType);
    // Each of the four kinds has its own pattern, so equal event and group numbers of two kinds
    // don't share a mark.
    return AskAndMark(PLOT_ACTIVITY_HAS_SEEN, recommendID, plotActivityGroup,
                      TargetName("ePTT_", static_cast<int32_t>(targetType), 5));
}
