/*
 * Applies sign-in messages to the player's character data and tells the UI about them. The handler
 * dispatches on the operation; day lists go record by record through GetSign, which works against
 * sets filled from the stored days, while the single sign day goes through GetSignDay. Where UI
 * code is notified, the script state is cleared first, so values needed later are copied out
 * before that.
 */
#include "client/store/player/UpdateSignData.h"

#include <unordered_set>

#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/PlayerFlows.h"
#include "client/store/player/PlayerServices.h"
#include "client/ui/framework/MessageCenter.h"
#include "engine/core/HotPatch.h"

using ZyNetwork::EUpdateSignOP;

namespace {
// The set answers whether the day is new, and the vector keeps the days in order of arrival. Both
// must describe the same days, so the set has to be filled from the vector beforehand.
void AddOnce(std::vector<int32_t>& days, std::unordered_set<int32_t>& held, int32_t day) {
    if (held.insert(day).second) days.push_back(day);
}
}  // namespace

void UpdateSignData::OnUpdateSignData(lua_State* L) {
    ZY_HOTFIX_S("UpdateSignData.OnUpdateSignData", L);
    const int32_t op = LuaHelper::GetValue<int32_t>(L, 2);
    LuaTableGuard guard(L, "SignInfo");
    switch (static_cast<EUpdateSignOP>(op)) {
        case EUpdateSignOP::eUSOP_UpdateSignDay:
            GetSignDay(L);
            break;
        case EUpdateSignOP::eUSOP_UpdateSign: {
            HeldDays held;
            if (DB::IsValid()) {
                const CharData& player = *DB::Char()->GetCharData();
                // Without the stored days in the sets, a day sent again in a later message would
                // be appended a second time.
                held.signedDays.insert(player.RewardStatus().begin(), player.RewardStatus().end());
                held.madeUpDays.insert(player.AfterSignStatus().begin(), player.AfterSignStatus().end());
            }
            LuaHelper::GetListFields(L, &UpdateSignData::GetSign, held);
            guard.ClearLuaState();
            PlayerFlows::Refresh(ERefresh::eER_Menu_Hint);
            PlayerFlows::Refresh(ERefresh::eER_Sign);
            PlayerFlows::Refresh(ERefresh::eER_CalendarHint);
            break;
        }
        case EUpdateSignOP::eUSOP_ClearSign:
            if (DB::IsValid()) DB::Char()->GetCharData()->ClearSign();
            break;
        case EUpdateSignOP::eUSOP_NotifyAutoSign: {
            DailySignMessagePacket packet;
            // Has to come before the clear below, because it still reads from the table.
            packet.SignDay = GetSignDay(L);
            guard.ClearLuaState();
            // The packet is queued before Notify, so the listeners find it waiting.
            MessageCenter::AddMessage(EMessageType::eMT_DailySign, packet);
            MessageCenter::Notify(EMessageType::eMT_DailySign, false);
            // The dot store's daily reset of hints.
            if (DB::IsValid()) RedPointService::ResetDailyHint.Call();
            break;
        }
        default:
            PlayerFlows::LogUnmaintained(op, {{0, "eUSOP_UpdateSignDay"}, {1, "eUSOP_UpdateSign"}, {2, "eUSOP_ClearSign"},
                                              {3, "eUSOP_NotifyAutoSign"}});
            break;
    }
}

int32_t UpdateSignData::GetSignDay(lua_State* L) {
    ZY_HOTFIX_SR("UpdateSignData.GetSignDay", L);
    const int32_t day = LuaHelper::GetValue<int32_t>(L, "SignDay");
    if (DB::IsValid()) DB::Char()->GetCharData()->SetSigninDay(day);
    // Returned even without a store, so the auto-sign notice still carries the day.
    return day;
}

void UpdateSignData::GetSign(lua_State* L, HeldDays& held) {
    ZY_HOTFIX_S("UpdateSignData.GetSign", L, &held);
    const int32_t day = LuaHelper::GetValue<int32_t>(L, "Day");
    const int32_t state = LuaHelper::GetValue<int32_t>(L, "State");
    if (!DB::IsValid() || state == 0) return;
    CharData& player = *DB::Char()->GetCharData();
    // A make-up day goes into both lists. With days 1 and 2 already signed, the record day 3,
    // state 1 appends 3 here; day 2, state 2 changes nothing here but is added to the made-up
    // days.
    AddOnce(player.RewardStatus(), held.signedDays, day);
    if (state == 2) AddOnce(player.AfterSignStatus(), held.madeUpDays, day);
}
