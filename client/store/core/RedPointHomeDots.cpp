// The computed dots behind the home screen's buttons and the feature screens'
// tabs. Each is evaluated afresh; none changes any state.
#include <algorithm>

#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/core/RedPointServices.h"
#include "client/store/social/ChannelDB.h"
#include "client/store/player/StageDB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ItemmallData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/AchievementDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/StarTrainingDB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/CatRecords.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/MailDB.h"
#include "client/tables/AchievementQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

namespace ZyDB {

namespace {

using S = ERedPointSystem;
using T = ERedPointType;

bool Valid() { return DB::IsValid(); }

// A table that is not there leaves 0: IsVemoGetKeyHint then finds no room under a limit of 0, and
// a daily stage's window shrinks to its opening second.
int32_t Param(EParamIndex index) {
    int32_t value = 0;
    if (const ParameterQueryTable* table = QueryDB::Param()) table->GetIntValue(index, value);
    return value;
}

// Gives 0 when the root or system store is absent, so a shelf with a positive begin time counts as
// not yet on sale.
int32_t Now() { return Valid() && DB::System() ? DB::System()->CurrentServerTime() : 0; }

}  // namespace

// Turns the screen's enum value into one of the queries below; a value that matches no case gives
// false. A new EMainMenuHint entry therefore needs its own case here to show a dot. The method
// cannot be const as long as the calendar query it calls is not.
bool RedPointDB::IsMainMenuHint(EMainMenuHint hint) {
    ZY_HOTFIX_R("RedPointDB.IsMainMenuHint", static_cast<int>(hint));
    switch (hint) {
        case EMainMenuHint::Company: return IsMainMenuCompanyHint();
        case EMainMenuHint::Wish: return IsMainMenuWishHint();
        case EMainMenuHint::Card: return IsMainMenuCardHint();
        case EMainMenuHint::Phone: return IsMainMenuPhoneHint();
        case EMainMenuHint::Achievement: return IsMainMenuAchievementHint();
        case EMainMenuHint::Cat: return IsMainMenuCatHint();
        case EMainMenuHint::Show: return IsMainMenuShowHint();
        case EMainMenuHint::Star: return IsMainMenuStarHint();
        case EMainMenuHint::Date: return IsMainMenuDateHint();
        case EMainMenuHint::OutDoor: return IsMainMenuOutDoorHint();
        case EMainMenuHint::Calendar: return IsMainMenuCalendarHint();
        case EMainMenuHint::Vemo: return IsMainMenuVemoHint();
        case EMainMenuHint::Itemmall: return IsMainMenuItemmallHint();
        case EMainMenuHint::DailyStage: return IsMainMenuDailyStageHint();
    }
    return false;
}

// There is no unlock check at this level because the two halves belong to different features:
// lessons check the part system, experts the fan and character-state systems. Either can light the
// dot while the other is still locked.
bool RedPointDB::IsMainMenuCompanyHint() const { return IsCompanyLessionHint() || IsCompanyExpertHint(); }

// IsWishAllHint does not look at the gacha unlock itself, so the check here is what keeps its
// free-draw dot off the home screen until then.
bool RedPointDB::IsMainMenuWishHint() const {
    return IsRedPointSystemUnlock(S::eRPS_3_Gacha) && (IsWishAllHint() || IsWishBuyTenHint());
}

bool RedPointDB::IsMainMenuPhoneHint() const {
    return IsRedPointSystemUnlock(S::eRPS_7_Phone) && (IsPhoneMessageHint() || IsPhoneFBHint() ||
                                                       IsPhoneRecordHint() || IsPhoneNewsHint() || IsPhoneChannelHint());
}

bool RedPointDB::IsMainMenuAchievementHint() const {
    return IsRedPointSystemUnlock(S::eRPS_12_Achievement) && (IsAchievementRewardAllHint() || IsAchievementMemoryHint());
}

// Neither cat query tests the unlock, so this check is the one that holds both back.
bool RedPointDB::IsMainMenuCatHint() const {
    return IsRedPointSystemUnlock(S::eRPS_5_Cat) && (IsCatTravelHint() || IsCatInnerRewardHint());
}

bool RedPointDB::IsMainMenuShowHint() const {
    return IsRedPointSystemUnlock(S::eRPS_11_Entertainment) && IsShowHint();
}

bool RedPointDB::IsMainMenuOutDoorHint() const { return IsRedPointSystemUnlock(S::eRPS_13_Outdoor) && IsOutDoorHint(); }

bool RedPointDB::IsMainMenuCalendarHint() {
    return IsRedPointSystemUnlock(S::eRPS_2_Calendar) &&
           (IsCalendarDailyRewardHint() || IsCalendarWeeklyRewardHint() || IsCalenderRecommendHint());
}

// Mail, friends and training unlock separately and each query tests its own system, so one locked
// feature does not hide the dots of the others.
bool RedPointDB::IsMainMenuVemoHint() const {
    return IsVemoMailHint() || IsVemoFriendMainMenuHint() || IsVemoTrainingHint();
}

bool RedPointDB::IsMainMenuItemmallHint() const {
    return IsRedPointSystemUnlock(S::eRPS_1_Privilege) && IsItemmallVIPHint();
}

// A single row has to pass all three tests: the weekday, the stage before it and the time of day.
// A stage open today but outside its hours and another inside its hours on the wrong day do not
// add up to a dot.
bool RedPointDB::IsMainMenuDailyStageHint() const {
    if (!Valid() || !DB::Stage()) return false;
    const std::optional<StageDB::Rows> rows = DB::Stage()->GetTargetStages(0, EMenuUIMapMode::eMM_Daily);
    if (!rows) return false;
    for (const ZyMainMapQueryRow* row : *rows) {
        if (!row) continue;
        if (IsDailyStageWeekDayOpen(row->m_WeekDays) &&
            IsDailyStagePreviousStageOpen(static_cast<int32_t>(row->m_Type), row->m_Stage) &&
            IsDailyStageTimePeriodOpen(row->m_TimePeriods))
            return true;
    }
    return false;
}

// One part item in state ePT_Finish is enough; the search stops at the first.
bool RedPointDB::IsCompanyLessionHint() const {
    if (!IsRedPointSystemUnlock(S::eRPS_8_Part) || !Valid() || !DB::Item()) return false;
    const auto& parts = DB::Item()->PartItems();
    return std::any_of(parts.begin(), parts.end(),
                       [](const auto& p) { return p && p->m_ItemState == EPartType::ePT_Finish; });
}

bool RedPointDB::IsCompanyExpertHint() const { return IsFansExpertHint() || IsFansMainHint(); }

bool RedPointDB::IsFansExpertHint() const { return IsRedPointSystemUnlock(S::eRPS_9_Fan) && NonEmpty(T::eRPT_Fans); }

// The character types 1, 3 and 4 are looked up one by one in the eRPT_MainCharacter set, so a
// value of another type in that set does not light this dot.
bool RedPointDB::IsFansMainHint() const {
    if (!IsRedPointSystemUnlock(S::eRPS_17_CharacterState)) return false;
    return IsFansManCharacterHint(1) || IsFansManCharacterHint(3) || IsFansManCharacterHint(4);
}

// Uses find rather than the index operator, which would insert an entry and could not be used in a
// const method. A type without an entry and an entry with a null set both mean no dot. The unlock
// is left to the caller.
bool RedPointDB::IsFansManCharacterHint(int32_t charType) const {
    auto it = m_Red_point_map.find(T::eRPT_MainCharacter);
    return it != m_Red_point_map.end() && it->second && it->second->contains(charType);
}

// The five phone dots read the stored dot sets instead of working the answer out from another
// store. They test the unlock themselves, so each also gives a correct answer when asked without
// IsMainMenuPhoneHint.
bool RedPointDB::IsPhoneMessageHint() const { return IsRedPointSystemUnlock(S::eRPS_7_Phone) && NonEmpty(T::eRPT_Line); }
bool RedPointDB::IsPhoneFBHint() const { return IsRedPointSystemUnlock(S::eRPS_7_Phone) && NonEmpty(T::eRPT_FB); }
bool RedPointDB::IsPhoneRecordHint() const { return IsRedPointSystemUnlock(S::eRPS_7_Phone) && NonEmpty(T::eRPT_Record); }
bool RedPointDB::IsPhoneNewsHint() const { return IsRedPointSystemUnlock(S::eRPS_7_Phone) && NonEmpty(T::eRPT_News); }
bool RedPointDB::IsPhoneChannelHint() const {
    return IsRedPointSystemUnlock(S::eRPS_7_Phone) && NonEmpty(T::eRPT_Channel);
}

bool RedPointDB::IsPhoneChannelLivingHint() const {
    if (!Valid() || !DB::Channel()) return false;
    for (int32_t type = 1; type <= 4; ++type) {
        const LiveDataList* films = DB::Channel()->GetFilmsByType(static_cast<EChannelCharType>(type));
        if (!films) return false;
        for (const auto& live : *films)
            if (live && live->IsPlaying()) return true;
    }
    return false;
}

// Tries the four achievement kinds in turn and stops at the first with a reward waiting.
bool RedPointDB::IsAchievementRewardAllHint() const {
    if (!IsRedPointSystemUnlock(S::eRPS_12_Achievement)) return false;
    for (EAchievementFlag flag : {EAchievementFlag::eAF_Type1, EAchievementFlag::eAF_Type2,
                                  EAchievementFlag::eAF_Type3, EAchievementFlag::eAF_Type4})
        if (IsAchievementRewardHint(flag)) return true;
    return false;
}

// Walks the player's achievement records and takes kind, group and position in the group from the
// table. The record supplies the progress, the row its place in the chain.
bool RedPointDB::IsAchievementRewardHint(EAchievementFlag flag) const {
    if (!IsRedPointSystemUnlock(S::eRPS_12_Achievement) || !Valid() || !DB::Achievement()) return false;
    const AchievementQueryTable* table = QueryDB::Achievement();
    if (!table) return false;
    for (const auto& [id, info] : DB::Achievement()->AchievementList()) {
        // A record the table lacks has no kind or group: no dot.
        const AchievementQueryRow* row = table->GetDataByID(info.ID);
        if (!row || row->m_achievementFlag != flag) continue;
        // Rewards within a group are offered in order. For a row with groupID 3, the row with
        // groupID 2 of the same group must have had its reward taken; then the record itself must
        // be complete (1) with its reward untaken (0). A row with groupID 1 asks for 0 and passes
        // if the table has no such row.
        if (IsFrontAchievementComplete(row->m_group, row->m_groupID - 1) && info.Complete == 1 && info.Reward == 0)
            return true;
    }
    return false;
}

// Asks about the reward of the preceding row, not merely its completion, so a finished but
// unclaimed step still holds back the next one.
bool RedPointDB::IsFrontAchievementComplete(int32_t group, int32_t groupID) const {
    const AchievementQueryTable* table = QueryDB::Achievement();
    const AchievementQueryRow* front = table ? table->GetDataByGroupID(group, groupID) : nullptr;
    // No preceding row means the start of a chain, which nothing blocks. A missing table also ends
    // here, but IsAchievementRewardHint has already returned false in that case.
    if (!front) return true;
    return Valid() && DB::Achievement() && DB::Achievement()->GetIsReward(front->ID());
}

bool RedPointDB::IsAchievementMemoryHint() const {
    return IsRedPointSystemUnlock(S::eRPS_12_Achievement) && NonEmpty(T::eRPT_Memory);
}

bool RedPointDB::IsCatTravelHint() const {
    if (!Valid() || !DB::Cat()) return false;
    for (const auto& [pet, rewards] : DB::Cat()->PetOutdoorReward())
        if (!rewards.empty()) return true;
    return false;
}

// Rewards count here only while the pet is at home. An entry whose pet has no data is passed over,
// since it cannot be told whether that pet is out.
bool RedPointDB::IsCatInnerRewardHint() const {
    if (!Valid() || !DB::Cat()) return false;
    for (const auto& [petID, rewards] : DB::Cat()->PetInnerReward()) {
        const PetData* pet = DB::Cat()->GetPetData(petID);
        if (pet && !pet->m_IsOut && !rewards.empty()) return true;
    }
    return false;
}

bool RedPointDB::IsShowHint() const {
    if (!Valid() || !DB::Char() || !DB::Char()->GetCharData()) return false;
    // The field holds the seconds of cool-down left, so 0 or less means a show can start.
    return DB::Char()->GetCharData()->m_ShowCDTime < 1;
}

bool RedPointDB::IsOutDoorHint() const { return NonEmpty(T::eRPT_OutDoor); }

bool RedPointDB::IsWishAllHint() const {
    for (const GoodsPtr& shelf : GetOnSellGachaShelves())
        if (shelf && IsWishHint(*shelf)) return true;
    return false;
}

// Collects the card gacha shelves that are on sale at the current server time. A missing store or
// a failed lookup gives an empty list, which the callers can treat as nothing on sale.
std::vector<RedPointDB::GoodsPtr> RedPointDB::GetOnSellGachaShelves() const {
    std::vector<GoodsPtr> onSale;
    if (!Valid() || !DB::Itemmall()) return onSale;
    ItemmallDB::GoodsList shelves;
    if (!DB::Itemmall()->GetShelvesItems(EShelvesGoodsClass::eSHC_CardGacha, 1, shelves)) return onSale;
    const int64_t now = Now();
    for (const GoodsPtr& shelf : shelves) {
        if (!shelf || shelf->m_nSell == 0) continue;
        // A begin time of 0 means no time limit, and the end time is then ignored. Otherwise both
        // ends are included: with begin 1000 and end 2000 the shelf is taken at 1000 and at 2000
        // but not at 2001.
        const bool taken = shelf->m_nSellTimeBegin == 0 ||
                           (int64_t{shelf->m_nSellTimeBegin} <= now && int64_t{shelf->m_nSellTimeEnd} >= now);
        // Keeps the list's order and drops a shelf that was returned twice.
        if (taken && std::find(onSale.begin(), onSale.end(), shelf) == onSale.end()) onSale.push_back(shelf);
    }
    return onSale;
}

// Tells whether a free draw is ready on this shelf. A shelf with m_nFreeGachaTime 0 shows no dot
// whatever its cool-down says.
bool RedPointDB::IsWishHint(const SShelvesInfoData& shelf) const {
    if (shelf.m_nFreeGachaTime == 0 || !Valid() || !DB::Itemmall()) return false;
    const int32_t coolDown = DB::Itemmall()->GetFreePurchaseCoolDown(shelf.GetGoodsTypeValue());
    // Both -1 and 0 mean there is nothing to wait for. Any other value is compared with the server
    // clock, so it is a point in time and not a duration: with 5000 the dot is off at 5000 and on
    // from 5001.
    return coolDown == -1 || coolDown == 0 || Now() > coolDown;
}

bool RedPointDB::IsItemmallVIPHint() const {
    // The unlock is tested again although IsMainMenuItemmallHint has done so, because the shop
    // reaches this query directly through ShopRedPointService.
    if (!IsRedPointSystemUnlock(S::eRPS_1_Privilege) || !Valid() || !DB::Item()) return false;
    return !DB::Item()->GetItems(EZyItemType::eIT_VIP).empty();
}

// A stored mail dot settles it at once. Failing that, the mails are searched for one with items
// attached, so a mail still holding items lights the dot even when its stored dot is gone.
bool RedPointDB::IsVemoMailHint() const {
    if (!IsRedPointSystemUnlock(S::eRPS_14_Mail)) return false;
    if (NonEmpty(T::eRPT_Mail)) return true;
    if (!Valid() || !DB::Mail()) return false;
    for (const auto& mail : DB::Mail()->MailData())
        if (mail && !mail->ItemDatas().empty()) return true;
    return false;
}

// Each of the three friend hints counts here until it is marked seen. The hints themselves stay
// true, so the notebook's own dots remain while the home screen's goes out.
bool RedPointDB::IsVemoFriendMainMenuHint() const {
    if (!IsRedPointSystemUnlock(S::eRPS_15_Firend)) return false;
    if ((IsVemoSendKeyHint() && !IsVemoSendKeyHintSeen()) || (IsVemoGetKeyHint() && !IsVemoGetKeyHintSeen()))
        return true;
    return IsVemoAcceptFriendHint() && !IsVemoAcceptFriendHintSeen();
}

bool RedPointDB::IsVemoSendKeyHint() const {
    return IsRedPointSystemUnlock(S::eRPS_15_Firend) && Valid() && DB::Friend() &&
           DB::Friend()->IsSendAllKeyAvailable();
}

bool RedPointDB::IsVemoGetKeyHint() const {
    if (!IsRedPointSystemUnlock(S::eRPS_15_Firend) || !Valid() || !DB::Friend()) return false;
    // Keys can still be taken only while today's count is below the limit.
    return !DB::Friend()->KeyDatas().empty() && DB::Friend()->GetKeyTimes < Param(EParamIndex::e506_FriendGetKeyLimit);
}

bool RedPointDB::IsVemoAcceptFriendHint() const {
    return IsRedPointSystemUnlock(S::eRPS_15_Firend) && Valid() && DB::Friend() &&
           !DB::Friend()->AcceptFriendList().empty();
}

bool RedPointDB::IsVemoTrainingHint() const {
    // The two queries below do not check the unlock, so this is where training is held back.
    return IsRedPointSystemUnlock(S::eRPS_16_StarTraining) && (IsVemoReceivedSalary() || IsVemoRewardTraining());
}

bool RedPointDB::IsVemoReceivedSalary() const {
    return Valid() && DB::StarTraining() && DB::StarTraining()->m_SalaryNotGet > 0;
}

bool RedPointDB::IsVemoRewardTraining() const {
    if (!Valid() || !DB::StarTraining()) return false;
    for (const auto& row : DB::StarTraining()->m_StarTrainingData)
        if (row && row->m_State == StarTrainingData::eFinished) return true;
    return false;
}

// The list counts days from 1 to 7, and 0 stands for every day. That entry is tested before the
// clock is needed, so such a stage is open even without a system store.
bool RedPointDB::IsDailyStageWeekDayOpen(const std::vector<int32_t>& weekDays) const {
    if (std::find(weekDays.begin(), weekDays.end(), 0) != weekDays.end()) return true;
    if (!Valid() || !DB::System()) return false;
    const engine::DateTime now = DB::System()->CurrentServerDateTime();
    int32_t day = now.dayOfWeek;
    // Hours 0 to 4 still belong to the day before, in step with the 5:00 reset. At 03:00 on day 1
    // this gives (1 + 6) % 7 = 0, which the next line turns into 7. Adding 6 instead of
    // subtracting 1 keeps day 0 from going negative.
    if (now.hour <= 4) day = (day + 6) % 7;
    if (day == 0) day = 7;
    return std::find(weekDays.begin(), weekDays.end(), day) != weekDays.end();
}

// A stage opens once the one numbered just below it, of the same type, is complete. Stage 1 and
// anything lower has no such condition.
bool RedPointDB::IsDailyStagePreviousStageOpen(int32_t stageType, int32_t stage) const {
    if (stage < 2) return true;
    const MainMapQueryTable* table = QueryDB::MainMap();
    if (!table) return false;
    const auto& map = table->DailyStageMap();
    auto it = map.find(static_cast<EStageType>(stageType));
    if (it == map.end()) return false;
    for (const ZyMainMapQueryRow* row : it->second) {
        // The first row with the number stage - 1 decides: for stage 3 that is the row with
        // m_Stage 2. If it has no completion record, or no such row exists, the stage stays
        // closed.
        if (!row || row->m_Stage != stage - 1) continue;
        const StageCompleteData* done = Valid() && DB::Stage() ? DB::Stage()->GetCompleteStageData(row->ID()) : nullptr;
        return done && done->IsComplete();
    }
    return false;
}

// Each entry is an opening time written as hours times 100 plus minutes, and the stage stays open
// for the table's period from then on. An empty list or an entry of -1 means open all day.
bool RedPointDB::IsDailyStageTimePeriodOpen(const std::vector<int32_t>& timePeriods) const {
    if (timePeriods.empty() || std::find(timePeriods.begin(), timePeriods.end(), -1) != timePeriods.end()) return true;
    if (!Valid() || !DB::System()) return false;
    const int64_t now = DB::System()->CurrentServerTime();
    const engine::DateTime local = SystemDB::ConvertUnixTimeStamp(static_cast<int32_t>(now));
    // The parameter is in hours; widening it before multiplying keeps the product from overflowing
    // 32 bits.
    const int64_t period = int64_t{Param(EParamIndex::e114_DailyStagePeriod)} * 3600;
    const int64_t nowOfDay = int64_t{local.hour} * 3600 + local.minute * 60 + local.second;
    for (int32_t hhmm : timePeriods) {
        // Other negative times mean nothing: skipped like malformed ones.
        if (hhmm < 0 || hhmm > 2399 || hhmm % 100 > 59) continue;
        // Subtracting the seconds passed today gives local midnight, to which the opening time is
        // added. At 13:00:00 the entry 1230 is 45000 seconds into the day and now is 46800, so
        // start is now - 1800. With a period of 2 hours the stage is open up to and including
        // 14:30:00.
        const int64_t start = now + (int64_t{hhmm / 100} * 3600 + int64_t{hhmm % 100} * 60 - nowOfDay);
        // Leaving at the first time still to come relies on the list being in ascending order.
        // With 1200 and 1800 at 17:00 and a period of 2 hours, 1200 has run out and 1800 ends the
        // search.
        if (now < start) return false;
        if (now <= start + period) return true;
    }
    return false;
}

}  // namespace ZyDB
