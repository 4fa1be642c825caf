#pragma once
// Flow 48, star training (script table "StarTrainingInfo"). Operations 1 to 3
// read the player's offered card and salaries from the table itself, 4 the
// friends' offered cards (field "DataSet"), 5 and 6 add trainings, 7 and 8
// remove them (8: a collected training). Other operations do nothing, silently.
#include <cstdint>

struct lua_State;

enum class EUpdateStarTrainingOP : int32_t {
    eUSTOP_None = 0,
    eUSTOP_LoadPlayerStarTrainingData = 1,
    eUSTOP_UpdatePlayerStarTrainingData = 2,
    eUSTOP_RewardSalary = 3,
    eUSTOP_LoadFriendStarTrainingData = 4,
    eUSTOP_LoadStarTraining = 5,
    eUSTOP_UpdateStarTraining = 6,
    eUSTOP_RemoveStarTraining = 7,
    eUSTOP_RewardStarTraining = 8,
};
const char* ToString(EUpdateStarTrainingOP op);

class UpdateStarTrainingData {
public:
    static void OnUpdateStarTrainingData(lua_State* L);

    // Readers: the player's card from the table itself, the friends' cards, and
    // one training record at the stack top.
    static void UpdatePlayerStarTraining(lua_State* L);
    static void UpdateFriendStarTraining(lua_State* L);
    static void UpdateStarTraining(lua_State* L);
    static void RemoveStarTraining(lua_State* L);
};
