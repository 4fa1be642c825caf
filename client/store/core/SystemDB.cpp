/*
 * Keeps the server's clock between syncs and works out from it the local date, the daily reset and
 * the time left until it. A sync enters through ResetTime, which stores the new time, checks
 * whether a reset was passed since the previous sync, queues the notice and restarts the
 * countdown. The notice is limited to one per game day because both a sync and the countdown can
 * ask for it. The class also holds the data versions, which are saved through LocalCache.
 */
#include "client/store/core/SystemDB.h"

#include <cmath>
#include <unordered_set>

#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/LocalCache.h"
#include "client/store/core/StoreScreens.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"

namespace {

// Truncation toward zero of a float that may lie outside int's range.
int32_t TruncToInt(float v) {
    if (!(v > -2147483648.0f)) return INT32_MIN;  // also NaN
    // Compared with 2147483648 because a float cannot hold INT32_MAX exactly. Converting a value
    // outside the range would be undefined behaviour, hence the two limits before the cast.
    if (!(v < 2147483648.0f)) return INT32_MAX;
    return static_cast<int32_t>(v);
}

// Adds as unsigned, where overflow is defined to wrap; signed overflow is not.
int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

int32_t SystemDB::CurrentServerTime() const {
    ZY_HOTFIX_R("SystemDB.CurrentServerTime");
    return WrapAdd(m_SyncServerTime, ElapsedTime());
}

int32_t SystemDB::ElapsedTime() const {
    ZY_HOTFIX_R("SystemDB.ElapsedTime");
    const float now = engine::Time::realtimeSinceStartup();
    return TruncToInt(now - m_ClientSyncTime);
}

// The order matters. The old time must be kept before it is overwritten, as CheckCrossDay measures
// from it. The elapsed time must restart with the new value: after a sync at 1000 and another at
// 1060, the clock would otherwise read 1120.
void SystemDB::SetSyncServerTime(int32_t timeFromServer) {
    ZY_HOTFIX("SystemDB.SetSyncServerTime", timeFromServer);
    m_LastSyncServerTime = m_SyncServerTime;
    m_SyncServerTime = timeFromServer;
    ResetElapsedTime();
}

void SystemDB::ResetElapsedTime() {
    ZY_HOTFIX("SystemDB.ResetElapsedTime");
    m_ClientSyncTime = engine::Time::realtimeSinceStartup();
}

engine::DateTime SystemDB::CurrentServerDateTime() const {
    ZY_HOTFIX_R("SystemDB.CurrentServerDateTime");
    return ConvertUnixTimeStamp(CurrentServerTime());
}

engine::DateTime SystemDB::ConvertUnixTimeStamp(int32_t unixTimeStamp) {
    ZY_HOTFIX_SR("SystemDB.ConvertUnixTimeStamp", unixTimeStamp);
    return engine::LocalTime::FromUnix(unixTimeStamp);
}

// Tells whether a reset moment has passed since the previous sync. If that was at 04:00 and the
// reset is at 05:00, toReset is 3600, and an elapsed time of 3600 or more gives true. A previous
// time of 0 means there is nothing to compare with.
bool SystemDB::CheckCrossDay(int32_t baseHour, int32_t baseMin, int32_t baseSec) const {
    ZY_HOTFIX_R("SystemDB.CheckCrossDay", baseHour, baseMin, baseSec);
    if (m_LastSyncServerTime == 0) return false;
    const engine::DateTime previous = ConvertUnixTimeStamp(m_LastSyncServerTime);
    const engine::DateTime next = GetNextDayTime(previous, baseHour, baseMin, baseSec);
    const int64_t toReset = next.ToEpochSeconds() - previous.ToEpochSeconds();
    const int64_t elapsed = int64_t{CurrentServerTime()} - m_LastSyncServerTime;
    return elapsed >= toReset;
}

engine::DateTime SystemDB::GetNextDayTime(const engine::DateTime& nowTime, int32_t baseHour, int32_t baseMin,
                                          int32_t baseSec) {
    ZY_HOTFIX_SR("SystemDB.GetNextDayTime", baseHour, baseMin, baseSec);
    // The exact second counts as past, so the result lies strictly after nowTime: for 5:00:00, a
    // clock at 04:59:59 gets the same day and one at 05:00:00 the next.
    const bool past = nowTime.hour > baseHour || (nowTime.hour == baseHour && nowTime.minute > baseMin) ||
                      (nowTime.hour == baseHour && nowTime.minute == baseMin && nowTime.second >= baseSec);
    engine::DateTime day = nowTime.Date();
    if (past) day = day.AddSeconds(86400);
    // Wall-clock arithmetic of the local calendar: the date at h:m:s, 0 ms.
    return engine::DateTime::FromEpochSeconds(day.Date().ToEpochSeconds() + int64_t{baseHour} * 3600 +
                                              int64_t{baseMin} * 60 + baseSec);
}

double SystemDB::NextDayRemainSec(int32_t baseHour, int32_t baseMin, int32_t baseSec) const {
    ZY_HOTFIX_R("SystemDB.NextDayRemainSec", baseHour, baseMin, baseSec);
    const engine::DateTime now = CurrentServerDateTime();
    const engine::DateTime next = GetNextDayTime(now, baseHour, baseMin, baseSec);
    // The calendar difference is in whole seconds, so the part of the current second already gone
    // is taken off: 04:59:59.250 leaves 1 - 0.25 = 0.75 seconds.
    return static_cast<double>(next.ToEpochSeconds() - now.ToEpochSeconds()) - now.millisecond / 1000.0;
}

std::string SystemDB::GetCurrentTimeString() const {
    ZY_HOTFIX_R("SystemDB.GetCurrentTimeString");
    const engine::DateTime t = CurrentServerDateTime();
    // All parts after the year are padded to two digits, so 7 March 2024, 09:05:01 becomes
    // 20240307090501.
    return engine::Format("{0}{1:D2}{2:D2}{3:D2}{4:D2}{5:D2}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

// Shifting the time back by the reset offset makes the day number change at the daily reset
// instead of at midnight.
int64_t SystemDB::GameDay(int64_t unixSeconds) {
    ZY_HOTFIX_SR("SystemDB.GameDay", unixSeconds);
    const engine::DateTime shifted = engine::LocalTime::FromUnix(unixSeconds - DAILY_RESET_SECONDS);
    const int64_t midnight = shifted.Date().ToEpochSeconds();
    // Rounds down for times before 1970 too. Plain division would turn -1 into 0, the same day as
    // 0; this gives -1.
    return midnight >= 0 ? midnight / 86400 : -((-midnight + 86399) / 86400);
}

void SystemDB::ResetTime(int32_t serverTime, int32_t serverStartTime, int32_t serverSecondOfDay,
                         int32_t serverDayOfWeek) {
    ZY_HOTFIX("SystemDB.ResetTime", serverTime, serverStartTime, serverSecondOfDay, serverDayOfWeek);
    SetSyncServerTime(serverTime);
    m_ServerStartTime = serverStartTime;
    m_ServerSecondOfDay = serverSecondOfDay;
    m_ServerDayOfWeek = serverDayOfWeek;
    // Must follow SetSyncServerTime, since both the check and the countdown below read the new
    // clock.
    if (CheckCrossDay(5, 0, 0)) QueueCrossDayNotice();
    CountdownManager::Sync(ZyType::ECountDownType::eCDT_CrossDay, NextDayRemainSec(5, 0, 0), nullptr);
}

bool SystemDB::QueueCrossDayNotice() {
    ZY_HOTFIX_SR("SystemDB.QueueCrossDayNotice");
    // Without a root there is no clock to tell the day by: only the countdown
    // gets here then, once a day.
    if (DB::IsValid()) {
        SystemDB* system = DB::System();
        const int64_t day = GameDay(system->CurrentServerTime());
        // Both callers may report the same reset; the second finds the day already noted and adds
        // no message.
        if (day == system->m_CrossDayNoticeDay) return false;
        system->m_CrossDayNoticeDay = day;
    }
    StoreScreens::AddCrossDayMessage();
    return true;
}

int32_t SystemDB::GetDataVersion(ZyType::EDataSyncType type) const {
    ZY_HOTFIX_R("SystemDB.GetDataVersion", type);
    const int32_t* v = DataVersionDict.Find(type);
    // A kind with no recorded version reads as 0.
    return v ? *v : 0;
}

void SystemDB::UpdateDataVersion(ZyType::EDataSyncType type, int32_t timeVersion) {
    ZY_HOTFIX("SystemDB.UpdateDataVersion", type, timeVersion);
    DataVersionDict.Set(type, timeVersion);
    LocalCache::SaveCache(type);
}

// Stores a batch with one save per kind instead of one per record. For kinds A, B, A, C, where
// only A has a cache file, saved is 3: A, B and A are set, A is saved once, then C is set.
void SystemDB::UpdateDataVersions(const std::vector<std::pair<ZyType::EDataSyncType, int32_t>>& versions) {
    ZY_HOTFIX("SystemDB.UpdateDataVersions", versions.size());
    // The version file ends as the last record with a cache file of its own left it:
    // versions of kinds without one that come after it stay in memory, as before.
    size_t saved = 0;
    for (size_t i = 0; i < versions.size(); ++i)
        if (LocalCache::FileName(versions[i].first)) saved = i + 1;
    std::vector<ZyType::EDataSyncType> kinds;
    std::unordered_set<ZyType::EDataSyncType> named;
    for (size_t i = 0; i < saved; ++i) {
        const auto& [type, timeVersion] = versions[i];
        DataVersionDict.Set(type, timeVersion);
        if (LocalCache::FileName(type) && named.insert(type).second) kinds.push_back(type);
    }
    // Saving waits until the versions up to the last cached record are set, and the rest are set
    // afterwards so that they do not reach the file.
    for (ZyType::EDataSyncType type : kinds) LocalCache::SaveCache(type);
    for (size_t i = saved; i < versions.size(); ++i) DataVersionDict.Set(versions[i].first, versions[i].second);
}
