/*
 * Applies the script messages of three welfare events, the lucky tree, the online rewards and the
 * daily draw, to the welfare store. The three entry methods share one shape: read the operation
 * number, hold the message table in a guard, then clear, fill or update. Every event keeps
 * definitions apart from the player's state, and filling or clearing definitions refreshes no
 * page. Where a refresh does follow, the store is updated first and the stack emptied next, so the
 * page reads finished data. Per-element methods read all their fields before checking that the
 * stores are valid.
 */
#include "client/store/items/UpdateWelfareEventData.h"

#include <string>

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/items/WelfareDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EUpdateDailyDrawOP;
using ZyNetwork::EUpdateLuckyTreeOP;
using ZyNetwork::EUpdateOnlineRewardOP;

namespace {

// The values of a list of one-field records, in array order.
std::vector<int32_t> ReadIntList(lua_State* L, const char* field, int32_t (*element)(lua_State*)) {
    // The caller's function reads the one field of an element while that element is at the stack
    // top. With GetAlreadyIndex, the elements {Index = 2} and {Index = 5} give {2, 5}; repeated
    // values are kept.
    return LuaHelper::GetContainer<std::vector<int32_t>>(
        L, field, [element](lua_State* s, std::vector<int32_t>& v) { v.push_back(element(s)); });
}

}  // namespace

// --- flow 59 ---

void UpdateLuckyTreeData::OnUpdateLuckyTreeData(lua_State* L) {
    ZY_HOTFIX_S("UpdateLuckyTreeData.OnUpdateLuckyTreeData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "LuckyTreeInfo");
    switch (static_cast<EUpdateLuckyTreeOP>(op)) {
        case EUpdateLuckyTreeOP::eULTOP_UpdateLuckyTreeState:
            // State changes and the taken lists in the next case are stored silently; only a draw
            // result and a removal refresh a page in this flow.
            LuaHelper::GetListFields(L, &UpdateLuckyTreeData::GetLuckyTreeState);
            break;
        case EUpdateLuckyTreeOP::eULTOP_UpdateLuckyTree:
            LuaHelper::GetListFields(L, &UpdateLuckyTreeData::GetLuckyTree);
            break;
        case EUpdateLuckyTreeOP::eULTOP_BuyLuckyTreeResult:
            // The result is a single record whose fields sit directly on the message table, so it
            // is read without a list walk. It has to run before the stack is cleared, and the
            // refresh after it finds the result already stored.
            BuyLuckyTreeResult(L);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_PerformLuckyTree, nullptr);
            break;
        case EUpdateLuckyTreeOP::eULTOP_RemoveLuckyTree:
            LuaHelper::GetListFields(L, &UpdateLuckyTreeData::GetRemoveLuckyTree);
            guard.ClearLuaState();
            // Sent once after all removals, and also when the list was empty.
            UIManager::OnRefresh(ERefresh::eER_UpdateLuckyTree, nullptr);
            break;
        case EUpdateLuckyTreeOP::eULTOP_ClearLuckyTreeData:
            if (DB::IsValid()) DB::Welfare()->ClearLuckyTreeData();
            break;
        case EUpdateLuckyTreeOP::eULTOP_UpdateLuckyTreeData:
            LuaHelper::GetListFields(L, &UpdateLuckyTreeData::GetLuckyTreeData);
            break;
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", op));
            break;
    }
}

// Changes the state for an event and a group, not for a single tree; the other player messages of
// this flow address a tree by its ID.
void UpdateLuckyTreeData::GetLuckyTreeState(lua_State* L) {
    ZY_HOTFIX_S("UpdateLuckyTreeData.GetLuckyTreeState", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t group = LuaHelper::GetValue<int32_t>(L, "Group");
    const int32_t state = LuaHelper::GetValue<int32_t>(L, "State");
    if (!DB::IsValid()) return;
    DB::Welfare()->UpdateLuckyTreeState(recommendID, group, state);
}

// Hands over the complete list of taken positions for one tree, whereas BuyLuckyTreeResult adds a
// single position to it.
void UpdateLuckyTreeData::GetLuckyTree(lua_State* L) {
    ZY_HOTFIX_S("UpdateLuckyTreeData.GetLuckyTree", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t treeID = LuaHelper::GetValue<int32_t>(L, "TreeID");
    // Read before the store check and then moved into the store, so taken is not to be used after
    // the update call.
    std::vector<int32_t> taken = ReadIntList(L, "AlreadyGet", &UpdateLuckyTreeData::GetAlreadyIndex);
    if (!DB::IsValid()) return;
    DB::Welfare()->UpdateLuckyTreeGetReward(recommendID, treeID, std::move(taken));
}

// Element reader for ReadIntList: it returns the value and stores nothing.
int32_t UpdateLuckyTreeData::GetAlreadyIndex(lua_State* L) {
    ZY_HOTFIX_SR("UpdateLuckyTreeData.GetAlreadyIndex", L);
    return LuaHelper::GetValue<int32_t>(L, "Index");
}

// Records the outcome of one draw: first as the latest result, then as a taken position of that
// tree.
void UpdateLuckyTreeData::BuyLuckyTreeResult(lua_State* L) {
    ZY_HOTFIX_S("UpdateLuckyTreeData.BuyLuckyTreeResult", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t treeID = LuaHelper::GetValue<int32_t>(L, "TreeID");
    const int32_t index = LuaHelper::GetValue<int32_t>(L, "Index");
    if (!DB::IsValid()) return;
    WelfareDB* welfare = DB::Welfare();
    // The order and the condition matter: the position is added to the taken rewards only if the
    // store accepted the result. When SetLuckyTreeResult returns false, the taken list is left as
    // it was.
    if (welfare->SetLuckyTreeResult(recommendID, treeID, index)) welfare->AddLuckyTreeGetReward(recommendID, treeID, index);
}

// One element names an event and carries a nested list of trees, so a single message can remove
// trees from several events.
void UpdateLuckyTreeData::GetRemoveLuckyTree(lua_State* L) {
    ZY_HOTFIX_S("UpdateLuckyTreeData.GetRemoveLuckyTree", L);
    const int32_t recommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const std::vector<int32_t> trees = ReadIntList(L, "TreeIDs", &UpdateLuckyTreeData::GetRemoveTreeIDs);
    if (!DB::IsValid()) return;
    // With RecommendID 12 and trees 3 and 4 this makes two calls, (12, 3) and (12, 4). An empty
    // nested list removes nothing.
    for (int32_t tree : trees) DB::Welfare()->RemoveLuckyTree(recommendID, tree);
}

int32_t UpdateLuckyTreeData::GetRemoveTreeIDs(lua_State* L) {
    ZY_HOTFIX_SR("UpdateLuckyTreeData.GetRemoveTreeIDs", L);
    return LuaHelper::GetValue<int32_t>(L, "TreeID");
}

int32_t UpdateLuckyTreeData::GetPriceList(lua_State* L) {
    ZY_HOTFIX_SR("UpdateLuckyTreeData.GetPriceList", L);
    return LuaHelper::GetValue<int32_t>(L, "Price");
}

// Builds the definition of a tree from the table at the stack top and leaves storing it to
// GetLuckyTreeData.
std::shared_ptr<LuckyTreeQueryData> UpdateLuckyTreeData::ReadLuckyTreeQueryData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateLuckyTreeData.ReadLuckyTreeQueryData", L);
    auto d = std::make_shared<LuckyTreeQueryData>();
    d->m_Id = LuaHelper::GetValue<int32_t>(L, "ID");
    d->m_GroupId = LuaHelper::GetValue<int32_t>(L, "GroupID");
    d->m_State = LuaHelper::GetValue<int32_t>(L, "State");
    d->m_Name = LuaHelper::GetValue<std::string>(L, "Name");
    d->m_Icon = LuaHelper::GetValue<std::string>(L, "Icon");
    d->m_Type = static_cast<ELuckyTreeType>(LuaHelper::GetValue<int32_t>(L, "TreeType"));
    d->m_Currency = LuaHelper::GetValue<int32_t>(L, "CurrencyType");
    // Prices arrive as a nested list and keep their order, so a price can be found by its
    // position. Currency is one field for the whole tree.
    d->m_Price = ReadIntList(L, "Prices", &UpdateLuckyTreeData::GetPriceList);
    d->m_RecordID = LuaHelper::GetValue<int32_t>(L, "RecordID");
    d->m_RewardGachaID = LuaHelper::GetValue<int32_t>(L, "RewardGachaID");
    d->m_Rule = LuaHelper::GetValue<std::string>(L, "Rule");
    d->m_GiftGold = LuaHelper::GetValue<int32_t>(L, "GiftGold");
    return d;
}

void UpdateLuckyTreeData::GetLuckyTreeData(lua_State* L) {
    ZY_HOTFIX_S("UpdateLuckyTreeData.GetLuckyTreeData", L);
    std::shared_ptr<LuckyTreeQueryData> d = ReadLuckyTreeQueryData(L);
    if (!DB::IsValid()) return;
    // The store becomes the owner, and d is empty from here on.
    DB::Welfare()->AddLuckyTreeQueryData(std::move(d));
}

// --- flow 69 ---

void UpdateOnlineRewardData::OnUpdateOnlineRewardData(lua_State* L) {
    ZY_HOTFIX_S("UpdateOnlineRewardData.OnUpdateOnlineRewardData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "OnlineRewardInfo");
    switch (static_cast<EUpdateOnlineRewardOP>(op)) {
        case EUpdateOnlineRewardOP::eUOROP_UpdateOnlineRewardQueryData:
            // Definitions are added without a clear; a full reload relies on the clear operation
            // having come first.
            LuaHelper::GetListFields(L, &UpdateOnlineRewardData::GetOnlineRewardQueryData);
            break;
        case EUpdateOnlineRewardOP::eUOROP_ClearOnlineRewardQueryData:
            if (DB::IsValid()) DB::Welfare()->ClearOnlineRewardQueryData();
            break;
        case EUpdateOnlineRewardOP::eUOROP_UpdateOnlineRewardData:
            LuaHelper::GetListFields(L, &UpdateOnlineRewardData::GetOnlineRewardData);
            // Emptied before the refresh so that the page does not run with the message table
            // still on the stack.
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_UpdateOnlineReward, nullptr);
            break;
        default:
            // An unknown number changes nothing, and the guard still tidies the stack on the way
            // out.
            break;
    }
}

// Reads one reward step: the online time it belongs to and the item with its amount. The record is
// shared, unlike the player state below, which is passed as a plain value.
void UpdateOnlineRewardData::GetOnlineRewardQueryData(lua_State* L) {
    ZY_HOTFIX_S("UpdateOnlineRewardData.GetOnlineRewardQueryData", L);
    auto d = std::make_shared<OnlineRewardQueryData>();
    d->m_ID = LuaHelper::GetValue<int32_t>(L, "ID");
    d->m_Group = LuaHelper::GetValue<int32_t>(L, "Group");
    d->m_OnlineTime = LuaHelper::GetValue<int32_t>(L, "OnlineTime");
    d->m_ItemID = LuaHelper::GetValue<int32_t>(L, "ItemID");
    d->m_ItemAmount = LuaHelper::GetValue<int32_t>(L, "ItemAmount");
    if (!DB::IsValid()) return;
    DB::Welfare()->AddOnlineRewardQueryData(std::move(d));
}

// Files the player's state for one reward step. Unlocked and taken are separate flags, so a step
// can be unlocked and still waiting to be collected.
void UpdateOnlineRewardData::GetOnlineRewardData(lua_State* L) {
    ZY_HOTFIX_S("UpdateOnlineRewardData.GetOnlineRewardData", L);
    OnlineRewardData d;
    d.m_RecommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    d.m_OnlineRewardID = LuaHelper::GetValue<int32_t>(L, "OnlineRewardID");
    d.m_IsUnlock = LuaHelper::GetValue<bool>(L, "IsUnlock");
    d.m_HasGet = LuaHelper::GetValue<bool>(L, "HasGet");
    if (!DB::IsValid()) return;
    // The event ID and reward ID are passed beside the record that also holds them; both must come
    // from the same d so that the key and the contents agree.
    DB::Welfare()->AddOnlineRewardData(d.m_RecommendID, d.m_OnlineRewardID, d);
}

// --- flow 71 ---

void UpdateDailyDrawData::OnUpdateDailyDrawData(lua_State* L) {
    ZY_HOTFIX_S("UpdateDailyDrawData.OnUpdateDailyDrawData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "DailyDrawInfo");
    switch (static_cast<EUpdateDailyDrawOP>(op)) {
        case EUpdateDailyDrawOP::eUDDOP_UpdateDailyDrawQueryData:
            LuaHelper::GetListFields(L, &UpdateDailyDrawData::GetDailyDrawQueryData);
            break;
        case EUpdateDailyDrawOP::eUDDOP_ClearDailyDrawQueryData:
            if (DB::IsValid()) DB::Welfare()->ClearDailyDrawQueryData();
            break;
        case EUpdateDailyDrawOP::eUDDOP_UpdateDailyDrawData:
            // Runs GetDailyDrawData, despite the operation further down that bears the same name.
            LuaHelper::GetListFields(L, &UpdateDailyDrawData::GetDailyDrawData);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_UpdateDailyDraw, nullptr);
            break;
        case EUpdateDailyDrawOP::eUDDOP_GetDailyDrawData:
            // Carries no data that is read here: the stack is emptied and the page is told to
            // react. State it shows must have been stored by an earlier update message.
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_GetDailyDraw, nullptr);
            break;
        default:
            break;
    }
}

// Reads one definition row of the daily draw, tied to a group and a day. DrawTimes here belongs to
// the definition; the player's own DrawTimes is read by GetDailyDrawData.
void UpdateDailyDrawData::GetDailyDrawQueryData(lua_State* L) {
    ZY_HOTFIX_S("UpdateDailyDrawData.GetDailyDrawQueryData", L);
    auto d = std::make_shared<DailyDrawQueryData>();
    d->m_ID = LuaHelper::GetValue<int32_t>(L, "ID");
    d->m_Group = LuaHelper::GetValue<int32_t>(L, "Group");
    d->m_Day = LuaHelper::GetValue<int32_t>(L, "Day");
    d->m_GachaID = LuaHelper::GetValue<int32_t>(L, "GachaID");
    d->m_GachaAmount = LuaHelper::GetValue<int32_t>(L, "GachaAmount");
    d->m_DrawTimes = LuaHelper::GetValue<int32_t>(L, "DrawTimes");
    d->m_RewardMessageID = LuaHelper::GetValue<int32_t>(L, "RewardMessageID");
    if (!DB::IsValid()) return;
    DB::Welfare()->AddDailyDrawQueryData(std::move(d));
}

// Files the player's state per event and draw group, not per day, so one record covers all
// definition rows of that group.
void UpdateDailyDrawData::GetDailyDrawData(lua_State* L) {
    ZY_HOTFIX_S("UpdateDailyDrawData.GetDailyDrawData", L);
    DailyDrawData d;
    d.m_RecommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    d.m_DailyDrawGroup = LuaHelper::GetValue<int32_t>(L, "DailyDrawGroup");
    d.m_DrawTimes = LuaHelper::GetValue<int32_t>(L, "DrawTimes");
    d.m_ResetTime = LuaHelper::GetValue<int32_t>(L, "ResetTime");
    d.m_HasGet = LuaHelper::GetValue<bool>(L, "HasGet");
    // The record is a local value, so leaving here drops it with nothing to release.
    if (!DB::IsValid()) return;
    DB::Welfare()->AddDailyDrawData(d.m_RecommendID, d.m_DailyDrawGroup, d);
}
