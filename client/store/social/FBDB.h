#pragma once
// The phone's feed (reached as DB::FB()): the posts the player holds, newest
// first, with the player's reply and how many comment lines are revealed, and
// the player's own posts that still wait to be posted. Flow 26 fills it.
//
// An own post (its row's poster is the player) that is not posted yet is held
// only as an id in the wait list, never in the displayed list.
#include <cstdint>
#include <memory>
#include <vector>

class ZyFBQueryRow;

class DisplayFBData {
public:
    static constexpr int32_t kMaxPlayTime = 5;  // comment lines of a post
    static constexpr int32_t kLineSeconds = 5;  // one line revealed every 5 s

    DisplayFBData(int32_t id, bool isPost, int32_t getTime, bool isReply, int32_t replyAnswer);

    int32_t DataID() const { return m_DataID; }
    bool IsPost() const { return m_IsPost; }
    int32_t GetTime() const { return m_GetTime; }
    int32_t ReplyTime() const { return m_ReplyTime; }
    int32_t PlayTime() const { return m_PlayTime; }
    bool IsReply() const { return m_IsReply; }
    int32_t ReplyAnswer() const { return m_ReplyAnswer; }
    const ZyFBQueryRow* Data() const { return m_Data; }
    // The row's poster is the player.
    bool IsOwnPost() const;

    // Recomputes the lines revealed against the server clock: one per 5 s from
    // the reveal time (a reply shows its first line at once), from the arrival
    // for another's post not replied; 0 to 5.
    void UpdatePlayTime();

    int32_t m_DataID = 0;
    bool m_IsPost = false;
    int32_t m_GetTime = 0;    // Unix seconds
    int32_t m_ReplyTime = 0;  // server time the reveal counts from
    int32_t m_PlayTime = 0;
    bool m_IsReply = false;
    int32_t m_ReplyAnswer = 0;  // 1 to 3
    const ZyFBQueryRow* m_Data = nullptr;
};

using DisplayFBDataPtr = std::shared_ptr<DisplayFBData>;

class FBDB {
public:
    FBDB() = default;

    // Adds or updates one post of the feed table (an id without a row changes
    // nothing), re-sorts (later first, equal times by id) and keeps the wait list.
    // An update restarts the post's reveal at now; a new post younger than 30 s
    // reveals from now, an older one shows every line.
    void UpdateFB(int32_t id, bool isPost, int32_t getTime, bool isReply, int32_t replyAnswer);
    // Own posts only: a posted id leaves the wait list, an unposted one joins it once.
    void UpdateWaitData(int32_t id, bool isPost);
    // Removes a displayed post and its id from the wait list; a post not
    // displayed changes nothing (its wait entry stays).
    void RemoveFB(int32_t id);
    // A displayed post the player has not replied to.
    bool CanFBReply(int32_t id) const;
    DisplayFBDataPtr GetDisplayData(int32_t id) const;

    const std::vector<int32_t>& WaitData() const { return m_WaitData; }
    const std::vector<DisplayFBDataPtr>& DisplayData() const { return m_DisplayData; }

    int32_t m_NowReply = 0;  // written by the post cell, read by the reply selector
    bool m_NewFB = false;    // posts arrived since the phone's feed tab was last entered
    std::vector<int32_t> m_WaitData;
    std::vector<DisplayFBDataPtr> m_DisplayData;
};
