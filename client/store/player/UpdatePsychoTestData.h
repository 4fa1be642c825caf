#pragma once
// Flow 51, quiz results (script table "PsychoTestInfo": "RecommendID", "Group",
// "Result", "IsCompleted"), and flow 68, the daily dialogue gifts (script table
// "DailyDialogGiftInfo": "Group", "Actor", "Stage", "HasReward", "ResetTime").
#include <cstdint>

struct lua_State;

enum class EUpdatePsychoTestOP : int32_t {
    eURPOP_None = 0,
    eURPOP_UpdatePsychoTest = 1,
};

enum class EUpdateDailyDialogGiftOP : int32_t {
    eUDDGOP_UpdateDailyDialogGiftData = 0,
};

class UpdatePsychoTestData {
public:
    static void OnUpdatePsychoTestData(lua_State* L);
    static void UpdatePsychoTest(lua_State* L);
};

class UpdateDailyDialogGiftData {
public:
    static void OnUpdateDailyDialogGiftData(lua_State* L);
    static void UpdateDailyDialogGift(lua_State* L);
};
