/*
 * Applies an achievement message from the script side to the achievement store, then asks the
 * screens to refresh. OnUpdateAchievementData picks the operation, opens the message table and
 * hands a reader to GetListFields for the operations that carry records. The store is changed
 * first and the refresh comes last, so a screen that redraws finds the new records.
 */
#include "client/store/player/UpdateAchievementData.h"

#include "client/common/EnumText.h"
#include "client/net/LuaHelper.h"
#include "client/store/core/DB.h"
#include "client/store/player/AchievementDB.h"
#include "client/tables/AchievementQueryTable.h"
#include "client/tables/MissingRowLog.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

// Returns null for a value outside the enum, so the result needs a check before it is used as
// text.
const char* ToString(EUpdateAchievementOP op) {
    switch (op) {
        case EUpdateAchievementOP::eUAOP_UpdateAchievement: return "eUAOP_UpdateAchievement";
        case EUpdateAchievementOP::eUAOP_RemoveAllAchievement: return "eUAOP_RemoveAllAchievement";
        case EUpdateAchievementOP::eUAOP_RemoveAchievement: return "eUAOP_RemoveAchievement";
    }
    return nullptr;
}

void UpdateAchievementData::OnUpdateAchievementData(lua_State* L) {
    ZY_HOTFIX_S("UpdateAchievementData.OnUpdateAchievementData", L);
    using O = EUpdateAchievementOP;
    // The cast accepts whatever integer was sent, which is why the switch below needs its default.
    const auto op = static_cast<O>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaHelper::SetTable(L, "AchievementInfo");
    switch (op) {
        case O::eUAOP_UpdateAchievement: LuaHelper::GetListFields(L, &UpdateAchievementData::GetAchievementInfo); break;
        // Needs no record fields, but the table was opened all the same and is popped below.
        case O::eUAOP_RemoveAllAchievement:
            if (DB::IsValid()) DB::Achievement()->RemoveAllAchievement();
            break;
        case O::eUAOP_RemoveAchievement: LuaHelper::GetListFields(L, &UpdateAchievementData::GetRemoveAchievement); break;
        default: engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op))); break;
    }
    // Undoes SetTable. The cases break instead of returning so that each of them reaches this
    // point.
    LuaHelper::PopStack(L);
    LuaHelper::ClearStack();
    if (UIManager::main.get()) UIManager::OnRefresh(ERefresh::eER_AchievementList, nullptr);
}

void UpdateAchievementData::GetAchievementInfo(lua_State* L) {
    ZY_HOTFIX_S("UpdateAchievementData.GetAchievementInfo", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t number = LuaHelper::GetValue<int32_t>(L, "Number");
    const bool complete = LuaHelper::GetValue<bool>(L, "IsComplete");
    const bool reward = LuaHelper::GetValue<bool>(L, "HasGetReward");
    if (!DB::IsValid()) return;
    const AchievementQueryTable* table = QueryDB::Achievement();
    const AchievementQueryRow* row = table ? table->GetDataByID(id) : nullptr;
    if (!row) {
        // Once gates the log line alone; the return below it applies to every record without a
        // table row, which leaves the store untouched.
        if (MissingRowLog::Once("GetAchievementInfo", id))
            engine::Debug::LogError(engine::Format("GetAchievementInfo achievement({0}) query row is null", id));
        return;
    }
    // The flags are stored as 1 or 0: a completed achievement whose reward is not yet taken is
    // passed as 1, 0.
    DB::Achievement()->UpdateAchievement(id, *row, AchievementInfo(id, number, complete ? 1 : 0, reward ? 1 : 0));
}

void UpdateAchievementData::GetRemoveAchievement(lua_State* L) {
    ZY_HOTFIX_S("UpdateAchievementData.GetRemoveAchievement", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (DB::IsValid()) DB::Achievement()->RemoveAchievement(id);
}
