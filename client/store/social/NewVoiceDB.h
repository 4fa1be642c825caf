#pragma once
// New voice, the cooperative mode: each event's play count and, while the
// player is in a room, the room (owner, event, difficulty, closing time, both
// teams, the invitable players, the scripted supports and chats, the scores)
// with the player's own member record. Flow 50 writes it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/common/Refresh.h"

class CardData;

// The invitation to a new-voice room that travels with refresh code 116 to the home screen.
class NewVoiceInvitePlayerData : public IRefreshData {
public:
    int32_t OwnerID = 0;
    int32_t RecommendID = 0;
    int32_t Difficulty = 0;
    std::string Name;
};

namespace ZyDB {

using CardList = std::vector<std::shared_ptr<CardData>>;

class NewVoiceData {
public:
    int32_t PlayTimes = 0;
    int32_t ResetTime = 0;
};

class NewVoicePlayerData {
public:
    // Truncated sum over the cards of level x rarity factor x evolve x star factor; nothing calls it.
    int32_t GetForce() const;

    int32_t ID = 0;
    int32_t Position = 0;
    bool IsOnline = false;
    bool IsReady = false;
    bool IsSetting = false;
    bool IsChanging = false;
    std::string Name;
    int16_t Level = 0;
    int32_t Icon = 0;
    bool IconEvolve = false;
    int32_t AvatarFrame = 0;
    int32_t Decision = 0;
    int32_t Create = 0;
    int32_t Affinity = 0;
    int32_t Action = 0;
    std::shared_ptr<CardList> TeamCards;
};
using NewVoicePlayerDataPtr = std::shared_ptr<NewVoicePlayerData>;
using NewVoiceTeam = std::vector<NewVoicePlayerDataPtr>;

class NewVoiceInviteData {
public:
    int32_t ID = 0;
    bool IsFriend = false;
    bool IsInvited = false;
    std::string Name;
    int16_t Level = 0;
    int32_t Icon = 0;
    bool IconEvolve = false;
    int32_t AvatarFrame = 0;
    std::shared_ptr<CardList> TeamCards;
};
using NewVoiceInviteDataPtr = std::shared_ptr<NewVoiceInviteData>;
using NewVoiceInviteList = std::vector<NewVoiceInviteDataPtr>;

class NewVoiceChatData {
public:
    int32_t ID = 0;
    float Time = 0;
};

// Per phase: member id -> value.
using SupportTimesList = std::vector<std::map<int32_t, int32_t>>;
using SupportsList = std::vector<std::map<int32_t, std::vector<float>>>;
using ChatsList = std::vector<std::map<int32_t, std::vector<NewVoiceChatData>>>;

class NewVoiceStageData {
public:
    int32_t OwnerID = 0;
    int32_t RecommendID = 0;
    int32_t Difficulty = 0;  // an ENewVoiceDifficulty
    int32_t CloseTime = 0;
    std::shared_ptr<NewVoiceTeam> RivalTeam;
    std::shared_ptr<NewVoiceTeam> PlayerTeam;
    std::shared_ptr<NewVoiceInviteList> InviteList;
    int32_t CurrentPhase = 0;
    std::shared_ptr<SupportTimesList> RivalSupportTimes;
    std::shared_ptr<SupportsList> RivalSupports;
    std::shared_ptr<ChatsList> RivalChats;
    std::shared_ptr<SupportTimesList> PlayerSupportTimes;
    std::shared_ptr<SupportsList> PlayerSupports;
    std::shared_ptr<ChatsList> PlayerChats;
    std::shared_ptr<std::vector<int32_t>> RivalTeamScore;
    std::shared_ptr<std::vector<int32_t>> PlayerTeamScore;
};
using NewVoiceStageDataPtr = std::shared_ptr<NewVoiceStageData>;

// The payloads of a room's live events, built for one refresh.
class NewVoiceReplyInviteData : public IRefreshData {
public:
    int32_t ID = 0;
    bool Reply = false;
};
class NewVoiceRequestChangePositionData : public IRefreshData {
public:
    int32_t ID = 0;
};
class NewVoiceReplyChangePositionData : public IRefreshData {
public:
    int32_t ID = 0;
    bool Reply = false;
};
class NewVoicePlayerSupportData : public IRefreshData {
public:
    int32_t ID = 0;
};
class NewVoicePlayerChatData : public IRefreshData {
public:
    int32_t ID = 0;
    int32_t ChatID = 0;
};
class NewVoiceNextPhaseData : public IRefreshData {
public:
    int32_t Phase = 0;
};

class NewVoiceDB {
public:
    std::map<int32_t, NewVoiceData>& GetNewVoiceData() { return m_NewVoiceData; }
    const NewVoiceStageDataPtr& GetNewVoiceStageData() const { return m_NewVoiceStageData; }
    const NewVoicePlayerDataPtr& GetNewVoicePlayerData() const { return m_NewVoicePlayerData; }

    NewVoiceData* GetNewVoiceDataByRecommendID(int32_t recommendActivityID);
    void UpdatePlayerNewVoiceData(int32_t recommendID, int32_t playTimes, int32_t resetTime);
    void UpdateNewVoiceRoomData(NewVoiceStageDataPtr room);
    void LeaveNewVoiceRoom();
    void UpdateInviteListData(std::shared_ptr<NewVoiceInviteList> inviteList);
    void GameStart(std::shared_ptr<SupportTimesList> rivalSupportTimes, std::shared_ptr<SupportsList> rivalSupports,
                   std::shared_ptr<ChatsList> rivalChats, std::shared_ptr<SupportTimesList> playerSupportTimes,
                   std::shared_ptr<SupportsList> playerSupports, std::shared_ptr<ChatsList> playerChats);
    void PerformComplete(std::shared_ptr<std::vector<int32_t>> rivalTeamScore,
                         std::shared_ptr<std::vector<int32_t>> playerTeamScore);

    std::map<int32_t, NewVoiceData> m_NewVoiceData;
    NewVoiceStageDataPtr m_NewVoiceStageData;
    NewVoicePlayerDataPtr m_NewVoicePlayerData;
};

}  // namespace ZyDB
