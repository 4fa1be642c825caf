/*
 * Adds or removes red-point ids by type and then tells the affected screens to refresh. Each
 * record goes through ReadRecord, which changes the red-point store and has AddRefresh queue the
 * codes for its type. The queue is static and outlives a message, so OnUpdateRedPointData sends
 * whatever has gathered there once a screen manager exists.
 */
#include "client/store/core/UpdateRedPointData.h"

#include <algorithm>
#include <memory>

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/core/StoreScreens.h"
#include "client/common/Refresh.h"
#include "engine/core/HotPatch.h"

namespace ZyNetwork {

void UpdateRedPointData::OnUpdateRedPointData(lua_State* L) {
    ZY_HOTFIX_S("UpdateRedPointData.OnUpdateRedPointData", L);
    const auto op = static_cast<EUpdateRedPointOP>(LuaHelper::GetValue<int32_t>(L, 2));
    {
        // The inner block ends the guard's life before any refresh below runs screen code.
        LuaTableGuard guard(L, "RedPointInfo");
        switch (op) {
            case EUpdateRedPointOP::eURPOP_RemoveRedPoint:
                LuaHelper::GetListFields(L, &UpdateRedPointData::RemoveRedPoint);
                break;
            case EUpdateRedPointOP::eURPOP_UpdateRedPoint:
                LuaHelper::GetListFields(L, &UpdateRedPointData::UpdateRedPoint);
                break;
            default: break;
        }
    }
    // Returning here leaves the queue untouched, so its codes go out with the next message that
    // finds a manager, even if that message queues nothing itself.
    if (!StoreScreens::HasManager.Call(false)) return;
    // Taken first: a screen's refresh may lead to another flow 47.
    std::vector<int32_t> codes = std::exchange(m_RefreshSet, {});
    for (int32_t code : codes) StoreScreens::Refresh(code);
}

void UpdateRedPointData::UpdateRedPoint(lua_State* L) {
    ZY_HOTFIX_S("UpdateRedPointData.UpdateRedPoint", L);
    ReadRecord(L, true);
}

void UpdateRedPointData::RemoveRedPoint(lua_State* L) {
    ZY_HOTFIX_S("UpdateRedPointData.RemoveRedPoint", L);
    ReadRecord(L, false);
}

void UpdateRedPointData::ReadRecord(lua_State* L, bool add) {
    const auto type = static_cast<ERedPointType>(LuaHelper::GetValue<int32_t>(L, "Type"));
    // The ids sit in a shared set because AddRedPoint takes the pointer, while RemoveRedPoint only
    // needs the set itself.
    auto set = std::make_shared<ZyDB::RedPointDB::IdSet>(
        LuaHelper::GetContainer<ZyDB::RedPointDB::IdSet>(L, "DataSet", &UpdateRedPointData::GetData));
    if (!DB::IsValid() || !DB::RedPoint()) return;
    if (add)
        DB::RedPoint()->AddRedPoint(type, set);
    else
        DB::RedPoint()->RemoveRedPoint(type, *set);
    // Reached only after the store was changed, so a record dropped for lack of stores queues no
    // refresh. An empty id set still queues one.
    AddRefresh(type);
}

void UpdateRedPointData::GetData(lua_State* L, ZyDB::RedPointDB::IdSet& set) {
    set.insert(LuaHelper::GetValue<int32_t>(L, "Data"));
}

// Codes shared between types are queued once. A main-character record queues the menu and fans
// hints; a mail record after it asks for the menu hint again and leaves the queue at two codes.
void UpdateRedPointData::AddRefresh(ERedPointType type) {
    auto add = [](ERefresh code) {
        const int32_t c = static_cast<int32_t>(code);
        if (std::find(m_RefreshSet.begin(), m_RefreshSet.end(), c) == m_RefreshSet.end()) m_RefreshSet.push_back(c);
    };
    switch (type) {
        case ERedPointType::eRPT_Line: add(ERefresh::eER_PhoneLineHint); break;
        case ERedPointType::eRPT_FB: add(ERefresh::eER_PhoneFBHint); break;
        case ERedPointType::eRPT_Record: add(ERefresh::eER_PhoneRecordHint); break;
        case ERedPointType::eRPT_News: add(ERefresh::eER_PhoneNewsHint); break;
        case ERedPointType::eRPT_Channel: add(ERefresh::eER_PhoneLiveHint); break;
        case ERedPointType::eRPT_Memory: add(ERefresh::eER_AchievementMemoryHint); break;
        case ERedPointType::eRPT_OutDoor: add(ERefresh::eER_OutDoorHint); break;
        case ERedPointType::eRPT_Cat: add(ERefresh::eER_Cat); break;
        case ERedPointType::eRPT_MainCharacter:
            add(ERefresh::eER_Menu_Hint);
            add(ERefresh::eER_FansHint);
            break;
        case ERedPointType::eRPT_Mail: add(ERefresh::eER_Menu_Hint); break;
        // Other types have their ids stored or removed but refresh no screen.
        default: break;
    }
}

}  // namespace ZyNetwork
