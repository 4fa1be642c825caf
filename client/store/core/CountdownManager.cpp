/*
 * Counts the armed timers down and acts when they run out. Update turns elapsed real time into
 * whole seconds, CountDown walks the kinds in order, and Run hands each armed one to its updater.
 * What m_RemainTime means depends on that updater: seconds left for keys and cool-downs, an
 * absolute server time for cat travel, and nothing for kinds whose countdown lives in a store or
 * that just send a refresh. Updaters disarm a kind through RemoveSync, which destroys the timer,
 * so a pointer from GetTimer must not be used after it. Store fields are fetched again in each
 * pass because a return to login replaces the stores.
 */
#include "client/store/core/CountdownManager.h"

#include <cmath>

#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/StoreScreens.h"
#include "client/store/core/StoreServices.h"
#include "client/store/core/SystemDB.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using ZyType::ECountDownType;

namespace {

// Refresh codes (UI.ERefresh) the countdowns send.
enum : int32_t {
    eER_DailyEnergy = 16,
    eER_LimitPackage = 17,
    eER_MainMenuShelve = 19,
    eER_UpdateRecommendFriendCD = 47,
    eER_UpdateStarTrainingCD = 50,
    eER_UpdateShowCD = 54,
    eER_UpdateShowRefreshCD = 55,
    eER_UpdateStarMatchCD = 60,
    eER_UpdatePart = 63,
    eER_UpdateTrainingCD = 64,
    eER_CompexActivityCDTime = 74,
    eER_UpdateGachaFreeCDTime = 77,
    eER_UpdateCatTreasureTime = 87,
    eER_UpdateCatTravelTime = 88,
    eER_UpdateTourConcertDispatchCD = 107,
    eER_NewVoiceCountDown = 126,
    eER_UpdateOnlineRewardTime = 134,
    eER_UpdatePlotActivityRecommendCD = 142,
};

// Added by UpdateCrossDay until the remaining time is positive again.
constexpr int32_t kDaySeconds = 86400;

// Gives false and leaves now untouched while there is no store root. The check comes first because
// DB::System goes through instance, which would otherwise create a root just to read the clock.
bool ServerTime(int32_t& now) {
    if (!DB::IsValid()) return false;
    now = DB::System()->CurrentServerTime();
    return true;
}

// Drops the fraction toward zero and saturates at the int32 limits, since casting an out-of-range
// double is undefined behaviour. For example 3.9 gives 3, -3.9 gives -3 and 1e12 gives INT32_MAX.
int32_t TruncToInt(double v) {
    // Written as a negated comparison because a comparison with NaN is false, so NaN ends here and
    // gives INT32_MIN.
    if (!(v > -2147483648.0)) return INT32_MIN;  // also NaN
    if (!(v < 2147483648.0)) return INT32_MAX;
    return static_cast<int32_t>(v);
}

// A parameter of 6 minutes gives 360 seconds. Without the table minutes stays 0, and UpdateKey
// treats the resulting 0 as a period in which nothing regenerates.
float RecoverSeconds(EParamIndex index) {
    const ParameterQueryTable* param = QueryDB::Param();
    float minutes = 0;
    if (param) param->GetFloatValue(index, minutes);
    return minutes * 60;
}

// These four are handed to the updaters as functions, not as addresses, so the field is looked up
// at the moment of writing and a replaced store is never written through an old pointer. The
// callers skip the write when the result is null.
double* RemainSellTime() { return ItemmallDBService::RemainSellTime.Call(nullptr); }
double* GachaCoolDownTime() { return ItemmallDBService::GachaCoolDownTime.Call(nullptr); }
double* RecommendFriendCoolDownTime() { return SocialDBService::RecommendFriendCoolDownTime.Call(nullptr); }
double* PVPMatchCoolDownTime() { return SocialDBService::PVPMatchCoolDownTime.Call(nullptr); }

// A non-positive period would divide by zero: such a kind regenerates nothing, said once per kind.
bool g_WarnedPeriod[2] = {false, false};

}  // namespace

// A function-local static is built on first use, so Sync works from code that runs before the
// component exists, whatever the order of static initialisation.
CountdownManager::TimerMap& CountdownManager::m_TimerDict() {
    static TimerMap timers;
    return timers;
}

// An armed kind is changed in place, so pointers from GetTimer stay valid through a Sync of the
// same kind. Inserting another kind keeps them valid too, because unordered_map does not move its
// elements when it grows.
void CountdownManager::Sync(ECountDownType cdType, double remainTime, std::function<void()> callback) {
    ZY_HOTFIX_S("CountdownManager.Sync", cdType, remainTime);
    if (cdType == ECountDownType::eCDT_None) return;
    TimerMap& timers = m_TimerDict();
    auto it = timers.find(cdType);
    if (it == timers.end()) {
        timers.emplace(cdType, CountdownTime(cdType, remainTime, std::move(callback)));
        return;
    }
    it->second.m_RemainTime = remainTime;
    // The updaters that write their time back through Sync pass nullptr, so a callback given for
    // those kinds is gone after their first such pass.
    it->second.Callback = std::move(callback);
}

// Does nothing for a kind that is not armed. Otherwise the timer and its callback are destroyed
// here.
void CountdownManager::RemoveSync(ECountDownType cdType) {
    ZY_HOTFIX_S("CountdownManager.RemoveSync", cdType);
    m_TimerDict().erase(cdType);
}

CountdownManager::CountdownTime* CountdownManager::GetTimer(ECountDownType cdType) {
    ZY_HOTFIX_SR("CountdownManager.GetTimer", cdType);
    TimerMap& timers = m_TimerDict();
    auto it = timers.find(cdType);
    return it == timers.end() ? nullptr : &it->second;
}

void CountdownManager::ClearAll() {
    ZY_HOTFIX_S("CountdownManager.ClearAll");
    m_TimerDict().clear();
    // Index 0 is the main key and 1 the date key. Clearing them lets the period error be logged
    // again.
    g_WarnedPeriod[0] = g_WarnedPeriod[1] = false;
}

float CountdownManager::GetMainKeyRecoverTime() {
    ZY_HOTFIX_SR("CountdownManager.GetMainKeyRecoverTime");
    return RecoverSeconds(EParamIndex::e03_MainAPRecoverTime);
}

float CountdownManager::GetDateKeyRecoverTime() {
    ZY_HOTFIX_SR("CountdownManager.GetDateKeyRecoverTime");
    return RecoverSeconds(EParamIndex::e131_DateAPRecoverTime);
}

void CountdownManager::Start() {
    ZY_HOTFIX("CountdownManager.Start");
    // Without this the first tick would measure from 0 and charge the whole time since start-up to
    // timers that were armed a moment ago.
    m_PreviousTime = engine::Time::realtimeSinceStartup();
}

void CountdownManager::Update() {
    ZY_HOTFIX("CountdownManager.Update");
    const float now = engine::Time::realtimeSinceStartup();
    const float d = now - m_PreviousTime;
    // Frames less than a second after the last tick leave m_PreviousTime alone, so their time adds
    // up until a full second is reached.
    if (!(d >= 1.0f)) return;
    m_PreviousTime = now;  // the fraction beyond the whole seconds is dropped
    // A tick after 2.7 seconds passes 2. After a long stall one call carries all the seconds, so
    // updaters must cope with a large n.
    CountDown(TruncToInt(std::floor(d)));
}

void CountdownManager::CountDown(int32_t n) {
    ZY_HOTFIX_S("CountdownManager.CountDown", n);
    // Each kind is looked up afresh, so what an earlier updater armed or
    // disarmed in this pass is seen by the later kinds.
    for (int32_t k = 1; k < static_cast<int32_t>(ECountDownType::eCDT_Max); ++k) {
        const auto kind = static_cast<ECountDownType>(k);
        // The map itself is not iterated, because updaters insert and erase while the pass runs. A
        // kind armed by an updater with a higher or equal number waits for the next tick.
        if (GetTimer(kind)) Run(kind, n);
    }
}

void CountdownManager::Run(ECountDownType kind, int32_t n) {
    ZY_HOTFIX_S("CountdownManager.Run", kind, n);
    switch (kind) {
        case ECountDownType::eCDT_MainKey:
        case ECountDownType::eCDT_DateKey:
            UpdateKey(kind, n);
            break;
        case ECountDownType::eCDT_Entertainment:
            UpdateEntertainment(n);
            break;
        case ECountDownType::eCDT_PartItem:
            UpdatePartItem(n);
            break;
        case ECountDownType::eCDT_GachaRemainTime:
            UpdateGacha(kind, &RemainSellTime);
            break;
        case ECountDownType::eCDT_FreeGachaCD:
            UpdateGacha(kind, &GachaCoolDownTime);
            break;
        case ECountDownType::eCDT_RecommendCD:
            UpdateCoolDown(kind, n, &RecommendFriendCoolDownTime, eER_UpdateRecommendFriendCD);
            break;
        case ECountDownType::eCDT_StarMatchCD:
            UpdateCoolDown(kind, n, &PVPMatchCoolDownTime, eER_UpdateStarMatchCD);
            break;
        case ECountDownType::eCDT_CatTravel:
            UpdateCatTravel();
            break;
        case ECountDownType::eCDT_TourConcertDispatch:
            UpdateTourConcertDispatch();
            break;
        // This kind and the others that go straight to RefreshIfManager are pulses: the pass
        // neither lowers their time nor disarms them, so they repeat at each tick until someone
        // calls RemoveSync.
        case ECountDownType::eCDT_Training:
            StoreScreens::RefreshIfManager(eER_UpdateStarTrainingCD);
            break;
        case ECountDownType::eCDT_NewVoiceRoom:
            StoreScreens::RefreshIfManager(eER_NewVoiceCountDown);
            break;
        case ECountDownType::eCDT_ComplexActivity:
            StoreScreens::RefreshIfManager(eER_CompexActivityCDTime);
            break;
        case ECountDownType::eCDT_DailyEnergy:
            StoreScreens::RefreshIfManager(eER_DailyEnergy);
            break;
        case ECountDownType::eCDT_EntertainmentRefresh:
            UpdateEntertainmentRefresh();
            break;
        case ECountDownType::eCDT_CatTreasure:
            StoreScreens::RefreshIfManager(eER_UpdateCatTreasureTime);
            break;
        case ECountDownType::eCDT_LimitPackage:
            UpdateLimitPackage();
            break;
        case ECountDownType::eCDT_PlotActivityRecommend:
            StoreScreens::RefreshIfManager(eER_UpdatePlotActivityRecommendCD);
            break;
        case ECountDownType::eCDT_OnlineReward:
            UpdateOnlineReward(n);
            break;
        case ECountDownType::eCDT_CrossDay:
            UpdateCrossDay(n);
            break;
        // Has its own empty case so that an armed timer of this kind does not reach the error
        // below. Its remaining time does not move.
        case ECountDownType::eCDT_DailyReset:
            break;
        case ECountDownType::eCDT_DailyDialogGift:
            UpdateCommon(kind, n);
            break;
        case ECountDownType::eCDT_MainMenuShelve:
            UpdateMainMenuShelve(n);
            break;
        default:  // kinds 3 and 25
            engine::Debug::LogError("UnMaintained CountDownType()");
            break;
    }
}

// Example with P = 4, R = 3 and n = 10: keys fall due after 3 and 7 seconds and the next one after
// 11, so the result is 2 and R becomes 1.
int32_t CountdownManager::KeyUpdate(float n, float P, float& R) {
    if (R > n) {
        R = R - n;
        return 0;
    }
    // Seconds left over once the first key is due. That key is the + 1 below, and each full period
    // in the rest gives one more: 7 / 4 truncates to 1, so k is 2.
    const float over = n - R;
    const int32_t k = TruncToInt(over / P) + 1;
    // The remainder is below P, so R ends above 0 and at most P. When R equals n, over is 0, one
    // key is gained and a full period starts.
    R = P - std::fmod(over, P);
    return k;
}

void CountdownManager::UpdateKey(ECountDownType kind, int32_t n) {
    ZY_HOTFIX_S("CountdownManager.UpdateKey", kind, n);
    const bool main = kind == ECountDownType::eCDT_MainKey;
    // Full keys hold the timer at 0 but leave it armed, so the kind is still checked at each tick.
    if (CharDataService::CheckKeyFull.Call(true, kind, false)) {
        Sync(kind, 0, nullptr);
        return;
    }
    const float P = main ? GetMainKeyRecoverTime() : GetDateKeyRecoverTime();
    CountdownTime* timer = GetTimer(kind);
    if (!timer) return;
    // Also catches NaN. The timer keeps its remaining time, so counting goes on from there once
    // the parameter gives a positive period.
    if (!(P > 0)) {
        bool& warned = g_WarnedPeriod[main ? 0 : 1];
        if (!warned) {
            warned = true;
            engine::Debug::LogError(main ? "CountdownManager: the main key recover time is not positive; no key regenerates"
                                         : "CountdownManager: the date key recover time is not positive; no key regenerates");
        }
        return;
    }
    // KeyUpdate works in float and changes R in place. The result goes back to the timer and,
    // truncated to whole seconds, to the player data.
    float R = static_cast<float>(timer->m_RemainTime);
    const int32_t k = KeyUpdate(static_cast<float>(n), P, R);
    timer->m_RemainTime = R;
    CharDataService::SetKeyRemainTime.Call(kind, TruncToInt(R));
    // The second full check and the screen refresh happen only when at least one key fell due and
    // AddKeys reports true.
    if (k != 0 && CharDataService::AddKeys.Call(false, kind, k)) {
        CharDataService::CheckKeyFull.Call(true, kind, true);
        if (main)
            StoreScreens::RefreshPlayerBar();
        else
            StoreScreens::RefreshDateScreen();
    }
}

// The countdown lives in the player data, and the timer just switches this updater on. It is not
// disarmed here: at 0 the early return makes later passes do nothing, so CooldownOver goes out
// once per countdown.
void CountdownManager::UpdateEntertainment(int32_t n) {
    ZY_HOTFIX_S("CountdownManager.UpdateEntertainment", n);
    int32_t* cd = CharDataService::ShowCDTime.Call(nullptr);
    if (!cd || *cd <= 0) return;
    // Subtracting as unsigned wraps instead of running into signed overflow, which is undefined.
    // With 3 left and n = 5 the result is -2, which is then raised to 0.
    int32_t value = static_cast<int32_t>(static_cast<uint32_t>(*cd) - static_cast<uint32_t>(n));
    const bool over = value < 1;
    if (over) value = 0;
    *cd = value;
    if (over) SendData::CooldownOver();
    StoreScreens::RefreshIfManager(eER_UpdateShowCD);
}

// Counts down the item at the slot in use; as with entertainment, the time is in the store and the
// timer stays armed when it reaches 0.
void CountdownManager::UpdatePartItem(int32_t n) {
    ZY_HOTFIX_S("CountdownManager.UpdatePartItem", n);
    const int32_t* locPtr = ItemDBService::PartUsingLoc.Call(nullptr);
    if (!locPtr) return;
    int32_t loc = *locPtr;
    const int32_t count = ItemDBService::PartItemCount.Call(0);
    if (loc < 0 || count <= 0) return;
    // A slot beyond the end falls back to the last item: loc 5 with 3 items becomes 2.
    if (loc >= count) loc = count - 1;
    int32_t* cd = ItemDBService::PartItemShowCDTime.Call(nullptr, loc);
    if (!cd || *cd <= 0) return;
    int32_t value = static_cast<int32_t>(static_cast<uint32_t>(*cd) - static_cast<uint32_t>(n));
    if (value < 1) {
        *cd = 0;
        // The finished item is settled before the next one is started, and the part refresh comes
        // last so that screens see the result of both.
        ItemDBService::FinishPartItem.Call(loc);
        ItemDBService::UseNextLocPartItem.Call();
        StoreScreens::RefreshIfManager(eER_UpdatePart);
        value = 0;
    }
    // Fetched again: the refresh may have reached code that changed the list.
    if (int32_t* again = ItemDBService::PartItemShowCDTime.Call(nullptr, loc)) *again = value;
    StoreScreens::RefreshIfManager(eER_UpdateTrainingCD);
}

// The timer holds the time and the store field gets a copy. A timer at 1 is written as 0, then as
// -1, and the pass after that sets the field to 0 and disarms the kind, because 0 still counts as
// running.
void CountdownManager::UpdateGacha(ECountDownType kind, double* (*field)()) {
    ZY_HOTFIX_S("CountdownManager.UpdateGacha", kind);
    CountdownTime* timer = GetTimer(kind);
    if (!timer) return;
    const double R = timer->m_RemainTime;
    if (R >= 0) {
        const double next = R - 1;  // one second per tick, whatever the tick's length
        if (double* f = field()) *f = next;
        Sync(kind, next, nullptr);
    } else {
        if (double* f = field()) *f = 0;
        RemoveSync(kind);
    }
    StoreScreens::RefreshIfManager(eER_UpdateGachaFreeCDTime);
}

// Works like UpdateGacha but takes off the n seconds that passed. With 5 left and n = 3 the passes
// write 2, then -1, then 0 with the disarm.
void CountdownManager::UpdateCoolDown(ECountDownType kind, int32_t n, double* (*field)(), int32_t refresh) {
    ZY_HOTFIX_S("CountdownManager.UpdateCoolDown", kind, n, refresh);
    CountdownTime* timer = GetTimer(kind);
    if (!timer) return;
    const double R = timer->m_RemainTime;
    if (R >= 0) {
        const double next = R - n;
        if (double* f = field()) *f = next;
        Sync(kind, next, nullptr);
    } else {
        if (double* f = field()) *f = 0;
        RemoveSync(kind);
    }
    StoreScreens::RefreshIfManager(refresh);
}

void CountdownManager::UpdateCatTravel() {
    ZY_HOTFIX_S("CountdownManager.UpdateCatTravel");
    const CountdownTime* timer = GetTimer(ECountDownType::eCDT_CatTravel);
    int32_t now = 0;
    if (!timer || !ServerTime(now)) return;
    // Here m_RemainTime is the server time at which the travel ends, so it is compared with the
    // clock and n is not needed. Without a store root the kind stays armed and is tried again at
    // the next tick.
    if (timer->m_RemainTime <= now) {
        RemoveSync(ECountDownType::eCDT_CatTravel);
        SendData::RefreshPet();
    }
    StoreScreens::RefreshIfManager(eER_UpdateCatTravelTime);
}

void CountdownManager::UpdateTourConcertDispatch() {
    ZY_HOTFIX_S("CountdownManager.UpdateTourConcertDispatch");
    int32_t now = 0;
    if (!ServerTime(now)) return;
    bool running = false;
    // The state arrives by reference, so a finished dispatch is moved to waiting for its reward in
    // the store itself. Entries with no finish time or in another state are left alone and do not
    // keep the timer armed.
    SocialDBService::ForEachCurrentDispatch.Call([&](int32_t finishTime, int32_t& state) {
        constexpr int32_t eDS_Executing = 1, eDS_WaitReward = 2;
        if (finishTime == 0 || state != eDS_Executing) return;
        if (now >= finishTime)
            state = eDS_WaitReward;
        else
            running = true;
    });
    StoreScreens::RefreshIfManager(eER_UpdateTourConcertDispatchCD);
    // The refresh has already gone out, so screens also hear of the pass in which the last
    // dispatch finished.
    if (!running) RemoveSync(ECountDownType::eCDT_TourConcertDispatch);
}

void CountdownManager::UpdateEntertainmentRefresh() {
    ZY_HOTFIX_S("CountdownManager.UpdateEntertainmentRefresh");
    const int32_t* refreshTime = CharDataService::ShowRefreshTime.Call(nullptr);
    int32_t now = 0;
    if (!refreshTime || !ServerTime(now)) return;
    // Widened to 64 bits so that the subtraction cannot overflow. The stored value is a server
    // time: at refreshTime 1000 the kind is disarmed once now reaches 1000.
    if (int64_t{*refreshTime} - now < 1) RemoveSync(ECountDownType::eCDT_EntertainmentRefresh);
    StoreScreens::RefreshIfManager(eER_UpdateShowRefreshCD);
}

void CountdownManager::UpdateLimitPackage() {
    ZY_HOTFIX_S("CountdownManager.UpdateLimitPackage");
    StoreScreens::RefreshIfManager(eER_LimitPackage);
    // Asked after the refresh, so the pass that finds no package left still sends one.
    if (!ItemmallDBService::HasLimitPackage.Call(false)) RemoveSync(ECountDownType::eCDT_LimitPackage);
}

void CountdownManager::UpdateOnlineReward(int32_t n) {
    ZY_HOTFIX_S("CountdownManager.UpdateOnlineReward", n);
    CountdownTime* timer = GetTimer(ECountDownType::eCDT_OnlineReward);
    if (!timer) return;
    const double R = timer->m_RemainTime - n;
    timer->m_RemainTime = R;
    if (int32_t* field = WelfareDBService::OnlineRewardCountDown.Call(nullptr)) *field = TruncToInt(R);
    if (R <= 0) {
        // Disarmed before the request goes out, so the online time is settled once for each
        // arming.
        RemoveSync(ECountDownType::eCDT_OnlineReward);
        SendData::SettleOnlineTime();
    }
    StoreScreens::RefreshIfManager(eER_UpdateOnlineRewardTime);
}

// The kind re-arms itself and is never removed here; after a pass m_RemainTime is above 0 and, if
// the day was crossed, at most 86400. With 100 left and n = 200000 the value is -199900, and three
// days added give 59300. One notice is queued however many days went by.
void CountdownManager::UpdateCrossDay(int32_t n) {
    ZY_HOTFIX_S("CountdownManager.UpdateCrossDay", n);
    CountdownTime* timer = GetTimer(ECountDownType::eCDT_CrossDay);
    if (!timer) return;
    double R = timer->m_RemainTime - n;
    if (R <= 0) {
        // After a pause of several days the next 05:00 is still within a day.
        while (R <= 0) R += kDaySeconds;
        timer->m_RemainTime = R;
        SystemDB::QueueCrossDayNotice();
        return;
    }
    timer->m_RemainTime = R;
}

void CountdownManager::UpdateCommon(ECountDownType kind, int32_t n) {
    ZY_HOTFIX_S("CountdownManager.UpdateCommon", kind, n);
    CountdownTime* timer = GetTimer(kind);
    if (!timer) return;
    timer->m_RemainTime -= n;
    if (timer->m_RemainTime > 0) return;
    // Disarmed before the action runs, so an action that arms the kind again keeps its new timer.
    std::function<void()> callback = std::move(timer->Callback);
    RemoveSync(kind);
    if (callback) callback();
}

// Needs no action at the end: the refresh goes out in each pass, including the one that disarms
// the kind.
void CountdownManager::UpdateMainMenuShelve(int32_t n) {
    ZY_HOTFIX_S("CountdownManager.UpdateMainMenuShelve", n);
    CountdownTime* timer = GetTimer(ECountDownType::eCDT_MainMenuShelve);
    if (!timer) return;
    timer->m_RemainTime -= n;
    if (timer->m_RemainTime <= 0) RemoveSync(ECountDownType::eCDT_MainMenuShelve);
    StoreScreens::RefreshIfManager(eER_MainMenuShelve);
}
