/*
 * Schedules the player's local notifications and hands them to the SDK. Init wipes the pending
 * ones and schedules every kind; the static entry points later redo a single kind on the existing
 * singleton. Each kind works out its own id, day and time, and all of them end in Add, which looks
 * up the texts and formats the strings the SDK call takes. The scheduling methods do nothing while
 * notifications are off, and the greeting ids last chosen are kept in a member so that they can be
 * cleared before new ones are drawn.
 */
#include "client/store/core/Pusher.h"

#include "client/net/sdk/QmSDKCall.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/StoreServices.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/PushQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/DateTime.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/text/Format.h"

namespace {
// The time one missing key adds to the wait: 10 missing keys make 3600 seconds.
constexpr int32_t kSecondsPerMissingKey = 360;
}

void Pusher::OnInitialize() {
    ZY_HOTFIX("Pusher.OnInitialize");
    // Only an object without a parent is marked here; one placed under a parent is left as it is.
    if (gameObject() && !gameObject()->parent()) engine::DontDestroyOnLoad(gameObject());
}

void Pusher::Init() {
    ZY_HOTFIX("Pusher.Init");
    // Clearing everything also removes greetings scheduled by an earlier run, whose random ids are
    // no longer known because m_GreetingPushArg starts at zero.
    API_LocalPushClearAll();
    // Must come before the four calls below, since each returns at once while notifications are
    // off.
    if (!API_IsPushEnable()) API_EnablePush();
    PushFreeEnergy(EPushContentType::ePCT_1_GetFreeEnergy1);
    PushFreeEnergy(EPushContentType::ePCT_2_GetFreeEnergy2);
    PushKeyFull();
    PushActorGreeting();
}

void Pusher::Texts(int32_t pushID, std::string& title, std::string& content) {
    ZY_HOTFIX_S("Pusher.Texts", pushID);
    const PushQueryTable* table = QueryDB::Push();
    // A table row wins whenever there is one; the built-in texts serve for a missing table as well
    // as a missing row.
    if (const PushQueryRow* row = table ? table->GetDataByID(pushID) : nullptr) {
        title = row->m_Title;
        content = row->m_Content;
        return;
    }
    // In the fallback any id other than 1, 2 and 3 is taken for a greeting.
    title = "通知";
    if (pushID == 1 || pushID == 2)
        content = "領取免費體力";
    else if (pushID == 3)
        content = "體力滿";
    else
        content = "男角問候";
}

// Only the local calendar day is taken from unixSeconds; the time of day comes from hour and
// minute. A moment on 5 March 2024 with 8 and 0 gives "20240305", "08" and "00".
void Pusher::Add(int32_t pushID, int64_t unixSeconds, int32_t hour, int32_t minute, bool daily) {
    ZY_HOTFIX_S("Pusher.Add", pushID, unixSeconds, hour, minute, daily);
    const engine::DateTime day = engine::LocalTime::FromUnix(unixSeconds);
    std::string title, content;
    Texts(pushID, title, content);
    API_LocalPushAdd(pushID, title, content, engine::Format("{0:D4}{1:D2}{2:D2}", day.year, day.month, day.day),
                     engine::Format("{0:D2}", hour), engine::Format("{0:D2}", minute), daily);
}

void Pusher::PushFreeEnergy(EPushContentType type) {
    ZY_HOTFIX("Pusher.PushFreeEnergy", type);
    if (!API_IsPushEnable()) return;
    EParamIndex index;
    if (type == EPushContentType::ePCT_1_GetFreeEnergy1)
        index = EParamIndex::e803_DailyEnergyTime1;
    else if (type == EPushContentType::ePCT_2_GetFreeEnergy2)
        index = EParamIndex::e804_DailyEnergyTime2;
    else
        return;
    // Stays 0 without a parameter table, which schedules the reminder for 00:00.
    int32_t value = 0;
    if (const ParameterQueryTable* param = QueryDB::Param()) param->GetIntValue(index, value);
    // The parameter holds hour and minute as one decimal number: 1230 gives hour 12 and minute
    // 1230 - 1200 = 30.
    const int32_t hour = value / 100;
    const int32_t minute = value - hour * 100;
    // Today's date even when that time has passed: the service repeats it daily.
    Add(static_cast<int32_t>(type), engine::LocalTime::NowUnix(), hour, minute, true);
}

void Pusher::PushKeyFull() {
    ZY_HOTFIX("Pusher.PushKeyFull");
    if (!API_IsPushEnable()) return;
    constexpr auto kMainKey = ZyType::ECountDownType::eCDT_MainKey;
    if (CharDataService::IsKeyFull.Call(true, kMainKey)) {
        // With the keys already full a notice scheduled earlier would be wrong, so it is
        // withdrawn.
        API_LocalPushClear(static_cast<int32_t>(EPushContentType::ePCT_3_MainKeyFull));
        return;
    }
    const int32_t missing = CharDataService::GetRemainKey.Call(0, kMainKey);
    // Widened to 64 bits before multiplying. Add passes on no seconds, so the extra 60 keep the
    // notice from coming early: keys full at 10:00:30 give 10:01:30, sent as 10:01 and not 10:00.
    const int64_t at = engine::LocalTime::NowUnix() + int64_t{missing} * kSecondsPerMissingKey + 60;
    // Hour and minute come from the same moment as the date, so a wait that runs past midnight
    // lands on the next day.
    const engine::DateTime moment = engine::LocalTime::FromUnix(at);
    Add(static_cast<int32_t>(EPushContentType::ePCT_3_MainKeyFull), at, moment.hour, moment.minute, false);
}

void Pusher::PushActorGreeting() {
    ZY_HOTFIX("Pusher.PushActorGreeting");
    if (!API_IsPushEnable()) return;
    m_WayType = StageDBService::WayType.Call(0);
    // The new ids are random and would rarely match the old ones, so without this the old
    // greetings would go on beside the new. Route 0 leaves them in place.
    if (m_WayType != 0) {
        // The ids are still those of the previous call here; 0 means none was scheduled yet.
        for (int32_t id : {m_GreetingPushArg.GoodMorning, m_GreetingPushArg.GoodAfternoon, m_GreetingPushArg.GoodNight})
            if (id != 0) API_LocalPushClear(id);
    }
    // A route without greetings ends here with the old ids unchanged; clearing them once more on a
    // later call changes nothing.
    if (!GetGreetingPush(m_WayType, m_GreetingPushArg)) return;
    SetGreetingPush(m_GreetingPushArg.GoodMorning, 8, 0);
    SetGreetingPush(m_GreetingPushArg.GoodAfternoon, 12, 30);
    SetGreetingPush(m_GreetingPushArg.GoodNight, 19, 0);
}

bool Pusher::GetGreetingPush(int32_t wayType, GreetingPushArg& arg) {
    ZY_HOTFIX_R("Pusher.GetGreetingPush", wayType);
    if (wayType != 1 && wayType != 3 && wayType != 4) return false;
    // Each route owns a block of a hundred ids, ten for each time of day: route 3 draws from 301
    // to 310, 311 to 320 and 321 to 330.
    const int32_t base = wayType * 100;
    arg.GoodMorning = RandomGet(base + 1, base + 10);
    arg.GoodAfternoon = RandomGet(base + 11, base + 20);
    arg.GoodNight = RandomGet(base + 21, base + 30);
    return true;
}

void Pusher::SetGreetingPush(int32_t pushID, int32_t hour, int32_t minute) {
    ZY_HOTFIX("Pusher.SetGreetingPush", pushID, hour, minute);
    const int64_t nowUnix = engine::LocalTime::NowUnix();
    const engine::DateTime now = engine::LocalTime::FromUnix(nowUnix);
    // The exact minute counts as passed: at 12:30 the 12:30 greeting starts tomorrow, at 12:29
    // today.
    const bool passed = hour < now.hour || (hour == now.hour && now.minute >= minute);
    Add(pushID, passed ? nowUnix + 86400 : nowUnix, hour, minute, true);
}

int32_t Pusher::RandomGet(int32_t first, int32_t last) {
    ZY_HOTFIX_R("Pusher.RandomGet", first, last);
    // The upper bound of Range is exclusive, hence the added 1.
    return engine::Random::Range(first, last + 1);
}

void Pusher::FreeEnergy(EPushContentType type) {
    ZY_HOTFIX_S("Pusher.FreeEnergy", type);
    // Does not create the singleton; a call made before it exists is dropped, and Init schedules
    // every kind anyway.
    if (IsValid()) instance()->PushFreeEnergy(type);
}

void Pusher::UpdateKeyFull() {
    ZY_HOTFIX_S("Pusher.UpdateKeyFull");
    if (IsValid()) instance()->PushKeyFull();
}

void Pusher::UpdateActorGreeting() {
    ZY_HOTFIX_S("Pusher.UpdateActorGreeting");
    if (IsValid()) instance()->PushActorGreeting();
}

void Pusher::API_LocalPushAdd(int32_t pushID, const std::string& title, const std::string& content,
                              const std::string& date, const std::string& hour, const std::string& minute, bool daily) {
    ZY_HOTFIX_S("Pusher.API_LocalPushAdd", pushID, title, content, date, hour, minute, daily);
    QmSDKCall::API_LocalPushAdd(pushID, title, content, date, hour, minute, daily);
}

void Pusher::API_LocalPushClear(int32_t pushID) {
    ZY_HOTFIX_S("Pusher.API_LocalPushClear", pushID);
    QmSDKCall::API_LocalPushClear(pushID);
}

void Pusher::API_LocalPushClearAll() {
    ZY_HOTFIX_S("Pusher.API_LocalPushClearAll");
    QmSDKCall::API_LocalPushClearAll();
}

bool Pusher::API_IsPushEnable() {
    ZY_HOTFIX_SR("Pusher.API_IsPushEnable");
    return QmSDKCall::API_IsPushEnable();
}

void Pusher::API_EnablePush() {
    ZY_HOTFIX_S("Pusher.API_EnablePush");
    QmSDKCall::API_EnablePush();
}
