#pragma once
// The player's timed events (DB::Activity()): the list of open events (the
// welfare store's own definition records, kept in m_Sort order), the rules of
// which open events are shown, the player's progress per (event, goal), the
// leaderboards with the player's own rank and the number ranked, the state of
// complex events, and the device-stored marks that a guide story was seen with
// its hand-off to the dialogue scene. Getters of lists give the store's own
// containers. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "client/common/ISubject.h"
#include "client/store/core/PairDictionary.h"

class RecommendActivityQueryData;
enum class EScoreTargetType : int32_t;
enum class EMissionTargetType : int32_t;
enum class EComplexTargetType : int32_t;
enum class EPlotTargetType : int32_t;

// The player's progress in one goal of one event.
class ActivityData {
public:
    int32_t m_Num = 0;      // count, score or uses, by goal ("Times")
    int32_t m_GetTime = 0;  // exchanges made (mission events)
    bool m_CanGet = false;  // complete: the reward can be claimed
    bool m_Get = false;     // the reward was taken
};

// One leaderboard row, or the player's own rank.
class ActivityRankingData : public ISubject {
public:
    ActivityRankingData() = default;
    ActivityRankingData(std::string name, int32_t level) : m_Name(std::move(name)), m_PlayerLevel(level) {}
    int32_t m_ID = 0;
    std::string m_Name;  // another player's: shown only as a format argument
    int32_t m_PlayerLevel = 0;
    int32_t m_Ranking = 0;  // 1: first place
    int32_t m_Score = 0;
    int32_t m_PlayerIcon = 0;
    bool m_IsIconEvolve = false;
    int32_t m_AvatarFrame = 0;
};

// The outing event the server asks the client to play.
struct WatchComplexEventData {
    int32_t m_RecommendID = 0;
    int32_t m_ComplexCondition = 0;  // the complex target type
    int32_t m_OutDoorID = 0;
};

class ActivityDB {
public:
    using ActivityList = std::vector<std::shared_ptr<RecommendActivityQueryData>>;
    using ActivityDataMap = std::unordered_map<int32_t, std::unordered_map<int32_t, std::shared_ptr<ActivityData>>>;
    using RankingList = std::vector<std::shared_ptr<ActivityRankingData>>;
    using LeaderBoardMap = PairDictionary<int32_t, int32_t, RankingList>;
    using SelfRankingMap = PairDictionary<int32_t, int32_t, std::shared_ptr<ActivityRankingData>>;
    using RankingAmountMap = PairDictionary<int32_t, int32_t, int32_t>;
    using ComplexEventMap = std::unordered_map<int32_t, std::unordered_map<int32_t, std::vector<int32_t>>>;
    using StoryUnlockMap = std::unordered_map<int32_t, std::unordered_map<int32_t, int32_t>>;

    static constexpr const char* SCORE_ACTIVITY_HAS_SEEN = "SCORE_ACTIVITY_HAS_SEEN_{0}_{1}_{2}";
    static constexpr const char* MISSION_ACTIVITY_HAS_SEEN = "MISSION_ACTIVITY_HAS_SEEN_{0}_{1}_{2}";
    static constexpr const char* COMPLEX_ACTIVITY_HAS_SEEN = "COMPLEX_ACTIVITY_HAS_SEEN_{0}_{1}_{2}";
    static constexpr const char* PLOT_ACTIVITY_HAS_SEEN = "PLOT_ACTIVITY_HAS_SEEN_{0}_{1}_{2}";

    ActivityDB();

    // --- open events ---
    const ActivityList& CurrentActivities() const;
    void ClearCurrentActivities();
    // Opens the event of that id: nothing without its definition or when it is
    // open already; else it joins the list in m_Sort order (stable: equal sorts
    // keep the order they opened in) and, with `isShowOpen`, a live event
    // refreshes the phone's live page (38).
    void AddCurrentActivity(int32_t recommendID, bool isShowOpen);
    // The first entry of that id leaves the list.
    void RemoveCurrentActivity(int32_t recommendID);
    // Ids of the open entries whose definition (looked up again) has that type.
    std::vector<int32_t> GetOpenedActivities(int32_t recommendActivityType) const;
    // Running now: from the begin time on (0: open), before the close time, or
    // before the end time when there is no close time (0: open).
    bool IsRecommendActivityValid(int32_t recommendID) const;
    // A hide-type feature lock of the event that the player has not opened.
    bool IsRecommendActivityLocked(const RecommendActivityQueryData& data) const;
    // The ids to show, in open-list order; the recommend page drops questionnaires.
    std::vector<int32_t> GetShowActivities(bool isRecommendPage) const;

    // --- progress records ---
    void AddActivityData(int32_t activityID, int32_t subactivityID, std::shared_ptr<ActivityData> data);
    ActivityData* GetActivityData(int32_t activityID, int32_t subactivityID) const;
    // Empties the event's records; the event's key stays.
    void RemoveRecommendActivity(int32_t activityID);
    void ClearActivityData();

    // --- rankings, keyed by (event id, board key) ---
    // A row of a rank the board holds takes that row's place; else it is appended.
    void AddLeaderboardData(int32_t recommendID, int32_t keyID, std::shared_ptr<ActivityRankingData> activityRankingData);
    void ClearLeaderboard(int32_t recommendID, int32_t keyID);
    // The board's own list; an unknown board is created empty and kept.
    RankingList& GetLeaderBoardData(int32_t recommendID, int32_t keyID);
    ActivityRankingData* GetLeaderBoardRankData(int32_t recommendID, int32_t keyID, int32_t rank);
    void AddSelfRankingData(int32_t recommendID, int32_t keyID, std::shared_ptr<ActivityRankingData> activityRankingData);
    void ClearSelfRankingData(int32_t recommendID, int32_t keyID);
    ActivityRankingData* GetSelfRankingData(int32_t recommendID, int32_t keyID) const;
    void UpdateRankingAmount(int32_t recommendID, int32_t keyID, int32_t amount);
    int32_t GetRankingAmount(int32_t recommendID, int32_t keyID) const;
    LeaderBoardMap& LeaderBoard() { return m_LeaderBoard; }
    void LeaderBoard(LeaderBoardMap value) { m_LeaderBoard = std::move(value); }
    SelfRankingMap& ActivityRankingDataMap() { return m_ActivityRankingData; }
    void ActivityRankingDataMap(SelfRankingMap value) { m_ActivityRankingData = std::move(value); }
    RankingAmountMap& ActivityRankingAmount() { return m_ActivityRankingAmount; }
    void ActivityRankingAmount(RankingAmountMap value) { m_ActivityRankingAmount = std::move(value); }

    // --- complex events ---
    // Replaces the outing ids the event offers for the target type.
    void AddComplexeEventList(int32_t recommendID, int32_t type, std::vector<int32_t> ids);
    const std::vector<int32_t>* GetComplexeEventListByType(int32_t recommendID, int32_t type) const;
    // Empties the event's lists of every target type.
    void RemoveComplexEvent(int32_t recommendID);
    const ComplexEventMap& GetComplexEventList() const { return m_ComplexExtraEvent; }
    WatchComplexEventData CurrentWatchComplexEventData() const { return m_CurrentWatchComplexEventData; }
    void CurrentWatchComplexEventData(const WatchComplexEventData& value) { m_CurrentWatchComplexEventData = value; }
    // Keeps the event's best score of complex goals of the score condition (6).
    void AddComplexExtraScore(int32_t recommendID, int32_t complexID, int32_t score);
    int32_t GetComplexExtraScore(int32_t recommendID) const;
    void AddStoryUnlockTime(int32_t recommendID, int32_t complexActivityID, int32_t UnlockTime);
    int32_t GetStoryUnlockTime(int32_t recommendID, int32_t complexActivityID) const;
    const StoryUnlockMap& GetComplexStoryUnlockList() const { return m_ComplexStoryUnlockTime; }

    // --- guide-story marks: the first question marks the story seen and answers false ---
    bool HasWatchScoreGuideStory(int32_t recommendID, int32_t scoreActivityGroup, EScoreTargetType targetType);
    bool HasWatchMissionGuideStory(int32_t recommendID, int32_t missionActivityGroup, EMissionTargetType targetType);
    bool HasWatchComplexGuideStory(int32_t recommendID, int32_t complexActivityGroup, EComplexTargetType targetType);
    bool HasWatchPlotGuideStory(int32_t recommendID, int32_t plotActivityGroup, EPlotTargetType targetType);

    // The guide story's hand-off: the event whose story plays and its target type.
    std::shared_ptr<RecommendActivityQueryData> CurrentWatchActivityData;
    EScoreTargetType ScoreTargetType;
    EMissionTargetType MissionTargetType;
    EComplexTargetType ComplexTargetType;
    EPlotTargetType PlotTargetType;

private:
    bool IsFinished(const RecommendActivityQueryData& data, bool isRecommendPage, bool& dropped) const;

    // Puts the open list in order, without the closed entries, when it changed since.
    void SettleCurrentActivities() const;

    // A message of many openings and closings changes the open list once: they mark
    // it, and the next read puts it in order. Between reads the list may hold a closed
    // entry (and, for an event closed and opened again, its earlier entry).
    mutable ActivityList m_CurrentActivities;
    std::unordered_set<int32_t> m_CurrentIds;
    mutable bool m_CurrentUnsorted = false;
    mutable bool m_CurrentClosed = false;
    ComplexEventMap m_ComplexExtraEvent;
    WatchComplexEventData m_CurrentWatchComplexEventData;
    StoryUnlockMap m_ComplexStoryUnlockTime;
    std::unordered_map<int32_t, int32_t> m_ComplexExtraScore;
    ActivityDataMap m_ActivityDatas;
    LeaderBoardMap m_LeaderBoard;
    SelfRankingMap m_ActivityRankingData;
    RankingAmountMap m_ActivityRankingAmount;
};
