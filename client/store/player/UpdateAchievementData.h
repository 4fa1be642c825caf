#pragma once
// Flow 30, achievements (script table "AchievementInfo"). Operation 0 reports
// records ("ID", "Number", "IsComplete", "HasGetReward"), 1 removes them all, 2
// removes those of "ID". After every operation, an unknown one too, the stack
// is emptied and the achievement list is refreshed (61) while the screen
// manager exists.
#include <cstdint>

struct lua_State;

enum class EUpdateAchievementOP : int32_t {
    eUAOP_UpdateAchievement = 0,
    eUAOP_RemoveAllAchievement = 1,
    eUAOP_RemoveAchievement = 2,
};
const char* ToString(EUpdateAchievementOP op);

class UpdateAchievementData {
public:
    static void OnUpdateAchievementData(lua_State* L);

    // Readers of one record at the stack top.
    static void GetAchievementInfo(lua_State* L);
    static void GetRemoveAchievement(lua_State* L);
};
