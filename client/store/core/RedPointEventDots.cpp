// The computed dots of the calendar and of each kind of event.
#include <algorithm>
#include <charconv>
#include <string_view>

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/store/social/TourConcertDB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/ShopData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/WelfareProgress.h"
#include "client/store/items/WelfareQueryData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/MissionDB.h"
#include "client/store/player/PsychoTestDB.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/MissionQueryTable.h"
#include "client/tables/MissionRewardQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/tables/SquareupActivityQueryTable.h"
#include "engine/core/HotPatch.h"

namespace ZyDB {

namespace {

using S = ERedPointSystem;
using RAT = ERecommendActivityType;
using Data = RecommendActivityQueryData;

// Reads as 0 while the clock store is missing. A story time is then never reached, since 0 is
// below any real time stamp, and goods with a selling window starting at 0 or later count as
// closed.
int32_t Now() { return DB::IsValid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }

// A goal waits for its reward.
bool Waits(int32_t eventID, int32_t rowID) {
    // Without the store nothing is known about the goal, so it does not wait.
    if (!DB::IsValid() || !DB::Activity()) return false;
    const ActivityData* record = DB::Activity()->GetActivityData(eventID, rowID);
    // A goal without a record counts as not reached. With m_CanGet set and m_Get clear the dot is
    // lit; once m_Get is set it goes out, even if m_CanGet stays set.
    return record && record->m_CanGet && !record->m_Get;
}

// The same test for welfare records, used for bookmarks and steps. It accepts null, so a lookup's
// result can be passed straight in without a check by the caller.
bool Waits(const WelfareData* record) { return record && record->m_Complete && !record->m_HasGet; }

// The first shown event of that type for which `dot` holds.
template <class F>
bool AnyShown(const std::vector<int32_t>& ids, RAT type, F&& dot) {
    if (!DB::IsValid() || !DB::Welfare()) return false;
    for (int32_t id : ids) {
        // An id without event data is skipped and does not end the search.
        auto data = DB::Welfare()->GetRecommendActivityData(id);
        // The type is compared before the dot is asked, so `dot` sees events of its own type and
        // can read m_TypeValue as that type's group.
        if (data && data->m_Type == type && dot(*data)) return true;
    }
    return false;
}

// Twelve digits, year to minute; anything else reads as 0.
int64_t StoryMailTime(std::string_view text) {
    // The range is compared by hand because std::isdigit is undefined for negative char values,
    // which a non-ASCII byte can give. An empty text or one with separators fails on its length or
    // its characters.
    if (text.size() != 12 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    // A result of 0 means no time. The caller has to test for it before comparing with the clock,
    // because 0 would otherwise pass as a moment long gone.
    return Util::GetUnixTimeStamp(text);
}

// A limit text that is no number counts as no exchange left.
int32_t ParseLimit(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    // std::from_chars does not skip leading blanks, hence the loop above. The zero also stays in
    // place when nothing can be parsed.
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Just the error code is tested, not where parsing stopped: "3" and "3x" both give 3, while an
    // empty text, "x3" or a number too large for int32_t gives 0.
    return ec == std::errc() ? value : 0;
}

}  // namespace

// Two independent reasons light this dot: a daily mission that is done but not collected, or a
// daily activity reward whose points are reached. The missing table of one does not keep the other
// from being checked.
bool RedPointDB::IsCalendarDailyRewardHint() const {
    if (!IsRedPointSystemUnlock(S::eRPS_2_Calendar) || !DB::IsValid() || !DB::Mission()) return false;
    MissionDB& store = *DB::Mission();
    if (const MissionQueryTable* missions = QueryDB::Mission()) {
        if (const auto* rows = missions->GetTypeListByType(EMissionType::EMT_Daily)) {
            for (const MissionQueryRow* row : *rows) {
                if (!row) continue;
                const int32_t id = row->ID();
                // All three conditions must hold. With m_time 3, a progress of 2 is too little and
                // 3 is enough, but a mission that is still locked or already collected stays dark
                // whatever its progress.
                if (store.IsMissonUnlock(id) && store.GetDailyMissionProcess(id) >= row->m_time &&
                    !store.IsDailyMissionReward(id))
                    return true;
            }
        }
    }
    if (const MissionRewardQueryTable* rewards = QueryDB::MissionReward()) {
        if (const auto* rows = rewards->GetTypeListByType(EMissionType::EMT_Daily)) {
            // Read once, as the same total is held against each row. With 60 points, an
            // uncollected reward that needs 50 lights the dot and one that needs 100 does not.
            const int32_t points = store.DailyActivityPoint();
            for (const MissionRewardQueryRow* row : *rows)
                if (row && points >= row->m_RewardNeed && !store.CheckDailyActivityReward(row->ID()))
                    return true;
        }
    }
    return false;
}

// Unlike the daily dot this looks at the point rewards alone; single weekly missions are not
// examined.
bool RedPointDB::IsCalendarWeeklyRewardHint() const {
    if (!IsRedPointSystemUnlock(S::eRPS_2_Calendar) || !DB::IsValid() || !DB::Mission()) return false;
    const MissionRewardQueryTable* rewards = QueryDB::MissionReward();
    const auto* rows = rewards ? rewards->GetTypeListByType(EMissionType::EMT_Weekly) : nullptr;
    // A missing table and a missing weekly list both end up here as null.
    if (!rows) return false;
    const int32_t points = DB::Mission()->WeeklyActivityPoint();
    for (const MissionRewardQueryRow* row : *rows)
        if (row && row->m_RewardNeed <= points && !DB::Mission()->CheckWeeklyActivityReward(row->ID()))
            return true;
    return false;
}

bool RedPointDB::IsCalenderRecommendHint() {
    ZY_HOTFIX_R("RedPointDB.IsCalenderRecommendHint");
    if (!IsRedPointSystemUnlock(S::eRPS_2_Calendar) || !DB::IsValid() || !DB::Activity()) return false;
    // One list is taken and shared by the checks below, so they all judge the same set of shown
    // events.
    const std::vector<int32_t> ids = DB::Activity()->GetShowActivities(false);
    // The seen check has to stay first. It works on stored state for every id, and behind another
    // operand it would be skipped whenever that one is already true. The checks after it are
    // const, so leaving them out after a hit loses nothing.
    return IsCalenderRecommendAllSeenHint(ids) || IsSquareupAllHint(ids) || IsScoreActivityAllHint(ids) ||
           IsComplexActivityAllHint(ids) || IsCalendarRechargeRewardHint(ids) || IsTourConcertAllHint(ids) ||
           IsNewVoiceAllHint(ids) || IsPsychoTestAllHint(ids) || IsBookmarkAllHint(ids) || IsStepAllHint(ids);
}

bool RedPointDB::IsCalenderRecommendAllSeenHint(const std::vector<int32_t>& ids) {
    bool any = false;
    // The call stands to the left of the or, so it still runs after `any` has become true; swapped
    // around, the ids after the first hit would be left out.
    for (int32_t id : ids) any = IsCalenderRecommendSeenHint(id) || any;  // every id, for its cache
    // Comes after the loop, so whatever it changes in the seen state cannot alter the answer
    // already held in `any`.
    CheckCalenderRecommend(ids);
    return any;
}

// This and the list methods down to IsStepAllHint differ just in the event type and the per-event
// method they ask. Keep the two in step: the per-event method tests the type again, so a
// mismatched pair would silently give false for every event.
bool RedPointDB::IsSquareupAllHint(const std::vector<int32_t>& ids) const {
    return AnyShown(ids, RAT::eRAT_SquareupActivity, [this](const Data& d) { return IsSquareupActivityHint(d); });
}
bool RedPointDB::IsScoreActivityAllHint(const std::vector<int32_t>& ids) const {
    return AnyShown(ids, RAT::eRAT_ScoreActivity, [this](const Data& d) { return IsScoreActivityHint(d); });
}
bool RedPointDB::IsComplexActivityAllHint(const std::vector<int32_t>& ids) const {
    return AnyShown(ids, RAT::eRAT_ComplexActivity, [this](const Data& d) { return IsComplexActivityHint(d); });
}
bool RedPointDB::IsTourConcertAllHint(const std::vector<int32_t>& ids) const {
    return AnyShown(ids, RAT::eRAT_TourConcert, [this](const Data& d) { return IsTourConcertHint(d); });
}
bool RedPointDB::IsNewVoiceAllHint(const std::vector<int32_t>& ids) const {
    return AnyShown(ids, RAT::eRAT_NewVoice, [this](const Data& d) { return IsNewVoiceHint(d); });
}
bool RedPointDB::IsPsychoTestAllHint(const std::vector<int32_t>& ids) const {
    return AnyShown(ids, RAT::eRAT_PsychoTest, [this](const Data& d) { return IsPsychoTestHint(d); });
}
bool RedPointDB::IsBookmarkAllHint(const std::vector<int32_t>& ids) const {
    return AnyShown(ids, RAT::eRAT_Bookmark, [this](const Data& d) { return IsBookmarkHint(d); });
}
bool RedPointDB::IsStepAllHint(const std::vector<int32_t>& ids) const {
    return AnyShown(ids, RAT::eRAT_Step, [this](const Data& d) { return IsStepHint(d); });
}

// Asks no feature gate itself. IsCalenderRecommendHint has tested the calendar gate before it gets
// here; another caller has to decide that for itself.
bool RedPointDB::IsCalendarRechargeRewardHint(const std::vector<int32_t>& ids) const {
    if (!DB::IsValid() || !DB::Welfare() || !DB::Itemmall()) return false;
    const WelfareDB::RecommendByTypeValue* events = DB::Welfare()->GetRecommendDataByType(RAT::eRAT_RechargeReward);
    if (!events || events->empty()) return false;
    bool shown = false;
    // Once one shown id is found among the recharge events, the or skips the remaining lookups.
    for (int32_t id : ids) shown = shown || events->Contains(id);
    if (!shown) return false;
    std::vector<const ItemmallDB::RechargeList*> tiers;
    // The tiers come from the recharge group currently set in the store, not from the event, so
    // the same tiers are judged whichever recharge event is shown.
    if (!DB::Itemmall()->GetRechargeGroup(DB::Itemmall()->RechargeGroupID, tiers)) return false;
    const uint32_t exp = DB::Itemmall()->RechargeExp;
    for (const ItemmallDB::RechargeList* tier : tiers) {
        if (!tier || tier->empty()) continue;
        // The first entry stands for the whole tier: its m_nExp is the threshold and its goods id
        // leads to the taken state.
        const RechargeInfoData& first = tier->front();
        // Goes on to the next tier instead of stopping, so the tiers need not be sorted. With 500
        // points, a tier at 600 is passed over and a later one at 500 still counts.
        if (exp < first.m_nExp) continue;
        // A tier without a taken state counts as not taken.
        const RechargeResultData* result = DB::Itemmall()->GetRchargeResultData(first.m_nGoods_id);
        if (!result || !result->m_IsGet) return true;
    }
    return false;
}

// A new event type with a goal dot needs a case here as well as a list method in
// IsCalenderRecommendHint, or its row and the calendar button disagree.
bool RedPointDB::IsActivityHint(const RecommendActivityQueryData& data) {
    switch (data.m_Type) {
        case RAT::eRAT_SquareupActivity: return IsSquareupActivityHint(data);
        case RAT::eRAT_ScoreActivity: return IsScoreActivityHint(data);
        case RAT::eRAT_ComplexActivity: return IsComplexActivityHint(data);
        case RAT::eRAT_TourConcert: return IsTourConcertHint(data);
        case RAT::eRAT_NewVoice: return IsNewVoiceHint(data);
        case RAT::eRAT_PsychoTest: return IsPsychoTestHint(data);
        case RAT::eRAT_Bookmark: return IsBookmarkHint(data);
        case RAT::eRAT_Step: return IsStepHint(data);
        // The recharge event has no case and lands here too, so its row follows the seen state
        // while its tiers count for the calendar dot alone. This branch is also why the method is
        // not const.
        default: return IsCalenderRecommendSeenHint(data.ID());
    }
}

bool RedPointDB::IsSquareupActivityHint(const Data& data) const {
    if (!IsRedPointSystemUnlock(S::eRPS_18_RecommendActivities) || data.m_Type != RAT::eRAT_SquareupActivity)
        return false;
    const SquareupActivityQueryTable* table = QueryDB::SquareupActivity();
    const auto* rows = table ? table->GetActivitysByGroup(data.m_TypeValue) : nullptr;
    if (!rows) return false;
    // Steps through the enum by number, so the programs to be checked must lie between these two
    // values. A program added outside that range would never light the dot.
    for (int32_t p = static_cast<int32_t>(ESquareupConditionProgram::eSCP_Stright1);
         p <= static_cast<int32_t>(ESquareupConditionProgram::eSCP_AllComplete); ++p) {
        auto it = std::find_if(rows->begin(), rows->end(), [p](const SquareupActivityQueryRow* r) {
            return r && static_cast<int32_t>(r->m_Program) == p;
        });
        // Only the first row found for a program is asked; further rows of the group with the same
        // program are not looked at.
        if (it != rows->end() && Waits(data.ID(), (*it)->ID())) return true;
    }
    return false;
}

bool RedPointDB::IsScoreActivityHint(const Data& data) const {
    if (data.m_Type != RAT::eRAT_ScoreActivity) return false;
    // Rows with a target outside 1 to 5 are not reached from here, so a sixth target needs this
    // bound raised. IsComplexActivityHint has the same bound.
    for (int32_t target = 1; target <= 5; ++target)
        if (IsScoreActivitySelectHint(data, target)) return true;
    return false;
}

bool RedPointDB::IsScoreActivitySelectHint(const Data& data, int32_t target) const {
    if (!IsRedPointSystemUnlock(S::eRPS_18_RecommendActivities)) return false;
    const ScoreActivityQueryTable* table = QueryDB::ScoreActivity();
    // The event's m_TypeValue is the group in the table, while its ID is the key of the player's
    // record below. The two are not interchangeable.
    const auto* rows = table ? table->GetDataByGroupTargetType(data.m_TypeValue, target) : nullptr;
    if (!rows) return false;
    for (const ScoreActivityQueryRow* row : *rows) {
        // Just full-goal and score rows carry a reward dot here. Rows with another condition are
        // passed over even if their record would be waiting.
        if (!row || (row->m_Condition != EScoreConditionType::eSCT_FullGoal &&
                     row->m_Condition != EScoreConditionType::eSCT_Score))
            continue;
        if (Waits(data.ID(), row->ID())) return true;
    }
    return false;
}

bool RedPointDB::IsComplexActivityHint(const Data& data) const {
    if (!IsRedPointSystemUnlock(S::eRPS_18_RecommendActivities) || data.m_Type != RAT::eRAT_ComplexActivity)
        return false;
    for (int32_t target = 1; target <= 5; ++target)
        if (IsComplexActivitySelectHint(data, target)) return true;
    return false;
}

// Gate and type are tested again although IsComplexActivityHint has done so, because this method
// is public and can be asked for a single target.
bool RedPointDB::IsComplexActivitySelectHint(const Data& data, int32_t target) const {
    if (!IsRedPointSystemUnlock(S::eRPS_18_RecommendActivities) || data.m_Type != RAT::eRAT_ComplexActivity)
        return false;
    // Three sources light a target: a finished stage with its reward uncollected, a pending event,
    // or a story mail that is ready. The item exchange is left to IsComplexExchangeHint.
    return IsComplexFinishHint(data, target) || IsComplexEventHint(data, target) || IsComplexMailHint(data, target);
}

// Checks the type but not the feature gate; IsComplexActivitySelectHint tests the gate before it
// asks.
bool RedPointDB::IsComplexFinishHint(const Data& data, int32_t target) const {
    if (data.m_Type != RAT::eRAT_ComplexActivity) return false;
    const ComplexActivityQueryTable* table = QueryDB::ComplexActivity();
    const auto* rows = table ? table->GetDataByGroupTargetType(data.m_TypeValue, target) : nullptr;
    if (!rows) return false;
    for (const ComplexActivityQueryRow* row : *rows)
        if (row && row->m_Condition == EComplexConditionType::eCCT_StageFinish && Waits(data.ID(), row->ID()))
            return true;
    return false;
}

bool RedPointDB::IsComplexEventHint(const Data& data, int32_t target) const {
    if (!IsRedPointSystemUnlock(S::eRPS_18_RecommendActivities) || !DB::IsValid() || !DB::Activity()) return false;
    // Looked up by event id and target, with no table involved. Any entry in the list lights the
    // dot, and a missing list counts as an empty one.
    const std::vector<int32_t>* list = DB::Activity()->GetComplexeEventListByType(data.ID(), target);
    return list && !list->empty();
}

bool RedPointDB::IsComplexMailHint(const Data& data, int32_t target) const {
    if (!IsRedPointSystemUnlock(S::eRPS_18_RecommendActivities) || data.m_Type != RAT::eRAT_ComplexActivity)
        return false;
    const ComplexActivityQueryTable* table = QueryDB::ComplexActivity();
    const auto* rows = table ? table->GetDataByGroupTargetType(data.m_TypeValue, target) : nullptr;
    if (!rows || !DB::IsValid() || !DB::Activity()) return false;
    for (const ComplexActivityQueryRow* row : *rows) {
        if (!row || row->m_Condition != EComplexConditionType::eCCT_UnlockStory) continue;
        // Where a record exists it alone decides, and the unlock time is not consulted.
        if (const ActivityData* record = DB::Activity()->GetActivityData(data.ID(), row->ID())) {
            if (record->m_CanGet && !record->m_Get) return true;
            // Keeps a collected mail dark. Without it, a record with m_Get set would fall through
            // to the time check below, and the dot would light again because the unlock time has
            // passed.
            continue;
        }
        const int64_t unlock = StoryMailTime(row->m_Value2);
        // Reached just for rows without a record. The mail counts from the exact second on: with
        // an unlock time of 1000 it is dark at 999 and lit at 1000. A text that is no time gives 0
        // and never lights.
        if (unlock != 0 && unlock <= Now()) return true;
    }
    return false;
}

bool RedPointDB::IsComplexExchangeHint(const Data& data, int32_t target) const {
    if (!IsRedPointSystemUnlock(S::eRPS_18_RecommendActivities)) return false;
    const ComplexActivityQueryTable* table = QueryDB::ComplexActivity();
    if (!table || !DB::IsValid() || !DB::Item() || !DB::Activity()) return false;
    // The target-stage row is read for its m_RewardValue1, the id of the item that the exchange
    // rows are paid with. Without that row the price cannot be compared, so there is no dot.
    const ComplexActivityQueryRow* stage = table->GetDataByGroupTargetTypeConditionProgram(
        data.m_TypeValue, target, static_cast<int32_t>(EComplexConditionProgram::eCCP_TargetStage));
    if (!stage) return false;
    auto item = DB::Item()->GetItem(stage->m_RewardValue1);
    // An item the player does not have counts as an amount of 0.
    const int32_t held = item ? item->Amount : 0;
    const auto* rows = table->GetDataByGroupTargetType(data.m_TypeValue, target);
    if (!rows) return false;
    for (const ComplexActivityQueryRow* row : *rows) {
        if (!row || row->m_Program != EComplexConditionProgram::eCCP_UseItem) continue;
        // Holding exactly the price is enough: 30 held passes a price of 30, 29 does not.
        if (held < row->m_Value1) continue;
        const ActivityData* record = DB::Activity()->GetActivityData(data.ID(), row->ID());
        // No record means that nothing has been exchanged yet.
        const int32_t used = record ? record->m_GetTime : 0;
        // The limit stands as text in m_Value2. With a limit of "3", two exchanges leave one and
        // light the dot, and three do not; an unreadable limit reads as 0, so the row never
        // lights.
        if (used < ParseLimit(row->m_Value2)) return true;
    }
    return false;
}

bool RedPointDB::IsTourConcertHint(const Data& data) const {
    if (!IsRedPointSystemUnlock(S::eRPS_19_TourConcert) || data.m_Type != RAT::eRAT_TourConcert) return false;
    // The gate has been tested for all three parts at this point. The stage and dispatch methods
    // do not test it themselves, so direct callers go without it.
    return IsTourConcertStageAllHint(data.ID(), data.m_TypeValue) ||
           IsTourConcertDispatchAllHint(data.ID(), data.m_TypeValue) ||
           IsTourConcertProtectCardHint(data.ID(), data.m_TypeValue);
}

bool RedPointDB::IsTourConcertStageAllHint(int32_t recommendID, int32_t group) const {
    if (!DB::IsValid() || !DB::TourConcert()) return false;
    const TourConcertDB::StageMap* stages = DB::TourConcert()->GetTourConcertDatas(ConcertKey(recommendID, group));
    if (!stages) return false;
    // A finished stage stays lit until its reward is taken. Null entries are skipped.
    for (const auto& [id, stage] : *stages)
        if (stage && stage->m_IsFinish && !stage->m_IsGetReward) return true;
    return false;
}

bool RedPointDB::IsTourConcertDispatchAllHint(int32_t recommendID, int32_t group) const {
    if (!DB::IsValid() || !DB::TourConcert()) return false;
    const TourConcertDB::DispatchMap* dispatches = DB::TourConcert()->GetDispatchDatas(ConcertKey(recommendID, group));
    if (!dispatches) return false;
    // Two states light the dot: eDS_WaitReward, and eDS_None as well, so it is not just about
    // rewards. Any other state keeps it dark.
    for (const auto& [id, dispatch] : *dispatches)
        if (dispatch && (dispatch->m_State == EDispatchState::eDS_None || dispatch->m_State == EDispatchState::eDS_WaitReward))
            return true;
    return false;
}

bool RedPointDB::IsTourConcertProtectCardHint(int32_t recommendID, int32_t group) const {
    if (!IsRedPointSystemUnlock(S::eRPS_19_TourConcert)) return false;
    if (!DB::IsValid() || !DB::TourConcert()) return false;
    const std::vector<int32_t>& slots = DB::TourConcert()->GetOrNewProtectCard(ConcertKey(recommendID, group)).Members();
    // A zero marks a slot without a card. Slots 11, 0, 13 light the dot; 11, 12, 13 do not, and
    // neither does an empty list.
    return std::find(slots.begin(), slots.end(), 0) != slots.end();
}

bool RedPointDB::IsTourConcertExchangeHint() const {
    return IsExchangeShopHint(static_cast<int32_t>(EShopGoodsClass::eSGC_TourConcert), ECurrencyType::eCI_TourConcert);
}

bool RedPointDB::IsNewVoiceHint(const Data& data) const {
    return IsRedPointSystemUnlock(S::eRPS_20_NewVoice) && data.m_Type == RAT::eRAT_NewVoice && IsNewVoiceStartHint(data);
}

bool RedPointDB::IsNewVoiceStartHint(const Data& data) const {
    if (!DB::IsValid() || !DB::NewVoice()) return false;
    const NewVoiceData* record = DB::NewVoice()->GetNewVoiceDataByRecommendID(data.ID());
    // Lit while PlayTimes is above zero. An event without a record has none and stays dark.
    return record && record->PlayTimes > 0;
}

bool RedPointDB::IsNewVoiceExchangeHint() const {
    if (!IsRedPointSystemUnlock(S::eRPS_20_NewVoice)) return false;
    return IsExchangeShopHint(static_cast<int32_t>(EShopGoodsClass::eSGC_NewVoice), ECurrencyType::eCI_NewVoice);
}

// Uses the same gate as the new voice event, so a change to that gate's condition turns both kinds
// of dot on or off together.
bool RedPointDB::IsPsychoTestHint(const Data& data) const {
    return IsRedPointSystemUnlock(S::eRPS_20_NewVoice) && data.m_Type == RAT::eRAT_PsychoTest &&
           IsPsychoTestCompletedHint(data);
}

// True while the test has not been completed, and a test without a record counts as not completed.
// A missing store gives true as well, where the other event checks give false.
bool RedPointDB::IsPsychoTestCompletedHint(const Data& data) const {
    if (!DB::IsValid() || !DB::PsychoTest()) return true;
    const PsychoTestData* record = DB::PsychoTest()->GetPsychoTest(data.ID(), data.m_TypeValue);
    return !record || !record->m_IsCompleted;
}

bool RedPointDB::IsBookmarkHint(const Data& data) const {
    return IsRedPointSystemUnlock(S::eRPS_18_RecommendActivities) && data.m_Type == RAT::eRAT_Bookmark &&
           IsBookmarkAllCompletedHint(data);
}

bool RedPointDB::IsBookmarkAllCompletedHint(const Data& data) const {
    if (!DB::IsValid() || !DB::Welfare()) return false;
    const WelfareDB::BookmarkByNumbering* bookmarks = DB::Welfare()->GetBookmarkDataByGroup(data.m_TypeValue);
    if (!bookmarks) return false;
    for (const auto& [number, rows] : *bookmarks) {
        // The ids are gathered here and handed over so that the callee need not look up the same
        // group again. A bookmark whose rows are all null gives an empty list, which is not a null
        // pointer, and so simply no dot.
        std::vector<int32_t> ids;
        for (const auto& row : rows)
            if (row) ids.push_back(row->ID());
        if (IsBookmarkCompletedHint(data, number, &ids)) return true;
    }
    return false;
}

bool RedPointDB::IsBookmarkCompletedHint(const Data& data, int32_t bookmark, const std::vector<int32_t>* rowIDs) const {
    if (!DB::IsValid() || !DB::Welfare()) return false;
    // Declared outside the if because rowIDs points at it until the loop at the end has finished.
    std::vector<int32_t> looked;
    if (!rowIDs) {
        const WelfareDB::BookmarkByNumbering* bookmarks = DB::Welfare()->GetBookmarkDataByGroup(data.m_TypeValue);
        const auto* rows = bookmarks ? bookmarks->Find(bookmark) : nullptr;
        if (!rows) return false;
        for (const auto& row : *rows)
            if (row) looked.push_back(row->ID());
        rowIDs = &looked;
    }
    // One waiting row is enough; the bookmark need not be complete as a whole.
    for (int32_t id : *rowIDs)
        if (Waits(DB::Welfare()->GetBookmarkData(data.ID(), id))) return true;
    return false;
}

bool RedPointDB::IsStepHint(const Data& data) const {
    return IsRedPointSystemUnlock(S::eRPS_18_RecommendActivities) && data.m_Type == RAT::eRAT_Step &&
           IsStepAllCompletedHint(data);
}

bool RedPointDB::IsStepAllCompletedHint(const Data& data) const {
    if (!DB::IsValid() || !DB::Welfare()) return false;
    const WelfareDB::StepByNumber* steps = DB::Welfare()->GetStepDataByGroup(data.m_TypeValue);
    if (!steps) return false;
    // The number is just the map's key. The record is looked up by the row's own ID.
    for (const auto& [number, row] : *steps)
        if (row && IsStepCompletedHint(data, row->ID())) return true;
    return false;
}

bool RedPointDB::IsStepCompletedHint(const Data& data, int32_t stepID) const {
    if (!DB::IsValid() || !DB::Welfare()) return false;
    return Waits(DB::Welfare()->GetStepData(data.ID(), stepID));
}

bool RedPointDB::IsExchangeShopHint(int32_t shopClass, ECurrencyType currency) const {
    if (!DB::IsValid() || !DB::Itemmall() || !DB::Char() || !DB::Char()->GetCharData()) return false;
    const ItemmallDB::ShopList* goods = nullptr;
    // The list comes back through `goods`, so both the result and the pointer are tested before it
    // is used.
    if (!DB::Itemmall()->GetShopItems(static_cast<EShopGoodsClass>(shopClass), 0, goods) || !goods) return false;
    const int64_t now = Now();
    // The currency's enum value is the index into the character's holdings. The amount is widened
    // to 64 bits so that the price comparison below is done in one signed type.
    const int64_t held = DB::Char()->GetCharData()->Currency[static_cast<size_t>(currency)];
    for (const auto& g : *goods) {
        if (!g || g->m_nSell != 1) continue;
        // Zero at both ends means no selling window. If either end is set, the clock decides.
        const bool always = g->m_nSellTimeBegin == 0 && g->m_nSellTimeEnd == 0;
        // Both bounds are exclusive: with a window from 100 to 200, the goods count as on sale
        // from 101 to 199.
        if (!always && !(now > int64_t{g->m_nSellTimeBegin} && now < int64_t{g->m_nSellTimeEnd})) continue;
        SShopSoldOutData sold;
        // Limit type 0 is no limit: such goods are judged by price.
        if (DB::Itemmall()->GetShopItemSoldInfoFromID(g->m_nGoods_id, sold) &&
            sold.m_nLimitType != EShelvesLimitedType::eELT_None &&
            int32_t{g->m_nLimitedVariable} - sold.m_nSoldItemCount < 1)
            continue;
        // Goods priced at exactly what is held can be bought, as a complex event's exchange can.
        if (int64_t{g->m_nPrice} <= held) return true;
    }
    return false;
}

}  // namespace ZyDB
