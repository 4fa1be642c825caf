/*
 * Applies one server message about friends to the client's FriendDB and then refreshes the friend
 * screens. The handler picks a reader by operation number and walks the message list with it;
 * received keys are nested one level deeper, as sets that hold lists of keys. Readers of whole
 * players share ReadPlayer and differ in the tab they write to, while the removing readers need
 * little more than an id. The store is written during the walk, and the refreshes follow once the
 * Lua stack has been emptied.
 */
#include "client/store/social/UpdateFriendData.h"

#include <string>

#include "client/common/Util.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/store/social/FriendDB.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"

namespace ZyNetwork {

namespace {

// Callers in this class empty the Lua stack first, so screens that react do not run on top of a
// half-read message.
void Refresh(ERefresh code) { UIManager::OnRefresh(code, nullptr); }

// Takes the text by value so that a freshly formatted string can be moved on without a copy.
void Toast(std::string text) { MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, std::move(text)); }

// Updates the player in place when the tab holds it, else appends.
void Upsert(EFriendTabType tab, FriendDataPtr player) {
    // The caller must have checked DB::IsValid() and must pass a non-null player. The id is read
    // for the lookup before either branch moves the pointer away.
    FriendDB* store = DB::Friend();
    if (store->Has(tab, player->ID))
        store->UpdateFriendData(tab, std::move(player));
    else
        store->AddFriendData(tab, std::move(player));
}

// Walks the key list "Keys" of the key set at the stack top.
template <class F>
void WalkKeys(lua_State* L, F&& reader) {
    // SetField puts the key list on top for the walk, and PopStack takes it off again. The pair
    // must stay balanced: this runs inside an outer walk over the sets, which expects its own
    // element back at the top.
    LuaHelper::SetField(L, "Keys");
    LuaHelper::GetListFields(L, reader);
    LuaHelper::PopStack(L);
}

}  // namespace

// Gives nullptr for a number that no member has; callers must allow for it.
const char* ToString(EUpdateFriendOP op) {
    switch (op) {
        case EUpdateFriendOP::eUFOP_UpdateFriend: return "eUFOP_UpdateFriend";
        case EUpdateFriendOP::eUFOP_UpdatePasser: return "eUFOP_UpdatePasser";
        case EUpdateFriendOP::eUFOP_SearchFriend: return "eUFOP_SearchFriend";
        case EUpdateFriendOP::eUFOP_UpdateWaitResponse: return "eUFOP_UpdateWaitResponse";
        case EUpdateFriendOP::eUFOP_UpdateInvite: return "eUFOP_UpdateInvite";
        case EUpdateFriendOP::eUFOP_UpdateSendKey: return "eUFOP_UpdateSendKey";
        case EUpdateFriendOP::eUFOP_UpdateRecvKey: return "eUFOP_UpdateRecvKey";
        case EUpdateFriendOP::eUFOP_RemoveFriend: return "eUFOP_RemoveFriend";
        case EUpdateFriendOP::eUFOP_RemoveWaitResponse: return "eUFOP_RemoveWaitResponse";
        case EUpdateFriendOP::eUFOP_RemoveInvite: return "eUFOP_RemoveInvite";
        case EUpdateFriendOP::eUFOP_RemoveSendKey: return "eUFOP_RemoveSendKey";
        case EUpdateFriendOP::eUFOP_RemoveRecvKey: return "eUFOP_RemoveRecvKey";
        case EUpdateFriendOP::eUFOP_UpdateTempFriend: return "eUFOP_UpdateTempFriend";
        case EUpdateFriendOP::eUFOP_UpdateRecommendCD: return "eUFOP_UpdateRecommendCD";
        case EUpdateFriendOP::eUFOP_UpdatePlayerFriendData: return "eUFOP_UpdatePlayerFriendData";
    }
    return nullptr;
}

void UpdateFriendData::OnUpdateFriendData(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.OnUpdateFriendData", L);
    using O = EUpdateFriendOP;
    // A number without a member passes the cast unchanged and reaches the default branch.
    const auto op = static_cast<O>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaTableGuard guard(L, "FriendInfo");
    switch (op) {
        // Friends missing from the batch stay in the store, since the reader just adds or updates;
        // taking one out needs the remove operation. Most branches follow this pattern: walk,
        // empty the stack, refresh the menu hint, refresh the tab.
        case O::eUFOP_UpdateFriend:
            LuaHelper::GetListFields(L, &UpdateFriendData::UpdateFriend);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Menu_Hint);
            Refresh(ERefresh::eER_AllFriend);
            break;
        case O::eUFOP_UpdatePasser:
            // The list is replaced whole: an empty batch empties it.
            if (DB::IsValid()) DB::Friend()->ClearFriendList(EFriendTabType::eFTT_Recommend);
            LuaHelper::GetListFields(L, &UpdateFriendData::UpdatePasser);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Menu_Hint);
            Refresh(ERefresh::eER_Apply);
            break;
        // A search result refreshes its own screen but not the menu hint.
        case O::eUFOP_SearchFriend:
            LuaHelper::GetListFields(L, &UpdateFriendData::SearchFriend);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Search);
            break;
        case O::eUFOP_UpdateWaitResponse:
            // The walk must come before ApplyInit is set, because the reader tests the flag for
            // each new player. Set earlier, the first batch would raise a toast for each pending
            // entry. An empty first batch sets the flag as well, so new players in the next one
            // are announced.
            LuaHelper::GetListFields(L, &UpdateFriendData::UpdateWaitResponse);
            // The first batch after login is the pending list: silent.
            if (DB::IsValid()) DB::Friend()->ApplyInit = true;
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Menu_Hint);
            Refresh(ERefresh::eER_Wait);
            break;
        case O::eUFOP_UpdateInvite:
            LuaHelper::GetListFields(L, &UpdateFriendData::UpdateInvite);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Menu_Hint);
            Refresh(ERefresh::eER_Wait);
            break;
        case O::eUFOP_UpdateSendKey:
            // The length is taken while the list is still on the stack, and the room is reserved
            // before the walk starts adding entries.
            if (DB::IsValid()) DB::Friend()->ReserveSendKeyData(static_cast<size_t>(LuaHelper::ListLength(L)));
            LuaHelper::GetListFields(L, &UpdateFriendData::UpdateSendKey);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Menu_Hint);
            Refresh(ERefresh::eER_AllFriend);
            break;
        // The elements here are key sets, so this walk goes through UpdateRecvKeySet, which walks
        // the keys inside each one.
        case O::eUFOP_UpdateRecvKey:
            LuaHelper::GetListFields(L, &UpdateFriendData::UpdateRecvKeySet);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Menu_Hint);
            Refresh(ERefresh::eER_GetKey);
            break;
        case O::eUFOP_RemoveFriend:
            LuaHelper::GetListFields(L, &UpdateFriendData::RemoveFriend);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Menu_Hint);
            Refresh(ERefresh::eER_AllFriend);
            break;
        // Both removals refresh the same screen and differ just in the reader, which decides the
        // tab that loses the player.
        case O::eUFOP_RemoveWaitResponse:
        case O::eUFOP_RemoveInvite:
            LuaHelper::GetListFields(L, op == O::eUFOP_RemoveInvite ? &UpdateFriendData::RemoveInvite
                                                                     : &UpdateFriendData::RemoveWaitResponse);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Menu_Hint);
            Refresh(ERefresh::eER_Wait);
            break;
        case O::eUFOP_RemoveSendKey:
            LuaHelper::GetListFields(L, &UpdateFriendData::RemoveSendKey);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Menu_Hint);
            Refresh(ERefresh::eER_AllFriend);
            break;
        case O::eUFOP_RemoveRecvKey: {
            // Three keys to a set, as the server gives them.
            const int32_t sets = LuaHelper::GetListFields(L, &UpdateFriendData::RemoveRecvKeySet);
            guard.ClearLuaState();
            // Multiplied as unsigned, since signed overflow would be undefined.
            const auto keys = static_cast<int32_t>(3u * static_cast<uint32_t>(sets));
            Toast(engine::Format(Util::GetTextIndex(ETextIndex::eTI_5524_FriendReceiveKey), keys));
            Refresh(ERefresh::eER_Menu_Hint);
            Refresh(ERefresh::eER_GetKey);
            break;
        }
        // Writes the store without telling a screen. There is no explicit clear because the guard
        // empties the stack when it goes out of scope.
        case O::eUFOP_UpdateTempFriend:
            LuaHelper::GetListFields(L, &UpdateFriendData::UpdateTempFriend);
            break;
        case O::eUFOP_UpdateRecommendCD: {
            double coolDown = LuaHelper::GetValue<int32_t>(L, "UpdateRecommendCD");
            if (DB::IsValid()) {
                // The same name sets the value when given an argument and reads it without one.
                // The countdown is started from what the store gives back, and from the raw number
                // just when there is no store.
                DB::Friend()->RecommendFriendCoolDownTime(coolDown);
                coolDown = DB::Friend()->RecommendFriendCoolDownTime();
            }
            guard.ClearLuaState();
            // Started after the stack is emptied and before the refresh, so the screen redraws
            // with the countdown already in step.
            CountdownManager::Sync(ZyType::ECountDownType::eCDT_RecommendCD, coolDown, nullptr);
            Refresh(ERefresh::eER_UpdateRecommendFriendCD);
            break;
        }
        // Reads one field from the message table itself; there is no list to walk.
        case O::eUFOP_UpdatePlayerFriendData: {
            const int32_t times = LuaHelper::GetValue<int32_t>(L, "GetKeyTimes");
            if (DB::IsValid()) DB::Friend()->GetKeyTimes = times;
            guard.ClearLuaState();
            Refresh(ERefresh::eER_GetKey);
            break;
        }
        default:
            break;  // silent, as the server may add operations
    }
}

// Builds a new player from the record at the stack top and leaves the store alone, so callers
// decide where it goes. It does not return null, which lets them use the ID at once. Every Lua
// field is copied into a local before the first object is made; keep that order, as making a card
// may run script code.
std::shared_ptr<FriendData> UpdateFriendData::ReadPlayer(lua_State* L) {
    ZY_HOTFIX_SR("UpdateFriendData.ReadPlayer", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    std::string name = LuaHelper::GetName(L, "Name");
    const int16_t lv = LuaHelper::GetValue<int16_t>(L, "Lv");
    const int32_t icon = LuaHelper::GetValue<int32_t>(L, "Icon");
    const bool iconEvolve = LuaHelper::GetValue<bool>(L, "IconEvolve");
    const int32_t avatarFrame = LuaHelper::GetValue<int32_t>(L, "AvatarFrame");
    const int32_t lastLoginTime = LuaHelper::GetValue<int32_t>(L, "LastLoginTime");
    std::string selfInfo = LuaHelper::GetValue<std::string>(L, "SelfInfo");
    const int32_t cardID = LuaHelper::GetValue<int32_t>(L, "CardID");
    const int32_t cardLv = LuaHelper::GetValue<int32_t>(L, "CardLv");
    const int32_t cardExp = LuaHelper::GetValue<int32_t>(L, "CardExp");
    const int32_t cardStar = LuaHelper::GetValue<int32_t>(L, "CardStar");
    const bool cardEvolve = LuaHelper::GetValue<bool>(L, "CardEvolve");
    const int32_t collectCards = LuaHelper::GetValue<int32_t>(L, "CollectCards");
    const int32_t stageProgress = LuaHelper::GetValue<int32_t>(L, "StageProgress");
    const int32_t lastUseTime = LuaHelper::GetValue<int32_t>(L, "LastUseTime");
    const int32_t lastSendKeyTime = LuaHelper::GetValue<int32_t>(L, "LastSendKeyTime");
    // The constructor takes id, level, star and evolve state in that order; experience is not
    // among them and has to be set separately.
    auto card = std::make_shared<CardData>(cardID, cardLv, cardStar, cardEvolve);
    card->Exp = cardExp;
    auto player = std::make_shared<FriendData>();
    // Sets the identity and the card; the rest is assigned field by field. Two names change on the
    // way: CollectCards becomes CardSize and StageProgress becomes StageProcess.
    player->SetFriendData(id, std::move(name), lv, std::move(card));
    player->Icon = icon;
    player->IsIconEvolve = iconEvolve;
    player->AvatarFrame = avatarFrame;
    player->LastLoginTime = lastLoginTime;
    player->SelfInfo = std::move(selfInfo);
    player->CardSize = collectCards;
    player->StageProcess = stageProgress;
    player->LastUseTime = lastUseTime;
    player->LastSendKeyTime = lastSendKeyTime;
    return player;
}

// The record is parsed even when there is no store, and the result is then simply dropped. The
// other player readers work the same way.
void UpdateFriendData::UpdateFriend(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.UpdateFriend", L);
    FriendDataPtr player = ReadPlayer(L);
    if (DB::IsValid()) Upsert(EFriendTabType::eFTT_Friend, std::move(player));
}

// The handler has emptied this tab before the walk, so the update half of Upsert matters just for
// a player sent twice in one batch.
void UpdateFriendData::UpdatePasser(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.UpdatePasser", L);
    FriendDataPtr player = ReadPlayer(L);
    if (DB::IsValid()) Upsert(EFriendTabType::eFTT_Recommend, std::move(player));
}

// Goes to the store's own search entry instead of through Upsert, once for each player found.
void UpdateFriendData::SearchFriend(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.SearchFriend", L);
    FriendDataPtr player = ReadPlayer(L);
    if (DB::IsValid()) DB::Friend()->SearchFriend(std::move(player));
}

// Does the work of Upsert by hand, because it has to know whether the player is new: an update
// stays silent.
void UpdateFriendData::UpdateWaitResponse(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.UpdateWaitResponse", L);
    FriendDataPtr player = ReadPlayer(L);
    if (!DB::IsValid()) return;
    FriendDB* store = DB::Friend();
    if (store->HasApply(player->ID)) {
        store->UpdateFriendData(EFriendTabType::eFTT_Apply, std::move(player));
        return;
    }
    store->AddFriendData(EFriendTabType::eFTT_Apply, std::move(player));
    // One toast for each new player, raised in the middle of the walk. In a later batch of three
    // with one player already held, two toasts appear.
    if (store->ApplyInit) Toast(Util::GetTextIndex(ETextIndex::eTI_5522_FriendInviteSucess));
}

// Invites live in the Accept tab, while waiting responses live in the Apply tab. RemoveInvite and
// RemoveWaitResponse must use the same pairing.
void UpdateFriendData::UpdateInvite(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.UpdateInvite", L);
    FriendDataPtr player = ReadPlayer(L);
    if (DB::IsValid()) Upsert(EFriendTabType::eFTT_Accept, std::move(player));
}

// A sent key is identified by the friend's id alone: a second record for the same id replaces the
// time instead of adding an entry.
void UpdateFriendData::UpdateSendKey(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.UpdateSendKey", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t sendTime = LuaHelper::GetValue<int32_t>(L, "SendTime");
    if (!DB::IsValid()) return;
    FriendDB* store = DB::Friend();
    if (store->HasSendKeyData(id))
        store->UpdateSendKeyData(id, sendTime);
    else
        store->AddSendKeyData(MakeFriendKeyData(id, sendTime));
}

// Nothing of the set itself is stored; it is just the way to its keys.
void UpdateFriendData::UpdateRecvKeySet(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.UpdateRecvKeySet", L);
    WalkKeys(L, &UpdateFriendData::UpdateRecvKey);
}

void UpdateFriendData::UpdateRecvKey(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.UpdateRecvKey", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t getTime = LuaHelper::GetValue<int32_t>(L, "GetTime");
    if (!DB::IsValid()) return;
    FriendDB* store = DB::Friend();
    // A received key is identified by id and time together. (5, 100) and (5, 200) are two keys
    // from one friend, while a second (5, 100) is skipped, so sending a batch again does not
    // double the keys.
    if (!store->HasKeyData(id, getTime)) store->AddKeyData(MakeFriendKeyData(id, getTime));
}

// Removes the player from the Friend tab and from no other; the record needs no more than the ID.
void UpdateFriendData::RemoveFriend(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.RemoveFriend", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (DB::IsValid()) DB::Friend()->RemoveFriendData(EFriendTabType::eFTT_Friend, id);
}

// Clears the entry that UpdateWaitResponse made, hence the Apply tab. No toast is shown for a
// removal.
void UpdateFriendData::RemoveWaitResponse(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.RemoveWaitResponse", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (DB::IsValid()) DB::Friend()->RemoveFriendData(EFriendTabType::eFTT_Apply, id);
}

// Counterpart of UpdateInvite, hence the Accept tab.
void UpdateFriendData::RemoveInvite(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.RemoveInvite", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (DB::IsValid()) DB::Friend()->RemoveFriendData(EFriendTabType::eFTT_Accept, id);
}

// The id is enough here, as UpdateSendKey keeps one entry for each friend.
void UpdateFriendData::RemoveSendKey(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.RemoveSendKey", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    if (DB::IsValid()) DB::Friend()->RemoveSendKeyData(id);
}

// Unpacks a set in the same way as UpdateRecvKeySet. The handler counts these sets for its toast,
// so each list element must remain one set.
void UpdateFriendData::RemoveRecvKeySet(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.RemoveRecvKeySet", L);
    WalkKeys(L, &UpdateFriendData::RemoveRecvKey);
}

void UpdateFriendData::RemoveRecvKey(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.RemoveRecvKey", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "ID");
    const int32_t getTime = LuaHelper::GetValue<int32_t>(L, "GetTime");
    // Both values are needed to name the key: with the id alone, several keys from the same friend
    // could not be told apart.
    if (DB::IsValid()) DB::Friend()->RemoveKeyData(id, getTime);
}

// Fills the Temp tab by the same add-or-update rule as friends; the handler sends no refresh
// afterwards.
void UpdateFriendData::UpdateTempFriend(lua_State* L) {
    ZY_HOTFIX_S("UpdateFriendData.UpdateTempFriend", L);
    FriendDataPtr player = ReadPlayer(L);
    if (DB::IsValid()) Upsert(EFriendTabType::eFTT_Temp, std::move(player));
}

}  // namespace ZyNetwork
