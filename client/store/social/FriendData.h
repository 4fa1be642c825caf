#pragma once
// Another player as the client sees them (a friend, an application either
// way, a recommended or searched player, a key sender who is no longer a
// friend, an NPC passer-by offered as stage partner), and one key sent or
// received. Flow 25 builds them; the friend store holds them in its lists.
//
// Records are shared: a screen or the stage record may keep a player after a
// flow replaced or removed it, or after a return to login replaced the store.
// Names and self-introductions are other players' texts: they reach the
// screens' texts only as format arguments.
#include <cstdint>
#include <memory>
#include <string>

#include "client/common/ISubject.h"
#include "engine/core/SmallHeap.h"

class CardData;

// Which list of the friend store.
enum class EFriendTabType : int32_t {
    eFTT_Friend = 0,
    eFTT_Apply = 1,         // the player applied to them
    eFTT_Accept = 2,        // they applied to the player
    eFTT_FriendSearch = 3,  // no list: the search result is held apart
    eFTT_Recommend = 4,
    eFTT_Temp = 5,          // senders of received keys who are no friends
};

class FriendData : public ISubject {
public:
    FriendData() = default;

    void SetFriendData(int32_t id, std::string name, int32_t lv, std::shared_ptr<CardData> mainCard);
    void SetFriendData(int32_t id, std::string name, int32_t lv, int32_t icon, int32_t avatarFrame,
                       int32_t lastLoginTime, int32_t lastUseTime);
    // The story-progress line of the player's stage: the first-stage text before
    // the first chapter, else the lead's name with chapter and stage; empty for a
    // stage the map table lacks (NPC passers-by have none).
    std::string GetProgressContent() const;

    int32_t ID = 0;
    std::string Name;
    int32_t LV = 0;
    std::shared_ptr<CardData> MainCard;
    int32_t LastLoginTime = 0;  // Unix seconds
    int32_t LastUseTime = 0;    // stored, read by nothing
    int32_t Icon = 0;           // card whose art is the avatar
    bool IsIconEvolve = false;
    int32_t AvatarFrame = 0;
    std::string SelfInfo;
    int32_t CardSize = 0;
    int32_t LastSendKeyTime = 0;  // stored, read by nothing
    int32_t StageProcess = 0;     // map-table stage of the story progress
};

using FriendDataPtr = std::shared_ptr<FriendData>;

// One key: in the sent list the time from which the next key may go to that
// friend; in the received list the time it was given, which with the sender
// names the key.
class FriendKeyData {
public:
    FriendKeyData(int32_t friendID, int32_t time) : FriendID(friendID), Time(time) {}
    int32_t FriendID = 0;
    int32_t Time = 0;
};

using FriendKeyDataPtr = std::shared_ptr<FriendKeyData>;
// A key record from the small heap: a message brings them by the hundred thousand.
inline FriendKeyDataPtr MakeFriendKeyData(int32_t friendID, int32_t time) {
    return std::allocate_shared<FriendKeyData>(engine::SmallHeapAllocator<FriendKeyData>(), friendID, time);
}
