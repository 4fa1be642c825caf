#pragma once
// Flow 25, friends and keys (script table "FriendInfo"). Operations 0 to 4 and
// 12 carry player records into the friend store's lists (updated in place when
// held, else appended); 5 and 10 the keys sent, 6 and 11 sets of keys received
// (each set a list field "Keys"); 7 to 9 remove players; 13 and 14 read one
// value from the table itself. Other operations do nothing, silently.
#include <cstdint>
#include <memory>

struct lua_State;
class FriendData;

namespace ZyNetwork {

enum class EUpdateFriendOP : int32_t {
    eUFOP_UpdateFriend = 0,
    eUFOP_UpdatePasser = 1,
    eUFOP_SearchFriend = 2,
    eUFOP_UpdateWaitResponse = 3,
    eUFOP_UpdateInvite = 4,
    eUFOP_UpdateSendKey = 5,
    eUFOP_UpdateRecvKey = 6,
    eUFOP_RemoveFriend = 7,
    eUFOP_RemoveWaitResponse = 8,
    eUFOP_RemoveInvite = 9,
    eUFOP_RemoveSendKey = 10,
    eUFOP_RemoveRecvKey = 11,
    eUFOP_UpdateTempFriend = 12,
    eUFOP_UpdateRecommendCD = 13,
    eUFOP_UpdatePlayerFriendData = 14,
};
const char* ToString(EUpdateFriendOP op);

class UpdateFriendData {
public:
    static void OnUpdateFriendData(lua_State* L);

    // The shared player reader: every field of one record at the stack top.
    static std::shared_ptr<FriendData> ReadPlayer(lua_State* L);

    // Record readers (one record at the stack top).
    static void UpdateFriend(lua_State* L);
    static void UpdatePasser(lua_State* L);
    static void SearchFriend(lua_State* L);
    static void UpdateWaitResponse(lua_State* L);
    static void UpdateInvite(lua_State* L);
    static void UpdateSendKey(lua_State* L);
    static void UpdateRecvKeySet(lua_State* L);
    static void UpdateRecvKey(lua_State* L);
    static void RemoveFriend(lua_State* L);
    static void RemoveWaitResponse(lua_State* L);
    static void RemoveInvite(lua_State* L);
    static void RemoveSendKey(lua_State* L);
    static void RemoveRecvKeySet(lua_State* L);
    static void RemoveRecvKey(lua_State* L);
    static void UpdateTempFriend(lua_State* L);
};

}  // namespace ZyNetwork
