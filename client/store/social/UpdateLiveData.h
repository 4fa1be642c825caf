#pragma once
// Flow 45, the live channels (script table "LiveInfo"): the player's channels,
// chat rooms, gifts, votes and the answer to entering a channel.
#include <cstdint>
#include <memory>

#include "client/store/social/ChannelDB.h"

struct lua_State;

enum class EUpdateLiveOP : int32_t {
    eULOP_NotifyPlayerChannel = 0,
    eULOP_UpdateChannelData = 1,
    eULOP_UpdateMessage = 2,
    eULOP_EnterChannel = 3,
    eULOP_UpdateGift = 4,
    eULOP_VoteResult = 5,
    eULOP_UpdatePlayerChannel = 6,
    eULOP_UpdateChannelMessage = 7,
};
const char* ToString(EUpdateLiveOP op);

class UpdateLiveData {
public:
    static void OnUpdateLiveData(lua_State* L);

    // Record readers (one record at the stack top).
    static void GetPlayerChannel(lua_State* L);
    static void GetNewPlayerChannel(lua_State* L);
    static void GetChannelData(lua_State* L);
    static std::shared_ptr<LiveUpdateData> GetMessageUpdate(lua_State* L);
    static void GetChannelMessage(lua_State* L);
    static void GetGift(lua_State* L);
    static void GetVoteUpdate(lua_State* L);
    // Field readers of the records above.
    static LiveMessageList GetMessages(lua_State* L);
    static LiveVoteDict GetVotes(lua_State* L);
};
