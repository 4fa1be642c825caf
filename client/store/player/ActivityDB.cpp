/*
 * Tracks which recommended events are open, the player's progress in them, and which of them the
 * screens should list. Opening and closing only record the change; the list is filtered and sorted
 * when CurrentActivities is next read. GetShowActivities walks that list, reads each definition
 * afresh from the welfare store and leaves out events that are locked, finished, without needed
 * definition rows or outside the player's level. Progress records live in a separate map by event
 * and sub id, which opening and closing do not touch.
 */
#include "client/store/player/ActivityDB.h"

#include <algorithm>

#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ExchangeActivityDB.h"
#include "client/store/items/FundDB.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/QueryDB.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/tables/SquareupActivityQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"

namespace {

using RAT = ERecommendActivityType;

// Missing progress counts as not taken, so an event without a report stays unfinished.
bool Taken(const ActivityData* data) { return data && data->m_CanGet && data->m_Get; }

// A hide-type unlock row of that kind and type id whose feature the player has not opened.
bool HiddenAndLocked(ESystemLockType kind) {
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    // No row, or a row of another show type, counts as not hidden. A missing character store gives
    // the same answer below.
    const SystemUnlockQueryRow* row = table ? table->GetSystemUnlocksByTypeID(kind, 0) : nullptr;
    if (!row || row->m_LockType != ESystemLockShowType::ESL_Hide) return false;
    return DB::Char() && DB::Char()->GetSystemLockData().IsLock(row->m_Id);
}

// Level 0 without a character fails a lower bound such as 10 but passes an upper bound such as 20.
int32_t PlayerLevel() {
    CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
    return player ? player->LV() : 0;
}

}  // namespace

ActivityDB::ActivityDB()
    : ScoreTargetType{},
      MissionTargetType{},
      ComplexTargetType{},
      PlotTargetType{} {}

void ActivityDB::AddCurrentActivity(int32_t recommendID, bool isShowOpen) {
    ZY_HOTFIX("ActivityDB.AddCurrentActivity", recommendID, isShowOpen);
    if (!DB::IsValid()) return;
    std::shared_ptr<RecommendActivityQueryData> data = DB::Welfare()->GetRecommendActivityData(recommendID);
    if (!data) return;
    // The id set rejects an event that is already open, so a repeated open adds no second entry
    // and sends no refresh.
    if (!m_CurrentIds.insert(recommendID).second) return;
    m_CurrentActivities.push_back(data);
    m_CurrentUnsorted = true;
    // Comes last, so a handler that reads the open list already finds this event.
    if (isShowOpen && data->m_Type == RAT::eRAT_Live) UIManager::OnRefresh(ERefresh::eER_PhoneLive, nullptr);
}

void ActivityDB::RemoveCurrentActivity(int32_t recommendID) {
    ZY_HOTFIX("ActivityDB.RemoveCurrentActivity", recommendID);
    // Only the id goes now; the list entry stays until the next settle. Closing an event that is
    // not open leaves the flag alone.
    if (m_CurrentIds.erase(recommendID)) m_CurrentClosed = true;
}

void ActivityDB::ClearCurrentActivities() {
    m_CurrentActivities.clear();
    m_CurrentIds.clear();
    m_CurrentUnsorted = m_CurrentClosed = false;
}

// Const, yet it rewrites the list and both flags, because readers trigger it. Filtering comes
// before sorting: it relies on a reopened event standing after its old entry, and sorting first
// could swap the two if their sort values differ.
void ActivityDB::SettleCurrentActivities() const {
    if (m_CurrentClosed) {
        // An open event's entry is its last one: an earlier one was closed since.
        std::unordered_set<int32_t> kept;
        kept.reserve(m_CurrentIds.size());
        std::vector<bool> keep(m_CurrentActivities.size());
        // Walks backwards so the newest entry claims the id first. Open 5, open 7, close 5, open 5
        // gives the list 5, 7, 5: the last 5 and the 7 are kept, the first 5 is refused, and 7, 5
        // remains.
        for (size_t i = m_CurrentActivities.size(); i-- > 0;) {
            const int32_t id = m_CurrentActivities[i]->m_ID;
            keep[i] = m_CurrentIds.count(id) && kept.insert(id).second;
        }
        size_t n = 0;
        // Packs the kept entries to the front in their order. The write position n never passes i,
        // so no entry is overwritten before its turn; resize then cuts off the leftover tail.
        for (size_t i = 0; i < m_CurrentActivities.size(); ++i)
            if (keep[i]) m_CurrentActivities[n++] = std::move(m_CurrentActivities[i]);
        m_CurrentActivities.resize(n);
        m_CurrentClosed = false;
    }
    if (m_CurrentUnsorted) {
        // Stable: events of one sort value keep the order they opened in.
        std::stable_sort(m_CurrentActivities.begin(), m_CurrentActivities.end(),
                         [](const auto& a, const auto& b) { return a->m_Sort < b->m_Sort; });
        m_CurrentUnsorted = false;
    }
}

// Returns the list itself, not a copy. Opening an event, or settling again after a change, while a
// caller iterates over it would invalidate the iterators.
const ActivityDB::ActivityList& ActivityDB::CurrentActivities() const {
    SettleCurrentActivities();
    return m_CurrentActivities;
}

std::vector<int32_t> ActivityDB::GetOpenedActivities(int32_t recommendActivityType) const {
    ZY_HOTFIX_R("ActivityDB.GetOpenedActivities", recommendActivityType);
    std::vector<int32_t> ids;
    if (!DB::IsValid()) return ids;
    for (const auto& open : CurrentActivities()) {
        // Reads the definition again by id, so the type tested is the store's present one and not
        // that of the row held since opening. The ids come out in sort order.
        auto data = DB::Welfare()->GetRecommendActivityData(open->m_ID);
        if (data && static_cast<int32_t>(data->m_Type) == recommendActivityType) ids.push_back(data->m_ID);
    }
    return ids;
}

bool ActivityDB::IsRecommendActivityValid(int32_t recommendID) const {
    ZY_HOTFIX_R("ActivityDB.IsRecommendActivityValid", recommendID);
    if (!DB::IsValid()) return false;
    auto data = DB::Welfare()->GetRecommendActivityData(recommendID);
    if (!data) return false;
    const int32_t now = DB::System()->CurrentServerTime();
    if (data->m_BeginTime != 0 && now < data->m_BeginTime) return false;
    // A function close time replaces the end time altogether. With begin 100, end 200 and close
    // 250 the event is valid from 100 through 249; with close 0 it ends at 200, which is already
    // outside. A 0 for begin or end leaves that side unbounded.
    if (data->m_FunctionCloseTime != 0) return now < data->m_FunctionCloseTime;
    return data->m_EndTime == 0 || now < data->m_EndTime;
}

bool ActivityDB::IsRecommendActivityLocked(const RecommendActivityQueryData& data) const {
    ZY_HOTFIX_R("ActivityDB.IsRecommendActivityLocked", &data);
    const SystemUnlockQueryTable* table = QueryDB::SystemUnlcok();
    const auto* rows = table ? table->GetSystemUnlocksByType(ESystemLockType::eSUT_RecommendActivity) : nullptr;
    if (!rows) return false;
    for (const SystemUnlockQueryRow* row : *rows) {
        if (row->m_TypeID != data.m_ID || row->m_LockType != ESystemLockShowType::ESL_Hide) continue;
        // The first hide-type row for this event decides; later ones are not looked at.
        return DB::IsValid() && DB::Char() && DB::Char()->GetSystemLockData().IsLock(row->m_Id);
    }
    return false;
}

// Gives two answers. The return value says whether the event is over for this player; dropped says
// that definition rows needed to judge it are missing, and then the return value is false and the
// caller must test dropped first. Most cases apply only to events with the finish-hide flag, so
// without that flag missing rows do not drop them either.
bool ActivityDB::IsFinished(const RecommendActivityQueryData& data, bool isRecommendPage, bool& dropped) const {
    dropped = false;
    const bool finishHide = data.m_FinishHide == 1;
    const int32_t id = data.m_ID;
    const int32_t group = data.m_TypeValue;
    switch (data.m_Type) {
        case RAT::eRAT_SquareupActivity: {
            if (!finishHide) return false;
            const SquareupActivityQueryTable* table = QueryDB::SquareupActivity();
            // A single row stands for the whole group: taking the all-complete reward is what
            // finishes the event.
            const SquareupActivityQueryRow* row =
                table ? table->GetDataByGroupProgramType(group, static_cast<int32_t>(ESquareupConditionProgram::eSCP_AllComplete),
                                                         static_cast<int32_t>(ESquareupConditionType::eSCT_None))
                      : nullptr;
            if (!row) {
                dropped = true;
                return false;
            }
            return Taken(GetActivityData(id, row->m_ID));
        }
        case RAT::eRAT_ScoreActivity: {
            if (!finishHide) return false;
            const ScoreActivityQueryTable* table = QueryDB::ScoreActivity();
            const auto* targets = table ? table->GetDataByGroup(group) : nullptr;
            // A group without targets counts as finished, not as dropped; GetShowActivities leaves
            // the event out either way.
            if (!targets) return true;
            for (const auto& [target, rows] : *targets)
                for (const ScoreActivityQueryRow* row : rows) {
                    // Rows with other conditions are skipped, so an untaken one does not keep the
                    // event listed.
                    if (row->m_Condition != EScoreConditionType::eSCT_FullGoal && row->m_Condition != EScoreConditionType::eSCT_Score)
                        continue;
                    if (!Taken(GetActivityData(id, row->m_ID))) return false;
                }
            return true;
        }
        // For this type and the next, finished means that the feature is still locked and hidden;
        // the finish-hide flag plays no part.
        case RAT::eRAT_TourConcert: return HiddenAndLocked(ESystemLockType::eSUT_TourConcert);
        case RAT::eRAT_NewVoice: return HiddenAndLocked(ESystemLockType::eSUT_NewVoice);
        case RAT::eRAT_Fund: {
            if (!finishHide) return false;
            const auto* rows = DB::Welfare()->GetFundDataByGroup(group);
            // An empty group is dropped too, since the loop below would otherwise find nothing
            // untaken and report it finished.
            if (!rows || rows->empty()) {
                dropped = true;
                return false;
            }
            const FundData* fund = DB::Fund() ? DB::Fund()->GetFundData(id, group) : nullptr;
            if (!fund) return false;
            for (const auto& row : *rows)
                if (!fund->m_RewardList.contains(row->m_Id)) return false;
            return true;
        }
        case RAT::eRAT_Bookmark: {
            if (!finishHide) return false;
            auto* byNumbering = DB::Welfare()->GetBookmarkDataByGroup(group);
            if (!byNumbering) {
                dropped = true;
                return false;
            }
            bool all = true;
            for (const auto& [numbering, rows] : *byNumbering)
                for (const auto& row : rows) {
                    // One mission with a daily or weekly reset keeps the whole event listed, even
                    // when everything in it is taken at the moment.
                    for (EBookmarkSpecialFlag flag : row->m_SpecialFlag)
                        if (flag == EBookmarkSpecialFlag::eBSF_WeeklyResetReward || flag == EBookmarkSpecialFlag::eBSF_DailyReset ||
                            flag == EBookmarkSpecialFlag::eBSF_WeeklyReset)
                            return false;
                    const WelfareData* progress = DB::Welfare()->GetBookmarkData(id, row->m_ID);
                    if (!progress || !progress->m_Complete || !progress->m_HasGet) all = false;
                }
            return all;
        }
        case RAT::eRAT_Step: {
            if (!finishHide) return false;
            auto* steps = DB::Welfare()->GetStepDataByGroup(group);
            if (!steps) {
                dropped = true;
                return false;
            }
            for (const auto& [number, row] : *steps) {
                const WelfareData* progress = DB::Welfare()->GetStepData(id, row->m_ID);
                // Reaching the step is not enough: an untaken reward keeps the event listed.
                if (!progress || !progress->m_Complete || !progress->m_HasGet) return false;
            }
            return true;
        }
        case RAT::eRAT_ExchangeActivity: {
            if (!finishHide) return false;
            const auto* rows = DB::Welfare()->GetExchangeDataByGroup(group);
            if (!rows) {
                dropped = true;
                return false;
            }
            for (const auto& row : *rows) {
                // Exchanges that reset, or have limit 0, never finish the event. The limit must be
                // tested before the count, because 0 exchanges are not fewer than a limit of 0 and
                // would pass as used up.
                if (row->m_LimitTimes == 0 || row->m_ResetType == EExchangeResetType::eERT_Daily ||
                    row->m_ResetType == EExchangeResetType::eERT_Weekly)
                    return false;
                const auto* counter = DB::ExchangeActivity() ? DB::ExchangeActivity()->GetExchangeActivityData(id, row->m_ID) : nullptr;
                // With a limit of 3, 2 exchanges keep the event listed and 3 let the loop go on to
                // the next row.
                if (!counter || counter->m_ExchangeTimes < row->m_LimitTimes) return false;
            }
            return true;
        }
        // Hidden on the recommend page only; elsewhere it stays listed.
        case RAT::eRAT_Questionnaire: return isRecommendPage;
        default: return false;
    }
}

// Being in the open list is what counts here; the time window is left to IsRecommendActivityValid.
std::vector<int32_t> ActivityDB::GetShowActivities(bool isRecommendPage) const {
    ZY_HOTFIX_R("ActivityDB.GetShowActivities", isRecommendPage);
    std::vector<int32_t> ids;
    if (!DB::IsValid()) return ids;
    const int32_t level = PlayerLevel();
    for (const auto& open : CurrentActivities()) {
        auto data = DB::Welfare()->GetRecommendActivityData(open->m_ID);
        if (!data || IsRecommendActivityLocked(*data)) continue;
        bool dropped = false;
        const bool finished = IsFinished(*data, isRecommendPage, dropped);
        if (dropped) continue;
        // A bound of 0 means none, and both bounds are inclusive: 10 to 20 lists the event at
        // levels 10 and 20 but not at 9 or 21.
        if (data->m_levelLowerBound != 0 && level < data->m_levelLowerBound) continue;
        if (data->m_levelUpperBound != 0 && level > data->m_levelUpperBound) continue;
        if (!finished) ids.push_back(data->m_ID);
    }
    return ids;
}

void ActivityDB::AddActivityData(int32_t activityID, int32_t subactivityID, std::shared_ptr<ActivityData> data) {
    ZY_HOTFIX("ActivityDB.AddActivityData", activityID, subactivityID, data.get());
    // A new report replaces the whole record, so raw pointers obtained earlier from
    // GetActivityData must not be kept across it.
    m_ActivityDatas[activityID].insert_or_assign(subactivityID, std::move(data));
}

// The map keeps ownership. Null means no record for that pair, and asking does not create an
// entry.
ActivityData* ActivityDB::GetActivityData(int32_t activityID, int32_t subactivityID) const {
    ZY_HOTFIX_R("ActivityDB.GetActivityData", activityID, subactivityID);
    auto event = m_ActivityDatas.find(activityID);
    if (event == m_ActivityDatas.end()) return nullptr;
    auto goal = event->second.find(subactivityID);
    return goal == event->second.end() ? nullptr : goal->second.get();
}

void ActivityDB::RemoveRecommendActivity(int32_t activityID) {
    ZY_HOTFIX("ActivityDB.RemoveRecommendActivity", activityID);
    auto event = m_ActivityDatas.find(activityID);
    // Empties the event's progress but keeps its map entry, and leaves the event open; closing is
    // RemoveCurrentActivity's job.
    if (event != m_ActivityDatas.end()) event->second.clear();
}

void ActivityDB::ClearActivityData() {
    ZY_HOTFIX("ActivityDB.ClearActivityData");
    // Drops the progress of all events; the open list has its own clear.
    m_ActivityDatas.clear();
}
