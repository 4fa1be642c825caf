/*
 * Takes quiz results and daily dialogue gifts out of script tables and writes them to their
 * stores. Both entry handlers read the operation from stack position 2, select their table and let
 * GetListFields run a reader on the records; the reader copies the fields into locals and passes
 * them to the store in one call. The UI is refreshed after the whole list, not per record.
 */
#include "client/store/player/UpdatePsychoTestData.h"

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/player/PsychoTestDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

void UpdatePsychoTestData::OnUpdatePsychoTestData(lua_State* L) {
    ZY_HOTFIX_S("UpdatePsychoTestData.OnUpdatePsychoTestData", L);
    const auto op = static_cast<EUpdatePsychoTestOP>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaHelper::SetTable(L, "PsychoTestInfo");
    if (op == EUpdatePsychoTestOP::eURPOP_UpdatePsychoTest) {
        LuaHelper::GetListFields(L, &UpdatePsychoTestData::UpdatePsychoTest);
        if (UIManager::main.get()) UIManager::OnRefresh(ERefresh::eER_CalendarHint, nullptr);
    }
    LuaHelper::PopStack(L);
    LuaHelper::ClearStack();
}

void UpdatePsychoTestData::UpdatePsychoTest(lua_State* L) {
    ZY_HOTFIX_S("UpdatePsychoTestData.UpdatePsychoTest", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t group = LuaHelper::GetValue<int32_t>(L, "Group");
    const int32_t result = LuaHelper::GetValue<int32_t>(L, "Result");
    const bool completed = LuaHelper::GetValue<bool>(L, "IsCompleted");
    // The fields are read before this check, so a record that arrives without a store is read and
    // dropped.
    if (DB::IsValid() && DB::PsychoTest()) DB::PsychoTest()->AddPsychoTest(recommendID, group, result, completed);
}

void UpdateDailyDialogGiftData::OnUpdateDailyDialogGiftData(lua_State* L) {
    ZY_HOTFIX_S("UpdateDailyDialogGiftData.OnUpdateDailyDialogGiftData", L);
    // Kept as a plain number so that the error below can print a value the enum has no name for.
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "DailyDialogGiftInfo");
    if (static_cast<EUpdateDailyDialogGiftOP>(op) != EUpdateDailyDialogGiftOP::eUDDGOP_UpdateDailyDialogGiftData) {
        engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", op));
        return;
    }
    LuaHelper::GetListFields(L, &UpdateDailyDialogGiftData::UpdateDailyDialogGift);
    // Cleared before the refresh, so that whatever the refresh runs does not start with this
    // message's table still selected.
    guard.ClearLuaState();
    UIManager::OnRefresh(ERefresh::eER_DailyDialogGift, nullptr);
}

void UpdateDailyDialogGiftData::UpdateDailyDialogGift(lua_State* L) {
    ZY_HOTFIX_S("UpdateDailyDialogGiftData.UpdateDailyDialogGift", L);
    const int32_t group = LuaHelper::GetValue<int32_t>(L, "Group");
    const int32_t actor = LuaHelper::GetValue<int32_t>(L, "Actor");
    const int32_t stage = LuaHelper::GetValue<int32_t>(L, "Stage");
    const bool hasReward = LuaHelper::GetValue<bool>(L, "HasReward");
    const int32_t resetTime = LuaHelper::GetValue<int32_t>(L, "ResetTime");
    if (DB::IsValid() && DB::DailyDialogGift())
        DB::DailyDialogGift()->UpdateDailyDialogGift(group, actor, stage, hasReward, resetTime);
}
