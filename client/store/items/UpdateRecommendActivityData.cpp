/*
 * Applies one script message about recommended activities to the client stores. The entry method
 * takes an operation number, then works on the message table held by the guard; list payloads are
 * walked element by element, and a small method per operation reads the element's fields and hands
 * them to a store. Definitions go to the welfare store, the set of open activities to the activity
 * store. When that set changes, the Lua stack is emptied first and the pages are refreshed last,
 * so they see the finished list. While the stores are not valid, list fields are still read but
 * nothing is kept.
 */
#include "client/store/items/UpdateRecommendActivityData.h"

#include <vector>

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyNetwork::EUpdateRecommendActivityOP;

void UpdateRecommendActivityData::OnUpdateRecommendActivityData(lua_State* L) {
    ZY_HOTFIX_S("UpdateRecommendActivityData.OnUpdateRecommendActivityData", L);
    // Copied from argument 2 up front, because the guard empties the stack and the number cannot
    // be read from it afterwards.
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "RecommendActivityInfo");
    switch (static_cast<EUpdateRecommendActivityOP>(op)) {
        case EUpdateRecommendActivityOP::eURAOP_ClearRecommendActivityQueryData:
            if (DB::IsValid()) DB::Welfare()->ClearRecommendActivityQueryData();
            break;
        case EUpdateRecommendActivityOP::eURAOP_UpdateRecommendActivityQueryData:
            // Nothing is cleared here, so replacing the whole set of definitions takes the clear
            // operation first. Neither of these two operations refreshes a page.
            LuaHelper::GetListFields(L, &UpdateRecommendActivityData::GetRecommendActivityQueryData);
            break;
        case EUpdateRecommendActivityOP::eURAOP_NotifyAllOpenRecommendActivity:
            // The message carries the full list, so the old one must go before the elements are
            // added. With 3 and 5 open, a message holding 5 and 8 leaves 5 and 8; without the
            // clear, 3 would stay open. An empty list leaves nothing open.
            if (DB::IsValid()) DB::Activity()->ClearCurrentActivities();
            LuaHelper::GetListFields(L, &UpdateRecommendActivityData::GetNotifyRecommend);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_Recommend, nullptr);
            break;
        case EUpdateRecommendActivityOP::eURAOP_UpdateRecommendActivityOpen:
            // Adds to the current list without clearing it, so activities opened earlier stay.
            LuaHelper::GetListFields(L, &UpdateRecommendActivityData::GetOpenRecommend);
            guard.ClearLuaState();
            UIManager::OnRefresh(ERefresh::eER_Recommend, nullptr);
            break;
        case EUpdateRecommendActivityOP::eURAOP_UpdateRecommendActivityClose:
            LuaHelper::GetListFields(L, &UpdateRecommendActivityData::GetCloseRecommend);
            guard.ClearLuaState();
            // Closing refreshes three more pages than opening does, and all four run after the
            // removals and the stack cleanup.
            UIManager::OnRefresh(ERefresh::eER_Squareup, nullptr);
            UIManager::OnRefresh(ERefresh::eER_MissionActivity, nullptr);
            UIManager::OnRefresh(ERefresh::eER_ScoreActivity, nullptr);
            UIManager::OnRefresh(ERefresh::eER_Recommend, nullptr);
            break;
        default:
            // The enumeration names every operation it has: others log their number.
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", op));
            break;
    }
}

// Builds a fresh record and touches no store, so it can run whether or not the stores are valid;
// the caller decides what becomes of the result.
std::shared_ptr<RecommendActivityQueryData> UpdateRecommendActivityData::ReadRecommendActivityQueryData(lua_State* L) {
    ZY_HOTFIX_SR("UpdateRecommendActivityData.ReadRecommendActivityQueryData", L);
    auto d = std::make_shared<RecommendActivityQueryData>();
    d->m_ID = LuaHelper::GetValue<int32_t>(L, "ID");
    // Each element is itself a small table, and its one number is appended in list order: elements
    // with Order 4 and Order 9 give {4, 9}.
    d->m_ServerID = LuaHelper::GetContainer<std::vector<int32_t>>(
        L, "ServerOrder", [](lua_State* s, std::vector<int32_t>& v) { v.push_back(LuaHelper::GetValue<int32_t>(s, "Order")); });
    d->m_Sort = LuaHelper::GetValue<int32_t>(L, "ShowSort");
    d->m_Type = static_cast<ERecommendActivityType>(LuaHelper::GetValue<int32_t>(L, "RecommendType"));
    d->m_TypeValue = LuaHelper::GetValue<int32_t>(L, "SystemContent");
    d->m_SpecialFlag = LuaHelper::GetContainer<std::vector<ESpecialFlag>>(
        L, "SpecialFlag", [](lua_State* s, std::vector<ESpecialFlag>& v) {
            v.push_back(static_cast<ESpecialFlag>(LuaHelper::GetValue<int32_t>(s, "Flag")));
        });
    d->m_Icon = LuaHelper::GetValue<std::string>(L, "Icon");
    d->m_IconM = LuaHelper::GetValue<std::string>(L, "IconMain");
    d->m_IconMenu = LuaHelper::GetValue<std::string>(L, "IconMenu");
    d->m_BackgroundImg = LuaHelper::GetValue<std::string>(L, "Background");
    d->m_Title = LuaHelper::GetValue<std::string>(L, "Title");
    d->m_Content = LuaHelper::GetValue<std::string>(L, "Instruction");
    d->m_Time = LuaHelper::GetValue<std::string>(L, "Time");
    d->m_BeginTime = LuaHelper::GetValue<int32_t>(L, "BeginTime");
    d->m_EndTime = LuaHelper::GetValue<int32_t>(L, "EndTime");
    d->m_levelLowerBound = LuaHelper::GetValue<int32_t>(L, "LvLowBound");
    d->m_levelUpperBound = LuaHelper::GetValue<int32_t>(L, "LvUpBound");
    d->m_FunctionCloseTime = LuaHelper::GetValue<int32_t>(L, "FuncEndTime");
    d->m_FinishHide = LuaHelper::GetValue<int32_t>(L, "FinishHide");
    d->m_PreivewCard = LuaHelper::GetValue<int32_t>(L, "PreviewCard");
    d->m_MainMenuShelves = LuaHelper::GetValue<int32_t>(L, "MainMenuShelves");
    return d;
}

void UpdateRecommendActivityData::GetRecommendActivityQueryData(lua_State* L) {
    ZY_HOTFIX_S("UpdateRecommendActivityData.GetRecommendActivityQueryData", L);
    std::shared_ptr<RecommendActivityQueryData> d = ReadRecommendActivityQueryData(L);
    // Checked only after the read; with no valid store the shared pointer simply frees the record
    // on return.
    if (!DB::IsValid()) return;
    DB::Welfare()->AddRecommendActivityQueryData(std::move(d));
}

// Differs from GetOpenRecommend only in the flag: false marks an entry of the full list, true one
// announced as opened on its own.
void UpdateRecommendActivityData::GetNotifyRecommend(lua_State* L) {
    ZY_HOTFIX_S("UpdateRecommendActivityData.GetNotifyRecommend", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (DB::IsValid()) DB::Activity()->AddCurrentActivity(id, false);
}

void UpdateRecommendActivityData::GetOpenRecommend(lua_State* L) {
    ZY_HOTFIX_S("UpdateRecommendActivityData.GetOpenRecommend", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (DB::IsValid()) DB::Activity()->AddCurrentActivity(id, true);
}

// Needs only the ID, as the definition in the welfare store is left alone when an activity closes.
void UpdateRecommendActivityData::GetCloseRecommend(lua_State* L) {
    ZY_HOTFIX_S("UpdateRecommendActivityData.GetCloseRecommend", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (DB::IsValid()) DB::Activity()->RemoveCurrentActivity(id);
}
