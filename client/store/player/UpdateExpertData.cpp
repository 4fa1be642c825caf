/*
 * Carries the expert messages from the script side into the card store. The handler takes the
 * operation from stack index 2, holds the ExpertInfo table through a guard, and either gathers the
 * expert records into one batch for the store or passes on the list of team ids. Only the expert
 * batch is followed by refreshes; the team update raises none here.
 */
#include "client/store/player/UpdateExpertData.h"

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/PlayerFlows.h"
#include "engine/core/HotPatch.h"

using ZyNetwork::EUpdateExpertDataOP;

void UpdateExpertData::OnUpdateExpertData(lua_State* L) {
    ZY_HOTFIX_S("UpdateExpertData.OnUpdateExpertData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "ExpertInfo");
    switch (static_cast<EUpdateExpertDataOP>(op)) {
        case EUpdateExpertDataOP::eUEOP_UpdateExpert: {
            // Read whole, then the experts' totals once: a total per record walked every expert.
            Experts experts;
            LuaHelper::GetListFields(L, &UpdateExpertData::GetExpert, experts);
            if (DB::IsValid()) DB::Card()->UpdateExperts(experts);
            // The table is let go before the refreshes, so whatever they trigger does not start on
            // top of this handler's script stack.
            guard.ClearLuaState();
            PlayerFlows::Refresh(ERefresh::eER_CardRefresh);
            PlayerFlows::Refresh(ERefresh::eER_Expert);
            break;
        }
        case EUpdateExpertDataOP::eUEOP_UpdateExpertTeam: UpdateExpertTeam(L); break;
        default: break;
    }
}

void UpdateExpertData::GetExpert(lua_State* L, Experts& experts) {
    ZY_HOTFIX_S("UpdateExpertData.GetExpert", L, &experts);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int16_t level = LuaHelper::GetValue<int16_t>(L, "Level");
    experts.emplace_back(id, level);
}

void UpdateExpertData::UpdateExpertTeam(lua_State* L) {
    ZY_HOTFIX_S("UpdateExpertData.UpdateExpertTeam", L);
    std::vector<int32_t> team = LuaHelper::GetContainer<std::vector<int32_t>>(L, "ExpertTeam", &UpdateExpertData::GetExpertTeam);
    if (!DB::IsValid()) return;
    DB::Card()->UpdateExpertTeam(std::move(team));
}

void UpdateExpertData::GetExpertTeam(lua_State* L, std::vector<int32_t>& team) {
    ZY_HOTFIX_S("UpdateExpertData.GetExpertTeam", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    // Skipped records close up: ids 5, 0, 7 give the team {5, 7}, so a position in the vector is
    // not the record number.
    if (id != 0) team.push_back(id);
}
