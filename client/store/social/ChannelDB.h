#pragma once
// The player's live channels (broadcasts and films) per main character, newest
// first, with their chat rooms, gifts and audience votes, and the channel last
// entered. Flow 45 writes it; the phone and the live scene read it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "client/tables/ChannelQueryTable.h"
#include "client/common/Refresh.h"
#include "engine/core/DateTime.h"

// One chat-room line; its time is the playback second at which it shows.
class LiveMessage : public IRefreshData {
public:
    LiveMessage(int32_t id, std::string senderName, std::string content, float time)
        : m_Id(id), m_SenderName(std::move(senderName)), m_Content(std::move(content)), m_Time(time) {}
    int32_t ID() const { return m_Id; }
    const std::string& SenderName() const { return m_SenderName; }
    const std::string& Content() const { return m_Content; }
    float Time() const { return m_Time; }

    int32_t m_Id = 0;
    std::string m_SenderName;
    std::string m_Content;
    float m_Time = 0;
};
using LiveMessagePtr = std::shared_ptr<LiveMessage>;
using LiveMessageList = std::vector<LiveMessagePtr>;
// Select group id -> option number (from 1) -> count.
using LiveVoteCounts = std::map<int32_t, int32_t>;
using LiveVoteDict = std::map<int32_t, LiveVoteCounts>;

// Payload of eER_LiveChatRoom: the messages of one channel's update.
class LiveUpdateData : public IRefreshData {
public:
    int32_t CurrentChannelID() const { return m_CurrentChannelID; }
    const LiveMessageList& LiveMessages() const { return m_LiveMessages; }

    int32_t m_CurrentChannelID = 0;
    int32_t m_CurrentGroupID = 0;
    LiveMessageList m_LiveMessages;
    std::shared_ptr<LiveVoteDict> m_LiveVotes;
};

class LiveData {
public:
    explicit LiveData(int32_t id) : m_Id(id) {}

    int32_t ID() const { return m_Id; }
    int32_t GiftNum() const { return m_GiftNum; }
    const LiveMessageList& Messages() const { return m_Messages; }
    // The chat room replaced by these lines.
    void SetMessages(LiveMessageList messages);
    LiveVoteDict& SelectVote() { return m_SelectVote; }
    const engine::DateTime& GetTime() const { return m_GetTime; }
    bool IsUnlock() const { return m_IsUnlock; }
    bool HaveMessage() const { return m_HaveMessage; }

    // False, and nothing added, for an id already held.
    bool AddMessage(LiveMessagePtr message);
    // Whether the channel's live event has not begun, runs now, or is over; all
    // false without an event record.
    bool IsNotStarted() const;
    bool IsPlaying() const;
    bool IsOutDate() const;
    float GetPlayingNowTime() const;
    void UpdateVote(int32_t groupID, LiveVoteCounts counts);
    void UpdateVote(int32_t groupID, int32_t option, int32_t count);
    int32_t GetVoteNum(int32_t groupID, int32_t option) const;
    // The winning option of a vote point, 1..size, or 0 when size is below 1.
    int32_t GetVoteSelect(int32_t groupID, int32_t size) const;

    // Before any time is set a record sorts last.
    static constexpr engine::DateTime kMinTime{1, 1, 1, 0, 0, 0, 0, 1, 1};

    int32_t m_Id = 0;
    int32_t m_GiftNum = 0;
    LiveVoteDict m_SelectVote;
    engine::DateTime m_GetTime = kMinTime;
    bool m_IsUnlock = false;
    bool m_HaveMessage = false;

private:
    LiveMessageList m_Messages;
    std::unordered_set<int32_t> m_MessageIDs;  // of m_Messages: a long chat is not scanned per line
};
using LiveDataPtr = std::shared_ptr<LiveData>;
using LiveDataList = std::vector<LiveDataPtr>;

class ChannelDB {
public:
    LiveDataList& GetOrNewLiveDataList(EChannelCharType charType);
    LiveData* GetOrNewLiveData(EChannelCharType charType, int32_t channelID);
    void SortLiveDataList(EChannelCharType charType);
    LiveDataList* GetFilmsByType(EChannelCharType charType);
    LiveData* GetNewestFilmByType(EChannelCharType charType);
    LiveData* GetLiveData(EChannelCharType charType, int32_t channelID);

    void AddPlayerLiveData(int32_t channelID, int32_t getTime, bool isUnlock, bool hasMessage);
    void AddLiveData(int32_t channelID, int32_t giftNum, LiveMessageList messages, LiveVoteDict voteDict);
    void AddLiveMessages(int32_t channelID, const LiveMessageList& messages);
    bool AddLiveMessage(int32_t channelID, LiveMessagePtr message);
    int32_t GetGiftData(int32_t channelID);
    bool UpdateGiftData(int32_t channelID, int32_t giftNum);
    const LiveVoteCounts* GetLiveVotes(int32_t channelID, int32_t groupID);
    void UpdateLiveVotes(int32_t channelID, const LiveVoteDict& voteDict);
    int32_t GetCurrentChannelSelect(int32_t groupID, int32_t size);
    bool IsCurrentChannelLive();
    void DefaultData();
    void AddNewLiveData(const ChannelQueryRow* row);

    std::string& CurrentLiveEventName() { return m_CurrentLiveEventName; }
    const ChannelQueryRow* CurrentLiveData() const { return m_CurrentLiveData; }
    int32_t StartPlayTime() const { return m_StartPlayTime; }

    std::map<EChannelCharType, LiveDataList> m_LiveDataDict;
    std::string m_CurrentLiveEventName;
    const ChannelQueryRow* m_CurrentLiveData = nullptr;
    int32_t m_StartPlayTime = 0;

private:
    // The channel's table row, or null (the table logs the miss).
    static const ChannelQueryRow* Row(int32_t channelID);
};
