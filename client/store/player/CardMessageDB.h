#pragma once
// The card discussion boards (reached as DB::CardMessage()): per card the
// messages loaded, up to three popular ones, the time window of what is loaded,
// the player's own latest message and the ids the player liked or reported.
// Flow 64 fills it; boards are created on first use and live until the next
// return to login. Messages are shared by the board's lists and the lists
// handed out.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/OrderedMap.h"

enum class ECardMessageState : int32_t {
    eCMS_None = 0,
    eCMS_Normal = 1,
    eCMS_Remove = 2,  // never in the random pick
    eCMS_Ban = 3,     // its content is replaced on arrival
};
const char* ToString(ECardMessageState state);

// One message.
class CardMessage {
public:
    int32_t MessageID = 0;  // unique within a board
    int32_t TimeStamp = 0;  // the server's stamp; moves the board's time window
    int32_t WriteTime = 0;  // Unix seconds; orders the shown messages
    ECardMessageState State = ECardMessageState::eCMS_None;
    int32_t Likes = 0;
    int32_t CardID = 0;
    int32_t CharacterID = 0;  // the writer's player id
    std::string CharacterName;
    std::string Content;
    bool IsHot = false;  // in its board's popular list
};

using CardMessagePtr = std::shared_ptr<CardMessage>;

// One card's board.
class CardMessageCollection {
public:
    static constexpr int32_t POPULAR_MESSAGE_COUNT = 3;
    static constexpr int32_t POPULAR_LIKES_THRESHOLD = 2;

    int32_t NewestTime() const { return m_NewestTime; }
    int32_t OldestTime() const { return m_OldestTime; }
    const engine::OrderedMap<int32_t, CardMessagePtr>& MessageDict() const { return m_MessageDict; }
    const std::vector<CardMessagePtr>& PopularMessageList() const { return m_PopularMessageList; }
    const CardMessagePtr& LastLeaveMessage() const { return m_LastLeaveMessage; }

    // Replaces a stored copy of the same id.
    void AddMessage(const CardMessagePtr& cardMessage);
    // Widens the time window to the message's stamp.
    void CheckMessageTime(const CardMessage& cardMessage);
    // The player's own message (its writer is the player record's id) becomes the
    // latest, whatever its time.
    void CheckSelfMessage(const CardMessagePtr& cardMessage);
    void AddAppraiseMessage(const std::vector<int32_t>& messageIDs);
    bool HasAppraised(int32_t messageID) const;
    void AddReportMessage(const std::vector<int32_t>& messageIDs);
    bool HasReported(int32_t messageID) const;

    bool HasPopularMessage() const { return !m_PopularMessageList.empty(); }
    // Places a message of at least two likes by its likes (an earlier one first
    // among equals), keeping at most three.
    void AddPopularMessage(const CardMessagePtr& cardMessage);
    void RemoveFromPopular(const CardMessage& cardMessage);
    bool IsPopular(const CardMessage& cardMessage) const;
    // At most 30 minus the popular count of the other messages not removed,
    // chosen at random (the engine's random source) and newest written first.
    std::vector<CardMessagePtr> RandomGetNonPopularMessages() const;

    int32_t m_NewestTime = 0;
    int32_t m_OldestTime = 0;  // 0: none yet
    std::vector<int32_t> m_AppraiseList;
    std::vector<int32_t> m_ReportList;
    engine::OrderedMap<int32_t, CardMessagePtr> m_MessageDict;  // in order of arrival
    std::vector<CardMessagePtr> m_PopularMessageList;
    CardMessagePtr m_LastLeaveMessage;

private:
    static constexpr int32_t kShownMessageCount = 30;
};

class CardMessageDB {
public:
    CardMessageDB() = default;

    // A new or changed message: stored, the time window moved, the player's own
    // noted, and placed again in the popular list.
    void AddMessageAndCheckTime(const CardMessagePtr& cardMessage);
    // A message of a board's first load: as above without the time window.
    void InitMessage(const CardMessagePtr& cardMessage);
    // The board of the card, created empty when absent; never null.
    CardMessageCollection* GetOrNewCardMessageCollection(int32_t cardID);
    // A banned message shows the ban text instead of its content.
    void PreprocessCardMessage(CardMessage& cardMessage) const;
    // The popular messages, then the random pick of the others.
    std::vector<CardMessagePtr> GetRandomCardMessages(int32_t cardID);
    int32_t GetNewestTime(int32_t cardID);
    int32_t GetOldestTime(int32_t cardID);
    void AddAppraiseMessage(int32_t cardID, const std::vector<int32_t>& messageList);
    void AddReportMessage(int32_t cardID, const std::vector<int32_t>& messageList);
    // These three create no board.
    bool HasAppraised(int32_t cardID, int32_t messageID) const;
    bool HasReported(int32_t cardID, int32_t messageID) const;
    CardMessagePtr GetSelfLatestMessage(int32_t cardID) const;

    std::unordered_map<int32_t, std::unique_ptr<CardMessageCollection>> m_CardMessageDict;

private:
    const CardMessageCollection* Find(int32_t cardID) const;
};
