/*
 * Applies star training messages to their store: the player's own offered card, the cards friends
 * offer, and the running trainings. The handler reads the operation, selects the table and hands
 * it to one of four readers, two of which run per record of a list. The script stack is cleaned up
 * before any UI refresh, so everything the screens need must already be in the store by then.
 */
#include "client/store/player/UpdateStarTrainingData.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "client/net/LuaHelper.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/StarTrainingDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"

// Gives null for a number outside the enum, so check the result before using it as a string.
const char* ToString(EUpdateStarTrainingOP op) {
    using O = EUpdateStarTrainingOP;
    switch (op) {
        case O::eUSTOP_None: return "eUSTOP_None";
        case O::eUSTOP_LoadPlayerStarTrainingData: return "eUSTOP_LoadPlayerStarTrainingData";
        case O::eUSTOP_UpdatePlayerStarTrainingData: return "eUSTOP_UpdatePlayerStarTrainingData";
        case O::eUSTOP_RewardSalary: return "eUSTOP_RewardSalary";
        case O::eUSTOP_LoadFriendStarTrainingData: return "eUSTOP_LoadFriendStarTrainingData";
        case O::eUSTOP_LoadStarTraining: return "eUSTOP_LoadStarTraining";
        case O::eUSTOP_UpdateStarTraining: return "eUSTOP_UpdateStarTraining";
        case O::eUSTOP_RemoveStarTraining: return "eUSTOP_RemoveStarTraining";
        case O::eUSTOP_RewardStarTraining: return "eUSTOP_RewardStarTraining";
    }
    return nullptr;
}

void UpdateStarTrainingData::OnUpdateStarTrainingData(lua_State* L) {
    ZY_HOTFIX_S("UpdateStarTrainingData.OnUpdateStarTrainingData", L);
    using O = EUpdateStarTrainingOP;
    const auto op = static_cast<O>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaHelper::SetTable(L, "StarTrainingInfo");
    switch (op) {
        case O::eUSTOP_LoadPlayerStarTrainingData:
        case O::eUSTOP_UpdatePlayerStarTrainingData:
        case O::eUSTOP_RewardSalary: UpdatePlayerStarTraining(L); break;
        case O::eUSTOP_LoadFriendStarTrainingData: UpdateFriendStarTraining(L); break;
        case O::eUSTOP_LoadStarTraining:
        case O::eUSTOP_UpdateStarTraining:
            LuaHelper::GetListFields(L, &UpdateStarTrainingData::UpdateStarTraining);
            // Called once after the list rather than in the reader, so the store is brought up to
            // date with all of the message's trainings in place.
            if (DB::IsValid()) DB::StarTraining()->UpdateStarTrainingData();
            break;
        case O::eUSTOP_RemoveStarTraining:
        case O::eUSTOP_RewardStarTraining:
            // Collecting and removing are the same to the store: the training goes away. They
            // differ only in the extra refresh at the end of this method.
            LuaHelper::GetListFields(L, &UpdateStarTrainingData::RemoveStarTraining);
            if (DB::IsValid()) DB::StarTraining()->UpdateStarTrainingData();
            break;
        default: break;  // 0 and unknown operations: nothing
    }
    LuaHelper::PopStack(L);
    LuaHelper::ClearStack();
    // The enum keeps the raw number, so the range test also catches values it has no name for: 0
    // and 9 return here, 1 and 8 go on. The bounds must grow with the enum, or a new operation
    // would change the store without a refresh.
    const auto code = static_cast<int32_t>(op);
    if (code < 1 || code > 8 || !UIManager::main.get()) return;
    UIManager::OnRefresh(ERefresh::eER_Menu_Hint, nullptr);
    UIManager::OnRefresh(ERefresh::eER_StarTraining, nullptr);
    if (op == O::eUSTOP_RewardStarTraining) UIManager::OnRefresh(ERefresh::eER_RewardStarTraining, nullptr);
}

// The fields sit directly in the message table, so this runs once without a list. Loading,
// updating and collecting the salary all send the same fields and end in the same store call.
void UpdateStarTrainingData::UpdatePlayerStarTraining(lua_State* L) {
    ZY_HOTFIX_S("UpdateStarTrainingData.UpdatePlayerStarTraining", L);
    const int32_t cardID = LuaHelper::GetValue<int32_t>(L, "CardID");
    const int32_t salary = LuaHelper::GetValue<int32_t>(L, "Salary");
    const int32_t receivedSalary = LuaHelper::GetValue<int32_t>(L, "ReceivedSalary");
    (void)LuaHelper::GetValue<int32_t>(L, "SalaryResetTime");  // sent, not used
    if (DB::IsValid()) DB::StarTraining()->SetPlayerStarTrainingData(cardID, salary, receivedSalary);
}

void UpdateStarTrainingData::UpdateFriendStarTraining(lua_State* L) {
    ZY_HOTFIX_S("UpdateStarTrainingData.UpdateFriendStarTraining", L);
    // The map is built completely before the store sees it. If friend 12 appears twice, the second
    // TryAdd fails and the exception leaves this method before the store call, so the cards held
    // so far stay as they were.
    auto cards = LuaHelper::GetContainer<StarTrainingDB::CardMap>(
        L, "DataSet", [](lua_State* S, StarTrainingDB::CardMap& out) {
            const int32_t friendID = LuaHelper::GetValue<int32_t>(S, "FriendID");
            const int32_t cardID = LuaHelper::GetValue<int32_t>(S, "CardID");
            const int32_t lv = LuaHelper::GetValue<int32_t>(S, "Lv");
            const int32_t star = LuaHelper::GetValue<int32_t>(S, "Star");
            const bool isEvolve = LuaHelper::GetValue<bool>(S, "IsEvolve");
            // A friend named twice fails the whole message (the dispatcher logs it).
            if (!out.TryAdd(friendID, std::make_shared<CardData>(cardID, lv, star, isEvolve)))
                throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                            std::to_string(friendID));
        });
    // Ownership of the finished map passes to the store; the local one must not be used after
    // this.
    if (DB::IsValid()) DB::StarTraining()->SetFriendStarTrainingData(std::move(cards));
}

void UpdateStarTrainingData::UpdateStarTraining(lua_State* L) {
    ZY_HOTFIX_S("UpdateStarTrainingData.UpdateStarTraining", L);
    const int32_t friendID = LuaHelper::GetValue<int32_t>(L, "FriendID");
    // Not const, because the string is moved into the new record below.
    std::string name = LuaHelper::GetName(L, "Name");
    const int32_t cardID = LuaHelper::GetValue<int32_t>(L, "CardID");
    const int32_t lv = LuaHelper::GetValue<int32_t>(L, "Lv");
    const int32_t star = LuaHelper::GetValue<int32_t>(L, "Star");
    const bool isEvolve = LuaHelper::GetValue<bool>(L, "IsEvolve");
    const int32_t trainingTime = LuaHelper::GetValue<int32_t>(L, "TrainingTime");
    const int32_t endTime = LuaHelper::GetValue<int32_t>(L, "EndTime");
    // Checked only after all fields are read; without a store no training object is created.
    if (!DB::IsValid()) return;
    DB::StarTraining()->SetStarTrainingData(std::make_shared<BaseStarTrainingData>(
        friendID, std::move(name), cardID, lv, star, isEvolve, trainingTime, endTime));
}

// The friend id alone picks the training to remove, so the other fields of a training are not
// needed in these records.
void UpdateStarTrainingData::RemoveStarTraining(lua_State* L) {
    ZY_HOTFIX_S("UpdateStarTrainingData.RemoveStarTraining", L);
    const int32_t friendID = LuaHelper::GetValue<int32_t>(L, "FriendID");
    if (DB::IsValid()) DB::StarTraining()->RemoveStarTrainingData(friendID);
}
