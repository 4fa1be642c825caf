/*
 * Applies script messages about reward buffs to two stores: the buffs granted per event group go
 * to the buff store, the buff definitions to the welfare store. The entry method picks the
 * operation and lets a per-element method read each list entry. Storing and removing a group both
 * build their key from the event ID and the group ID, in that order, and have to agree on it.
 * Removal is finished by a lookup refresh in the entry method, so the per-element remover is not
 * complete on its own.
 */
#include "client/store/items/UpdateRewardBuffData.h"

#include <memory>
#include <string>

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/WelfareOfferData.h"
#include "client/store/player/BuffDB.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

void UpdateRewardBuffData::OnUpdateRewardBuffData(lua_State* L) {
    ZY_HOTFIX_S("UpdateRewardBuffData.OnUpdateRewardBuffData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "RewardBuffInfo");
    switch (static_cast<EUpdateRewardBuffOP>(op)) {
        case EUpdateRewardBuffOP::eURBOP_UpdateRewardBuff:
            LuaHelper::GetListFields(L, &UpdateRewardBuffData::UpdateRewardBuff);
            break;
        case EUpdateRewardBuffOP::eURBOP_RemoveGroup:
            // The refresh has to come after the whole loop: run earlier, it would still see groups
            // that are removed later. Three removed groups cost one refresh, not three.
            LuaHelper::GetListFields(L, &UpdateRewardBuffData::RemoveGroup);
            if (DB::IsValid()) DB::Buff()->RefreshRewardBuffLookup();  // once, also for an empty list
            break;
        case EUpdateRewardBuffOP::eURBOP_ClearRewardBuffQueryData:
            if (DB::IsValid()) DB::Welfare()->ClearRewardBuffQueryData();
            break;
        case EUpdateRewardBuffOP::eURBOP_UpdateRewardBuffQueryData:
            // The count is taken from the same table the next line walks, and is given to the
            // store before the first row is added. It adds no rows itself.
            if (DB::IsValid()) DB::Welfare()->ReserveRewardBuffQueryData(static_cast<size_t>(LuaHelper::ListLength(L)));
            LuaHelper::GetListFields(L, &UpdateRewardBuffData::UpdateRewardBuffQueryData);
            break;
        // The enumeration has a fixed 32-bit base, so casting an unknown number is well defined
        // and it lands here with its value intact for the log.
        default: engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", op)); break;
    }
}

void UpdateRewardBuffData::UpdateRewardBuff(lua_State* L) {
    ZY_HOTFIX_S("UpdateRewardBuffData.UpdateRewardBuff", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t group = LuaHelper::GetValue<int32_t>(L, "GroupID");
    // The two IDs are captured only to word the warning. If buff 7 arrives with amount 10 and then
    // 25, the map ends with 7 at 25 and one warning is logged; the amounts are not summed.
    const auto buffs = LuaHelper::GetContainer<BuffDB::BuffAmounts>(
        L, "Buffs", [recommendID, group](lua_State* S, BuffDB::BuffAmounts& out) {
            const int32_t buffID = LuaHelper::GetValue<int32_t>(S, "BuffID");
            const int32_t amount = LuaHelper::GetValue<int32_t>(S, "Amount");
            // A repeated buff keeps its last amount; the rest of the message still applies.
            if (!out.insert_or_assign(buffID, amount).second)
                engine::Debug::LogWarning(engine::Format(
                    "Reward buffs of event {0} group {1}: buff {2} sent twice, the last amount kept", recommendID,
                    group, buffID));
        });
    // Called once per group with the complete map, even when the list of buffs was empty.
    if (DB::IsValid()) DB::Buff()->AddRewardBuff(RewardBuffKey(recommendID, group), buffs);
}

// Takes one group out of the buff store but leaves the lookup to the caller, which must refresh it
// once the list is done.
void UpdateRewardBuffData::RemoveGroup(lua_State* L) {
    ZY_HOTFIX_S("UpdateRewardBuffData.RemoveGroup", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t group = LuaHelper::GetValue<int32_t>(L, "GroupID");
    if (DB::IsValid()) DB::Buff()->RemoveRewardBuffGroup(RewardBuffKey(recommendID, group));
}

void UpdateRewardBuffData::UpdateRewardBuffQueryData(lua_State* L) {
    ZY_HOTFIX_S("UpdateRewardBuffData.UpdateRewardBuffQueryData", L);
    auto row = std::make_shared<RewardBuffQueryData>();
    const LuaHelper::Record r(L);
    row->m_ID = r.Get<int32_t>("ID");
    row->m_Group = r.Get<int32_t>("Group");
    row->m_Name = r.Get<std::string>("Name");
    row->m_BuffProject = static_cast<EBuffProject>(r.Get<int32_t>("BuffProject"));
    row->m_Variable1 = r.Get<int32_t>("Var1");
    row->m_Variable2 = r.Get<int32_t>("Var2");
    row->m_Variable3 = r.Get<int32_t>("Var3");
    // Ownership passes to the store, so row must not be used after this line.
    if (DB::IsValid()) DB::Welfare()->AddRewardBuffQueryData(std::move(row));
}
