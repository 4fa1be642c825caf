#pragma once
// Flow 31, missions (script table "MissionInfo", held by a table guard): the
// activity points, progress, rewards taken, weekly reward records and their
// removals; the notify ops (9 to 13) act as their plain twins; op 14 shows one
// toast per reward gained and raises no refresh. Other ops are logged.
#include <cstdint>

struct lua_State;

enum class EUpdateMissionOP : int32_t {
    eUMOP_UpdateMissionData = 0,
    eUMOP_UpdateMission = 1,
    eUMOP_UpdateMissionReward = 2,
    eUMOP_UpdateMissionActivityReward = 3,
    eUMOP_UpdateMissionRewardRecord = 4,
    eUMOP_RemoveMission = 5,
    eUMOP_RemoveMissionReward = 6,
    eUMOP_RemoveMissionActivityReward = 7,
    eUMOP_ResetMissionRewardRecord = 8,
    eUMOP_NotifyMissionData = 9,
    eUMOP_NotifyMission = 10,
    eUMOP_NotifyMissionReward = 11,
    eUMOP_NotifyMissionActivityReward = 12,
    eUMOP_NotifyMissionRewardRecord = 13,
    eUMOP_NotifyMissionShowReward = 14,
};
const char* ToString(EUpdateMissionOP op);

// The kind of a reward notice.
enum class EMissionShowRewardType : int32_t {
    eMSRT_None = 0,
    eMSRT_DailyActivity = 1,
    eMSRT_WeeklyActivity = 2,
    eMSRT_Gold = 3,
    eMSRT_Exp = 4,
    eMSRT_Item = 5,
    eMSRT_Line = 6,
    eMSRT_FB = 7,
    eMSRT_News = 8,
};

class UpdateMissionData {
public:
    static void OnUpdateMissionData(lua_State* L);

    static void GetMissionData(lua_State* L);
    static void GetMissionInfo(lua_State* L);
    static void GetMissionReward(lua_State* L);
    static void GetMissionActivityReward(lua_State* L);
    static void GetMissionRewardRecord(lua_State* L);
    static void GetMissionShowReward(lua_State* L);
    // One reward toast; nothing for an empty text.
    static void ShowRewardMessage(EMissionShowRewardType type, int32_t key, int32_t value);
};
