#pragma once
// The star arena: the player's rank, the refresh cool-down, the challenges left,
// the arena stage in force, the offered opponents, the leaderboard, the fight
// history and the opponent of the fight being entered. Flow 28 writes it.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/common/ISubject.h"
#include "client/tables/TableEnums.h"

class CardData;

namespace ZyDB {

// An arena entry: the own record, an opponent, a leaderboard row or the
// opponent summary of a fight record. Screens may keep one after the flow
// replaced it, so entries are shared.
class PvPRankingData : public ISubject {
public:
    PvPRankingData() = default;
    PvPRankingData(std::string name, int32_t level) : m_Name(std::move(name)), m_PlayerLevel(level) {}

    int32_t m_ID = 0;
    std::string m_Name;
    int32_t m_PlayerLevel = 0;
    int32_t m_Ranking = 0;
    int32_t m_PlayerIcon = 0;
    bool m_IsIconEvolve = false;
    int32_t m_AvatarFrame = 0;
    std::map<EBaseAttrDataType, int32_t> m_BaseAttr;
    std::vector<std::shared_ptr<CardData>> m_Cards;
};
using PvPRankingDataPtr = std::shared_ptr<PvPRankingData>;

class PvPReviewData {
public:
    int32_t m_HistoryIndex = 0;
    PvPRankingDataPtr m_PlayerData;
    int32_t m_FightTime = 0;
    bool m_IsWin = false;
    int32_t m_RankGap = 0;
};
using PvPReviewDataPtr = std::shared_ptr<PvPReviewData>;

class PVPDB {
public:
    PvPRankingData& OwnRankingData() { return *m_PvPRankingData; }
    double& PVPMatchCoolDownTime() { return m_nPVPMatchCoolDownTime; }
    const std::vector<PvPRankingDataPtr>& PvPRankingMatchData() const { return m_PvPRankingMatchData; }
    const std::vector<PvPRankingDataPtr>& PvPLeaderBoardgData() const { return m_PvPLeaderBoardgData; }
    const std::vector<PvPReviewDataPtr>& PvPReviewDataList() const;
    int32_t ChallengeTimes() const { return m_ChallengeTimes; }
    int32_t CurrentChallenger() const { return m_CurrentChallenger; }

    PvPRankingDataPtr GetMatchData(int32_t matchID) const;
    PvPRankingDataPtr NewMatchData(int32_t matchID);
    void ClearMatchData();
    PvPRankingDataPtr GetCurrentChallengerData() const { return GetMatchData(m_CurrentChallenger); }
    void RefreshMatchRank(const std::vector<int32_t>& ranks);
    PvPRankingDataPtr GetLeaderboardData(int32_t id) const;
    PvPRankingDataPtr NewLeaderboardData(int32_t id);
    void ClearLeaderboard();
    // Fight records by their time, in arrival order; an index is the list's length at arrival.
    PvPReviewDataPtr GetReviewData(int32_t recordTime) const;
    PvPReviewDataPtr NewReviewData(int32_t recordTime);
    void RemoveReviewData(int32_t recordTime);

    PvPRankingDataPtr m_PvPRankingData = std::make_shared<PvPRankingData>();
    double m_nPVPMatchCoolDownTime = 0;
    int32_t m_ChallengeTimes = 0;
    int32_t m_NowPVP = 1;
    int32_t m_CurrentChallenger = 0;

private:
    // Drops the removed fight records from the list, when some were removed since.
    void SettleReviews() const;

    // Each list with its index by id (by time for the fight records): a message of
    // many entries looks each one up once. Removed fight records leave the list at
    // its next read, so a message of removals walks it once.
    std::vector<PvPRankingDataPtr> m_PvPRankingMatchData;
    std::unordered_map<int32_t, PvPRankingDataPtr> m_MatchByID;
    std::vector<PvPRankingDataPtr> m_PvPLeaderBoardgData;
    std::unordered_map<int32_t, PvPRankingDataPtr> m_LeaderboardByID;
    mutable std::vector<PvPReviewDataPtr> m_PvPReviewDataList;
    std::unordered_map<int32_t, PvPReviewDataPtr> m_ReviewByTime;
    mutable bool m_ReviewsRemoved = false;
};

}  // namespace ZyDB
