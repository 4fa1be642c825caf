/*
 * Brings the player's own record from the script side into the character store, and starts the SDK
 * session when account, character and server are handed over. The player message is read
 * completely into locals, the script stack is emptied, and only then are the store, the saved id,
 * the key notices and the screens updated. The other entry sets the server id, then reports the
 * game start with the level already held in the store, as its own message carries none. Pusher
 * serves both paths: the first updates it after the keys, the second initialises it.
 */
#include "client/store/player/UpdatePlayerData.h"

#include <lua.hpp>

#include "client/net/LuaHelper.h"
#include "client/net/ServerManager.h"
#include "client/net/sdk/QmSDKCall.h"
#include "client/net/sdk/QmSDKLog.h"
#include "client/store/core/DB.h"
#include "client/store/core/Pusher.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/PlayerFlows.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/OrderedMap.h"
#include "engine/text/Format.h"

namespace {

constexpr const char* kCharIdKey = "char_id";

using KizunaMap = engine::OrderedMap<int32_t, int32_t>;

void GetKizuna(lua_State* L, KizunaMap& map) {
    const int32_t actorType = LuaHelper::GetValue<int32_t>(L, "ActorType");
    const int32_t kizuna = LuaHelper::GetValue<int32_t>(L, "Kizuna");
    // A later record for the same actor type replaces the earlier value.
    map.Set(actorType, kizuna);
}

}  // namespace

void UpdatePlayerData::OnUpdatePlayerData(lua_State* L) {
    ZY_HOTFIX_S("UpdatePlayerData.OnUpdatePlayerData", L);
    // Puts the table on top for the named reads below; PopStack further down is its partner, so a
    // read added later has to stand between the two.
    LuaHelper::SetTable(L, "PlayerInfoData");
    const int32_t playerID = LuaHelper::GetValue<int32_t>(L, "PlayerID");
    std::string lastName = LuaHelper::GetName(L, "PlayerLastName");
    std::string firstName = LuaHelper::GetName(L, "PlayerFirstName");
    const int16_t level = LuaHelper::GetValue<int16_t>(L, "PlayerLv");
    const int32_t exp = LuaHelper::GetValue<int32_t>(L, "Exp");
    const int32_t icon = LuaHelper::GetValue<int32_t>(L, "Icon");
    const bool iconEvolve = LuaHelper::GetValue<bool>(L, "IconEvolve");
    const int32_t avatarFrame = LuaHelper::GetValue<int32_t>(L, "AvatarFrame");
    (void)LuaHelper::GetValue<int16_t>(L, "Privilege");
    (void)LuaHelper::GetValue<int32_t>(L, "MainCard");
    const int16_t comment = LuaHelper::GetValue<int16_t>(L, "Comment");
    const int16_t changeNameTimes = LuaHelper::GetValue<int16_t>(L, "ChangeNameTimes");
    const int32_t lastFreeAP = LuaHelper::GetValue<int32_t>(L, "LastTimeGotFreeAP");
    std::optional<std::string> selfInfo = LuaHelper::GetValue<std::optional<std::string>>(L, "SelfInfo");
    const int32_t roomIcon = LuaHelper::GetValue<int32_t>(L, "RoomIcon");
    const bool roomIconEvolved = LuaHelper::GetValue<bool>(L, "RoomIconEvolved");
    const int32_t createTime = LuaHelper::GetValue<int32_t>(L, "CreateCharacterTime");
    const int16_t bindState = LuaHelper::GetValue<int16_t>(L, "BindState");
    const KizunaMap kizuna = LuaHelper::GetContainer<KizunaMap>(L, "KizunaMap", &GetKizuna);
    const uint16_t mainKey = LuaHelper::GetValue<uint16_t>(L, "MainKey");
    const uint16_t maxMainKey = LuaHelper::GetValue<uint16_t>(L, "MaxMainKey");
    const int32_t mainKeyRemain = LuaHelper::GetValue<int32_t>(L, "MainKeyRemainTime");
    const uint16_t dateKey = LuaHelper::GetValue<uint16_t>(L, "DateKey");
    const uint16_t maxDateKey = LuaHelper::GetValue<uint16_t>(L, "MaxDateKey");
    const int32_t dateKeyRemain = LuaHelper::GetValue<int32_t>(L, "DateKeyRemainTime");
    LuaHelper::PopStack(L);
    LuaHelper::ClearStack();  // every reader of the script stack leaves it empty

    // From here on only the locals are used, so the store setters do not run with this message
    // still on the script stack.
    if (DB::IsValid()) {
        CharData& player = *DB::Char()->GetCharData();
        player.SetID(playerID);
        player.SetSurName(std::move(lastName));
        player.SetGivenName(std::move(firstName));
        player.SetLV(level);
        player.SetEXP(exp);
        player.SetIcon(icon);
        player.IsIconEvolve = iconEvolve;
        player.SetAvatarFrame(avatarFrame);
        // The store is told only whether a name change has happened: 0 gives false, 1 or 3 gives
        // true.
        player.SetIsChangeName(changeNameTimes > 0);
        player.SetLastTimeGotFreeAP(lastFreeAP);
        player.SetSelfInfo(std::move(selfInfo));
        player.SetRoomIcon(roomIcon);
        player.SetRoomIconIsEvolve(roomIconEvolved);
        player.SetCreateTime(createTime);
        player.SetComment(comment);
        player.SetBindState(bindState);
        for (const auto& [actorType, value] : kizuna) {
            // Only the five actor slots exist: anything else is logged, never written.
            if (actorType < 0 || actorType >= static_cast<int32_t>(CharData::kCharCount)) {
                engine::Debug::LogWarning(engine::Format("UpdatePlayerData: KizunaMap actor type {0} outside 0 to 4 skipped", actorType));
                continue;
            }
            // Slots are indexed by the actor type itself; those absent from the message keep their
            // old value, as nothing here clears the array first.
            player.CharKizu[static_cast<size_t>(actorType)] = value;
        }
        player.MainKey().SyncFromServer(mainKey, maxMainKey, mainKeyRemain);
        player.DateKey().SyncFromServer(dateKey, maxDateKey, dateKeyRemain);
        SavePlayerID(playerID);
        // Comes after both SyncFromServer calls, so it runs once the keys and remaining times just
        // received are in place.
        Pusher::UpdateKeyFull();
    } else {
        engine::Debug::LogError("UpdatePlayerData failed! DB is invalid...");
    }
    // Both refresh calls are made even after the error above, when nothing was stored.
    PlayerFlows::RefreshPlayerBar();
    PlayerFlows::RefreshIfManager(ERefresh::eER_Player);
}

void UpdatePlayerData::SavePlayerID(int32_t playerID) {
    ZY_HOTFIX_S("UpdatePlayerData.SavePlayerID", playerID);
    // An id of 0 leaves the saved one alone, so a message without a player id does not overwrite
    // it.
    if (playerID == 0) return;
    engine::PlayerPrefs::SetString(kCharIdKey, std::to_string(playerID));
    engine::PlayerPrefs::Save();
}

void UpdatePlayerData::OnMirgationEnd(lua_State* L) {
    ZY_HOTFIX_S("UpdatePlayerData.OnMirgationEnd", L);
    // The arguments are plain stack positions 2 to 5, copied into locals because ClearStack then
    // removes them; a Lua string is only sure to live while it is still on the stack or referenced
    // elsewhere.
    const std::string account = LuaHelper::GetValue<std::string>(L, 2);
    const int32_t charID = LuaHelper::GetValue<int32_t>(L, 3);
    const int32_t serverID = LuaHelper::GetValue<int32_t>(L, 4);
    const std::string serverName = LuaHelper::GetValue<std::string>(L, 5);
    LuaHelper::ClearStack();
    if (DB::IsValid()) DB::Char()->GetCharData()->SetServerID(serverID);
    SDKGameStart(account, charID, serverID, serverName);
    QmSDKLog::API_EventLog_EnterMainScene();
    ServerManager::GetServerListFormLua();
}

void UpdatePlayerData::SDKGameStart(const std::string& account, int32_t charID, int32_t serverID,
                                    const std::string& serverName) {
    ZY_HOTFIX_S("UpdatePlayerData.SDKGameStart", account, charID, serverID, serverName);
    // An invalid store reports level 0 and does not stop the start.
    const int32_t level = DB::IsValid() ? DB::Char()->GetCharData()->LV() : 0;
    QmSDKCall::API_GameStart(account, std::to_string(charID), std::to_string(serverID), serverName, std::to_string(level));
    Pusher::instance()->Init();
}
