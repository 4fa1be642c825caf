#pragma once
// Registration points of what the dots read in the stage, mission, channel,
// tour concert and new voice stores. Each slot names the operation and who
// fills it; until it is filled a call logs one warning and gives the value
// noted, which reads as nothing to show.
#include <cstdint>
#include <optional>
#include <vector>

#include "client/net/ServiceSlot.h"

class ZyMainMapQueryRow;

// The stage store (stage progress). Filled by the stage store.
struct RedPointStageService {
    // StageDB.GetTargetStages(0, eMM_Daily): the daily stages' rows. Empty: none.
    static inline ServiceSlot<std::vector<const ZyMainMapQueryRow*>()> DailyStages{"StageDB.GetTargetStages"};
    // StageDB.GetCompleteStageData(id) exists and IsComplete. Empty: false.
    static inline ServiceSlot<bool(int32_t stageID)> IsStageComplete{"StageCompleteData.IsComplete"};
};

// The mission store (missions). Filled by the mission store.
struct RedPointMissionService {
    // MissionDB.IsMissonUnlock(id). Empty: false.
    static inline ServiceSlot<bool(int32_t missionID)> IsMissonUnlock{"MissionDB.IsMissonUnlock"};
    // MissionDB.GetDailyMissionProcess(id). Empty: 0.
    static inline ServiceSlot<int32_t(int32_t missionID)> GetDailyMissionProcess{"MissionDB.GetDailyMissionProcess"};
    // MissionDB.IsDailyMissionReward(id). Empty: true (taken).
    static inline ServiceSlot<bool(int32_t missionID)> IsDailyMissionReward{"MissionDB.IsDailyMissionReward"};
    // MissionDB.DailyActivityPoint, WeeklyActivityPoint. Empty: 0.
    static inline ServiceSlot<int32_t()> DailyActivityPoint{"MissionDB.DailyActivityPoint"};
    static inline ServiceSlot<int32_t()> WeeklyActivityPoint{"MissionDB.WeeklyActivityPoint"};
    // MissionDB.CheckDailyActivityReward(id), CheckWeeklyActivityReward(id). Empty: true (taken).
    static inline ServiceSlot<bool(int32_t rewardID)> CheckDailyActivityReward{"MissionDB.CheckDailyActivityReward"};
    static inline ServiceSlot<bool(int32_t rewardID)> CheckWeeklyActivityReward{"MissionDB.CheckWeeklyActivityReward"};
};

// The live channel, tour concert and new voice stores. Filled by those stores.
struct RedPointLiveService {
    // ChannelDB.GetFilmsByType(charType): nothing without a list, else whether
    // some channel of it IsPlaying. Empty: nothing.
    static inline ServiceSlot<std::optional<bool>(int32_t charType)> IsChannelTypePlaying{
        "ChannelDB.GetFilmsByType"};
    // TourConcertDB.GetTourConcertDatas(ConcertKey(id, group)): per stage record
    // m_IsFinish and not m_IsGetReward. Empty: none.
    static inline ServiceSlot<std::vector<bool>(int32_t recommendID, int32_t group)> TourStagesToClaim{
        "TourConcertDB.GetTourConcertDatas"};
    // TourConcertDB.GetDispatchDatas(key): each dispatch's state (EDispatchState). Empty: none.
    static inline ServiceSlot<std::vector<int32_t>(int32_t recommendID, int32_t group)> TourDispatchStates{
        "TourConcertDB.GetDispatchDatas"};
    // TourConcertDB.GetOrNewProtectCard(key): the guard-card slots (creates the
    // empty record). Empty: none.
    static inline ServiceSlot<std::vector<int32_t>(int32_t recommendID, int32_t group)> TourProtectCards{
        "TourConcertDB.GetOrNewProtectCard"};
    // NewVoiceDB.GetNewVoiceDataByRecommendID(id).PlayTimes; nothing without a record. Empty: nothing.
    static inline ServiceSlot<std::optional<int32_t>(int32_t recommendID)> NewVoicePlayTimes{
        "NewVoiceDB.GetNewVoiceDataByRecommendID"};
};
