#pragma once
// The server clock, the 05:00 game day and the data version of each kind of
// cached server table (reached as DB::System()).
//
// The clock: the reset-time flow stores the server's Unix seconds S with the
// real time since start-up C (single precision); later the server time is
// S + trunc(R - C), R the real time then, the difference in single precision.
// Real time keeps running while the application is paused, so the clock stays
// right across pauses. Calendar times are local times of the device's zone
// (engine::LocalTime, a setting).
//
// The game day of a moment is the local date of that moment minus 5 hours:
// 04:59 still belongs to the previous day, 05:00 starts a new one.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/OrderedMap.h"

namespace ZyType {
// The kinds of cached server tables.
enum class EDataSyncType : int32_t {
    eDST_Begin = 0,
    eDST_IAP = 0,
    eDST_Shelves = 1,
    eDST_Gacha = 2,
    eDST_SellRecord = 3,
    eDST_Store = 4,
    eDST_RechargeReward = 5,
    eDST_LuckyTree = 6,
    eDST_Bookmark = 7,
    eDST_Step = 8,
    eDST_RewardBuff = 9,
    eDST_Fund = 10,
    eDST_Pass = 11,
    eDST_Exchange = 12,
    eDST_RecommendActivity = 13,
    eDST_OnlineReward = 14,
    eDST_PuzzleGacha = 15,
    eDST_DailyDraw = 16,
    eDST_End = 17,
};
}  // namespace ZyType

class SystemDB {
public:
    static constexpr int32_t DAILY_RESET_SECONDS = 5 * 3600;  // the game day starts at 05:00

    // Time version of each cached table kind, in the order the kinds arrived.
    engine::OrderedMap<ZyType::EDataSyncType, int32_t> DataVersionDict;

    // --- clock ---
    int32_t CurrentServerTime() const;
    // Whole seconds of real time since the last sync, truncated toward zero.
    int32_t ElapsedTime() const;
    void SetSyncServerTime(int32_t timeFromServer);
    void ResetElapsedTime();
    engine::DateTime CurrentServerDateTime() const;
    static engine::DateTime ConvertUnixTimeStamp(int32_t unixTimeStamp);

    int32_t ServerStartTime() const { return m_ServerStartTime; }
    void SetServerStartTime(int32_t v) { m_ServerStartTime = v; }
    int32_t ServerSecondOfDay() const { return m_ServerSecondOfDay; }
    void SetServerSecondOfDay(int32_t v) { m_ServerSecondOfDay = v; }
    int32_t ServerDayOfWeek() const { return m_ServerDayOfWeek; }
    void SetServerDayOfWeek(int32_t v) { m_ServerDayOfWeek = v; }

    // Whether the reset moment baseHour:baseMin:baseSec fell between the
    // previous sync and now; false until there have been two syncs.
    bool CheckCrossDay(int32_t baseHour, int32_t baseMin, int32_t baseSec) const;
    // The reset moment of nowTime's day while nowTime is still before it,
    // else the next day's. nowTime's own second counts as past; milliseconds
    // are ignored.
    static engine::DateTime GetNextDayTime(const engine::DateTime& nowTime, int32_t baseHour, int32_t baseMin,
                                           int32_t baseSec);
    // Seconds from the current server time to the next reset moment (1 to 86400).
    double NextDayRemainSec(int32_t baseHour, int32_t baseMin, int32_t baseSec) const;
    // "yyyyMMddHHmmss" of the current server time.
    std::string GetCurrentTimeString() const;

    // The game day of a Unix time: the local date of (t - 5 h), as days since 1970-01-01.
    static int64_t GameDay(int64_t unixSeconds);

    // The whole reset-time message (server time, start time, second of the day,
    // day of the week): stores it, queues the cross-day notice when 05:00 fell
    // since the previous sync, and re-arms the cross-day countdown.
    void ResetTime(int32_t serverTime, int32_t serverStartTime, int32_t serverSecondOfDay, int32_t serverDayOfWeek);
    // Queues the cross-day notice unless the current stores queued one already
    // for the game day of their server time (the reset-time flow and the
    // cross-day countdown both see the day change). True when queued. Fresh
    // stores need two syncs to see a day change, so they start with no day.
    static bool QueueCrossDayNotice();

    // --- data versions ---
    int32_t GetDataVersion(ZyType::EDataSyncType type) const;
    // Sets the kind's version and saves the kind's cache file.
    void UpdateDataVersion(ZyType::EDataSyncType type, int32_t timeVersion);
    // A message's versions: each replaces its kind's, and each kind named saves its
    // cache file once, in the order first named; the files end as a save per record leaves them.
    void UpdateDataVersions(const std::vector<std::pair<ZyType::EDataSyncType, int32_t>>& versions);

    float m_ClientSyncTime = 0;
    int32_t m_SyncServerTime = 0;
    int32_t m_LastSyncServerTime = 0;
    int32_t m_ServerStartTime = 0;
    int32_t m_ServerSecondOfDay = 0;
    int32_t m_ServerDayOfWeek = 0;

    // The game day of the last cross-day notice these stores queued.
    int64_t m_CrossDayNoticeDay = INT64_MIN;
};
