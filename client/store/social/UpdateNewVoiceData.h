#pragma once
// Flow 50, new voice (script table "NewVoiceInfo"): play records, entering,
// updating and leaving a room, the invite list, the scripted supports and chats
// at game start and the scores; the room's live events (invitations, answers,
// swap requests, supports, stickers, phases) only reach the screens as payloads.
#include <cstdint>
#include <memory>

#include "client/store/social/NewVoiceDB.h"

struct lua_State;

enum class EUpdateNewVoiceOP : int32_t {
    eUNVOP_None = 0,
    eUNVOP_UpdatePlayerNewVoiceData = 1,
    eUNVOP_EnterNewVoiceRoom = 2,
    eUNVOP_LeaveNewVoiceRoom = 3,
    eUNVOP_ResetNewVoiceRoom = 4,
    eUNVOP_UpdateNewVoiceRoom = 5,
    eUNVOP_InvitePlayer = 6,
    eUNVOP_ReplyInvite = 7,
    eUNVOP_UpdateInviteList = 8,
    eUNVOP_GetReady = 9,
    eUNVOP_CancelReady = 10,
    eUNVOP_BeginSetting = 11,
    eUNVOP_EndSetting = 12,
    eUNVOP_RequestChangePosition = 13,
    eUNVOP_ReplyChangePosition = 14,
    eUNVOP_GameStart = 15,
    eUNVOP_PlayerSupport = 16,
    eUNVOP_PlayerChat = 17,
    eUNVOP_PhaseComplete = 18,
    eUNVOP_NextPhase = 19,
    eUNVOP_PerformComplete = 20,
    eUNVOP_NotifyMessage = 21,
};

enum class ENewVoiceMessage : int32_t {
    eNVM_None = 0,
    eNVM_TeamIsFull = 1,
    eNVM_RewardTimesExceed = 2,
    eNVM_RoomNotMatch = 3,
};

namespace ZyNetwork {

class UpdateNewVoiceData {
public:
    static void OnUpdateNewVoiceData(lua_State* L);

    // Readers of the table (or of one element) at the stack top.
    static void GetPlayRecord(lua_State* L);
    static ZyDB::NewVoiceStageDataPtr GetRoom(lua_State* L);
    static ZyDB::NewVoicePlayerDataPtr GetMember(lua_State* L);
    static ZyDB::NewVoiceInviteDataPtr GetInvite(lua_State* L);
    static std::shared_ptr<ZyDB::CardList> GetCards(lua_State* L);
};

}  // namespace ZyNetwork
