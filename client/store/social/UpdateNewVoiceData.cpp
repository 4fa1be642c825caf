/*
 * Handles the messages of the new voice mode: play records, rooms, invitations, position changes,
 * the start of a game, its phases and its scores. The handler runs in two stages. The switch reads
 * the table, writes to the store or builds a payload, and notes a refresh code or a toast; after
 * it the Lua state is cleared, and only then are the toast and the refresh sent. Nested data comes
 * from the helpers and the Get methods, which expect their record at the stack top and leave the
 * stack as they found it.
 */
#include "client/store/social/UpdateNewVoiceData.h"

#include <lua.hpp>

#include <string>
#include <vector>

#include "client/common/Util.h"
#include "client/net/LuaHelper.h"
#include "client/store/social/OtherCardRecord.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/tables/ETextIndex.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"

using namespace ZyDB;

namespace ZyNetwork {

namespace {

// Null while the database is not valid. Callers check it after reading, so a message without a
// store still leads to its refresh.
NewVoiceDB* Voice() { return DB::IsValid() ? DB::NewVoice() : nullptr; }


// Wraps the list in a new shared object, so the result is not null even when the team has no
// members. Members keep the order in which they were sent.
std::shared_ptr<NewVoiceTeam> ReadTeam(lua_State* L, const char* field) {
    return std::make_shared<NewVoiceTeam>(LuaHelper::GetContainer<NewVoiceTeam>(
        L, field, [](lua_State* s, NewVoiceTeam& team) { team.push_back(UpdateNewVoiceData::GetMember(s)); }));
}

// One list per phase, each a dictionary member id -> what `entry` reads of it.
template <class Dict, class F>
std::shared_ptr<std::vector<Dict>> ReadPhases(lua_State* L, const char* field, const char* inner, F entry) {
    // Phases carry no number of their own: the position in the outer list is the phase. If the
    // second phase holds ids 8 and 9, element 1 of the result is a dictionary with those two keys.
    return std::make_shared<std::vector<Dict>>(
        LuaHelper::GetContainer<std::vector<Dict>>(L, field, [inner, entry](lua_State* s, std::vector<Dict>& phases) {
            // A phase with an empty inner list still adds an empty dictionary, which keeps the
            // later phases at their right positions.
            phases.push_back(LuaHelper::GetContainer<Dict>(s, inner, [entry](lua_State* e, Dict& dict) {
                const int32_t id = LuaHelper::GetValue<int32_t>(e, "ID");
                dict[id] = entry(e);  // a repeated member id keeps the later entry
            }));
        }));
}

// Each record holds nothing but "Score" for this reader, so the position in the list is all that
// tells the scores apart.
std::shared_ptr<std::vector<int32_t>> ReadScores(lua_State* L, const char* field) {
    return std::make_shared<std::vector<int32_t>>(LuaHelper::GetContainer<std::vector<int32_t>>(
        L, field, [](lua_State* s, std::vector<int32_t>& list) { list.push_back(LuaHelper::GetValue<int32_t>(s, "Score")); }));
}

}  // namespace

void UpdateNewVoiceData::OnUpdateNewVoiceData(lua_State* L) {
    ZY_HOTFIX_S("UpdateNewVoiceData.OnUpdateNewVoiceData", L);
    using O = EUpdateNewVoiceOP;
    const auto op = static_cast<O>(LuaHelper::GetValue<int32_t>(L, 2));
    // The guard pops the table and empties the stack on every path, a failing reader included.
    LuaTableGuard guard(L, "NewVoiceInfo");
    // These four carry the outcome of the switch to the lines after it. A branch that leaves the
    // code at eER_None sends no refresh, and a branch that sets no payload sends a null one.
    ERefresh code = ERefresh::eER_None;
    std::unique_ptr<IRefreshData> payload;
    ETextIndex toast{};
    bool showToast = false;
    switch (op) {
        case O::eUNVOP_UpdatePlayerNewVoiceData:
            LuaHelper::GetListFields(L, &UpdateNewVoiceData::GetPlayRecord);
            code = ERefresh::eER_LoadPlayerNewVoiceData;
            break;
        // Entering and updating a room share one path: the full room is read and handed to the
        // store both times. Only the refresh code tells the screens which of the two happened.
        case O::eUNVOP_EnterNewVoiceRoom:
        case O::eUNVOP_UpdateNewVoiceRoom: {
            NewVoiceStageDataPtr room = GetRoom(L);
            if (NewVoiceDB* voice = Voice()) voice->UpdateNewVoiceRoomData(std::move(room));
            code = op == O::eUNVOP_EnterNewVoiceRoom ? ERefresh::eER_EnterNewVoiceRoom : ERefresh::eER_UpdateNewVoiceRoom;
            break;
        }
        // Reads nothing from the table; the operation number alone says what to do.
        case O::eUNVOP_LeaveNewVoiceRoom:
            if (NewVoiceDB* voice = Voice()) voice->LeaveNewVoiceRoom();
            code = ERefresh::eER_LeaveNewVoiceRoom;
            break;
        // An invitation is kept in no store. It exists only as the payload, so a screen that
        // ignores the refresh loses it. The replies, position requests, support, chat and next
        // phase below work the same way.
        case O::eUNVOP_InvitePlayer: {
            auto data = std::make_unique<NewVoiceInvitePlayerData>();
            data->OwnerID = LuaHelper::GetValue<int32_t>(L, "OwnerID");
            data->RecommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
            data->Difficulty = LuaHelper::GetValue<int32_t>(L, "Difficulty");
            data->Name = LuaHelper::GetName(L, "Name");
            payload = std::move(data);
            code = ERefresh::eER_NewVoiceInvitePlayer;
            break;
        }
        case O::eUNVOP_ReplyInvite: {
            auto data = std::make_unique<NewVoiceReplyInviteData>();
            data->ID = LuaHelper::GetValue<int32_t>(L, "ID");
            data->Reply = LuaHelper::GetValue<bool>(L, "Reply");
            payload = std::move(data);
            code = ERefresh::eER_NewVoiceReplyInvite;
            break;
        }
        // The list is built completely before the store sees it and is passed over as one object,
        // not entry by entry.
        case O::eUNVOP_UpdateInviteList: {
            auto list = std::make_shared<NewVoiceInviteList>(LuaHelper::GetContainer<NewVoiceInviteList>(
                L, "InviteList", [](lua_State* s, NewVoiceInviteList& l) { l.push_back(GetInvite(s)); }));
            if (NewVoiceDB* voice = Voice()) voice->UpdateInviteListData(std::move(list));
            code = ERefresh::eER_UpdateInviteList;
            break;
        }
        case O::eUNVOP_RequestChangePosition: {
            auto data = std::make_unique<NewVoiceRequestChangePositionData>();
            data->ID = LuaHelper::GetValue<int32_t>(L, "ID");
            payload = std::move(data);
            code = ERefresh::eER_NewVoiceRequestChangePosition;
            break;
        }
        case O::eUNVOP_ReplyChangePosition: {
            auto data = std::make_unique<NewVoiceReplyChangePositionData>();
            data->ID = LuaHelper::GetValue<int32_t>(L, "ID");
            data->Reply = LuaHelper::GetValue<bool>(L, "Reply");
            payload = std::move(data);
            code = ERefresh::eER_NewVoiceReplyChangePosition;
            break;
        }
        case O::eUNVOP_GameStart: {
            // The three small readers here say what one member's entry holds; ReadPhases supplies
            // the walk around them. Each serves both the rival and the player side, so a change in
            // format affects both.
            const auto times = [](lua_State* e) { return LuaHelper::GetValue<int32_t>(e, "Times"); };
            // "Times" is a list here, with one "Time" per record, while the reader above takes a
            // field of the same name as a single number. The two belong to different outer lists
            // and must not be swapped.
            const auto seconds = [](lua_State* e) {
                return LuaHelper::GetContainer<std::vector<float>>(
                    e, "Times", [](lua_State* t, std::vector<float>& l) { l.push_back(LuaHelper::GetValue<float>(t, "Time")); });
            };
            const auto chats = [](lua_State* e) {
                return LuaHelper::GetContainer<std::vector<NewVoiceChatData>>(
                    e, "Data", [](lua_State* t, std::vector<NewVoiceChatData>& l) {
                        NewVoiceChatData chat;
                        chat.ID = LuaHelper::GetValue<int32_t>(t, "ID");
                        chat.Time = LuaHelper::GetValue<float>(t, "Time");
                        l.push_back(chat);
                    });
            };
            // The value_type of each list type is the dictionary for one phase, which is what
            // ReadPhases expects as its first template argument. The inner field is "Support" for
            // counts and times but "Chat" for the chat lists.
            auto rivalTimes = ReadPhases<SupportTimesList::value_type>(L, "RivalSupportTimes", "Support", times);
            auto rivalSupports = ReadPhases<SupportsList::value_type>(L, "RivalSupports", "Support", seconds);
            auto rivalChats = ReadPhases<ChatsList::value_type>(L, "RivalChats", "Chat", chats);
            auto playerTimes = ReadPhases<SupportTimesList::value_type>(L, "PlayerSupportTimes", "Support", times);
            auto playerSupports = ReadPhases<SupportsList::value_type>(L, "PlayerSupports", "Support", seconds);
            auto playerChats = ReadPhases<ChatsList::value_type>(L, "PlayerChats", "Chat", chats);
            // All six lists are read before the store is touched, so a reader that fails partway
            // starts no game with incomplete data. The argument order is rival first, then player,
            // each as counts, times and chats.
            if (NewVoiceDB* voice = Voice())
                voice->GameStart(std::move(rivalTimes), std::move(rivalSupports), std::move(rivalChats),
                                 std::move(playerTimes), std::move(playerSupports), std::move(playerChats));
            code = ERefresh::eER_NewVoiceGameStart;
            break;
        }
        case O::eUNVOP_PlayerSupport: {
            auto data = std::make_unique<NewVoicePlayerSupportData>();
            data->ID = LuaHelper::GetValue<int32_t>(L, "ID");
            payload = std::move(data);
            code = ERefresh::eER_NewVoiceSupport;
            break;
        }
        case O::eUNVOP_PlayerChat: {
            auto data = std::make_unique<NewVoicePlayerChatData>();
            data->ID = LuaHelper::GetValue<int32_t>(L, "ID");
            data->ChatID = LuaHelper::GetValue<int32_t>(L, "ChatID");
            payload = std::move(data);
            code = ERefresh::eER_NewVoiceChat;
            break;
        }
        // Only the screens learn of the new phase; the store is not told here.
        case O::eUNVOP_NextPhase: {
            auto data = std::make_unique<NewVoiceNextPhaseData>();
            data->Phase = LuaHelper::GetValue<int32_t>(L, "Phase");
            payload = std::move(data);
            code = ERefresh::eER_NewVoiceNextPhase;
            break;
        }
        // The two sides travel as separate lists, and the rival's comes first in the store call
        // too.
        case O::eUNVOP_PerformComplete: {
            auto rival = ReadScores(L, "RivalTeamScore");
            auto player = ReadScores(L, "PlayerTeamScore");
            if (NewVoiceDB* voice = Voice()) voice->PerformComplete(std::move(rival), std::move(player));
            code = ERefresh::eER_NewVoicePerformComplete;
            break;
        }
        // Sets a toast but no refresh code, so the message is shown and no screen is refreshed. A
        // message number without a case shows nothing.
        case O::eUNVOP_NotifyMessage:
            switch (static_cast<ENewVoiceMessage>(LuaHelper::GetValue<int32_t>(L, "Message"))) {
                case ENewVoiceMessage::eNVM_TeamIsFull: toast = ETextIndex::eTI_9206_TeamIsFull; showToast = true; break;
                case ENewVoiceMessage::eNVM_RewardTimesExceed:
                    toast = ETextIndex::eTI_9210_RewardTimesExceed;
                    showToast = true;
                    break;
                case ENewVoiceMessage::eNVM_RoomNotMatch: toast = ETextIndex::eTI_9211_RoomNotMatch; showToast = true; break;
                default: break;
            }
            break;
        default:
            // Operations without work and unknown ones: nothing, not logged.
            break;
    }
    // Must stay after the switch, which still reads fields, and before the two calls below, so
    // that the screens do not run on top of this message's table.
    guard.ClearLuaState();
    if (showToast) MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(toast));
    // The payload is freed when this function returns, so a receiver may not keep the pointer.
    // Without a UIManager the refresh is skipped and a payload that went to no store is gone.
    if (code != ERefresh::eER_None && UIManager::main) UIManager::OnRefresh(code, payload.get());
}

// Handles one record of the list, keyed by "RecommendID"; the refresh follows once, after the
// whole list.
void UpdateNewVoiceData::GetPlayRecord(lua_State* L) {
    ZY_HOTFIX_S("UpdateNewVoiceData.GetPlayRecord", L);
    const int32_t id = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    const int32_t times = LuaHelper::GetValue<int32_t>(L, "PlayTimes");
    const int32_t reset = LuaHelper::GetValue<int32_t>(L, "ResetTime");
    if (NewVoiceDB* voice = Voice()) voice->UpdatePlayerNewVoiceData(id, times, reset);
}

// Builds a fresh room each time instead of changing the held one, so a field the message leaves
// out does not keep its earlier value. Both teams are set, even when empty.
NewVoiceStageDataPtr UpdateNewVoiceData::GetRoom(lua_State* L) {
    ZY_HOTFIX_SR("UpdateNewVoiceData.GetRoom", L);
    auto room = std::make_shared<NewVoiceStageData>();
    room->OwnerID = LuaHelper::GetValue<int32_t>(L, "OwnerID");
    room->RecommendID = LuaHelper::GetValue<int32_t>(L, "RecommendID");
    room->Difficulty = LuaHelper::GetValue<int32_t>(L, "Difficulty");
    room->CloseTime = LuaHelper::GetValue<int32_t>(L, "CloseTime");
    room->RivalTeam = ReadTeam(L, "RivalTeam");
    room->PlayerTeam = ReadTeam(L, "PlayerTeam");
    return room;
}

// Reads "TeamCards" from whatever table is at the stack top, so callers must have "RivalData" open
// there. The list object itself is not null, even with no cards.
std::shared_ptr<CardList> UpdateNewVoiceData::GetCards(lua_State* L) {
    return std::make_shared<CardList>(LuaHelper::GetContainer<CardList>(
        L, "TeamCards", [](lua_State* s, CardList& list) { list.push_back(ReadOtherCardRecord(s, "ID")); }));
}

// Reads from two levels: the id, position and state flags come from the member's own record, the
// name, looks and cards from its "RivalData" sub-table.
NewVoicePlayerDataPtr UpdateNewVoiceData::GetMember(lua_State* L) {
    ZY_HOTFIX_SR("UpdateNewVoiceData.GetMember", L);
    auto member = std::make_shared<NewVoicePlayerData>();
    member->ID = LuaHelper::GetValue<int32_t>(L, "ID");
    member->Position = LuaHelper::GetValue<int32_t>(L, "Position");
    member->IsOnline = LuaHelper::GetValue<bool>(L, "IsOnline");
    member->IsReady = LuaHelper::GetValue<bool>(L, "IsReady");
    member->IsSetting = LuaHelper::GetValue<bool>(L, "IsSetting");
    member->IsChanging = LuaHelper::GetValue<bool>(L, "IsChanging");
    // Leaves the sub-table, or whatever value the field has, at the stack top. Both ways out of
    // this method must pop it once, or the walk over the team would go on with the wrong value on
    // top.
    LuaHelper::SetField(L, "RivalData");
    // A member sent without its profile keeps the defaults instead of failing the message.
    if (!lua_istable(L, -1)) {
        LuaHelper::PopStack(L);
        // An empty list takes the place of the cards, so code that goes through a member's cards
        // need not handle a null pointer.
        member->TeamCards = std::make_shared<CardList>();
        return member;
    }
    // From here to the pop the field names refer to "RivalData". A field of the member's own
    // record has to be read before SetField or after PopStack.
    member->Name = LuaHelper::GetName(L, "Name");
    member->Level = LuaHelper::GetValue<int16_t>(L, "Level");
    member->Icon = LuaHelper::GetValue<int32_t>(L, "Icon");
    member->IconEvolve = LuaHelper::GetValue<bool>(L, "IconEvolve");
    member->AvatarFrame = LuaHelper::GetValue<int32_t>(L, "AvatarFrame");
    member->Decision = LuaHelper::GetValue<int32_t>(L, "Decision");
    member->Create = LuaHelper::GetValue<int32_t>(L, "Create");
    member->Affinity = LuaHelper::GetValue<int32_t>(L, "Affinity");
    member->Action = LuaHelper::GetValue<int32_t>(L, "Action");
    member->TeamCards = GetCards(L);
    LuaHelper::PopStack(L);
    return member;
}

// Works like GetMember, with its own flags first and the profile from "RivalData" second, but
// takes fewer profile fields.
NewVoiceInviteDataPtr UpdateNewVoiceData::GetInvite(lua_State* L) {
    ZY_HOTFIX_SR("UpdateNewVoiceData.GetInvite", L);
    auto invite = std::make_shared<NewVoiceInviteData>();
    invite->ID = LuaHelper::GetValue<int32_t>(L, "ID");
    invite->IsFriend = LuaHelper::GetValue<bool>(L, "IsFriend");
    invite->IsInvited = LuaHelper::GetValue<bool>(L, "IsInvited");
    LuaHelper::SetField(L, "RivalData");
    // An invite without a profile stays in the list with its id and two flags, an empty card list
    // and defaults for the rest.
    if (!lua_istable(L, -1)) {
        LuaHelper::PopStack(L);
        invite->TeamCards = std::make_shared<CardList>();
        return invite;
    }
    invite->Name = LuaHelper::GetName(L, "Name");
    invite->Level = LuaHelper::GetValue<int16_t>(L, "Level");
    invite->Icon = LuaHelper::GetValue<int32_t>(L, "Icon");
    invite->IconEvolve = LuaHelper::GetValue<bool>(L, "IconEvolve");
    invite->AvatarFrame = LuaHelper::GetValue<int32_t>(L, "AvatarFrame");
    invite->TeamCards = GetCards(L);
    // Balances the SetField above, so the invite record is at the stack top again when the list
    // walk continues.
    LuaHelper::PopStack(L);
    return invite;
}

}  // namespace ZyNetwork
