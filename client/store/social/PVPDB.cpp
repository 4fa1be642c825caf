/*
 * Keeps opponents, leaderboard rows and fight records each as an ordered list plus a hash index,
 * so lookups do not walk the list. Both change together, except that removing a fight record
 * erases its index entry and only marks the list, which is brought in line at the next read or
 * insertion.
 */
#include "client/store/social/PVPDB.h"

#include <algorithm>

#include "client/store/player/CardData.h"

namespace ZyDB {

namespace {

using Index = std::unordered_map<int32_t, PvPRankingDataPtr>;

PvPRankingDataPtr FindByID(const Index& index, int32_t id) {
    auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

// The list and the index share one object, so a caller filling the returned entry changes what
// both give out.
PvPRankingDataPtr Append(std::vector<PvPRankingDataPtr>& list, Index& index, int32_t id) {
    auto e = std::make_shared<PvPRankingData>();
    e->m_ID = id;
    list.push_back(e);
    index.try_emplace(id, e);  // the first entry of an id is the one found
    return e;
}

}  // namespace

PvPRankingDataPtr PVPDB::GetMatchData(int32_t matchID) const { return FindByID(m_MatchByID, matchID); }

PvPRankingDataPtr PVPDB::NewMatchData(int32_t matchID) { return Append(m_PvPRankingMatchData, m_MatchByID, matchID); }

void PVPDB::ClearMatchData() {
    m_PvPRankingMatchData.clear();
    m_MatchByID.clear();
}

// Ranks go by position, not id, and the shorter side ends the loop: three ranks for five opponents
// leave the last two as they were.
void PVPDB::RefreshMatchRank(const std::vector<int32_t>& ranks) {
    for (size_t i = 0; i < m_PvPRankingMatchData.size() && i < ranks.size(); ++i)
        if (m_PvPRankingMatchData[i]) m_PvPRankingMatchData[i]->m_Ranking = ranks[i];
}

PvPRankingDataPtr PVPDB::GetLeaderboardData(int32_t id) const { return FindByID(m_LeaderboardByID, id); }

PvPRankingDataPtr PVPDB::NewLeaderboardData(int32_t id) {
    return Append(m_PvPLeaderBoardgData, m_LeaderboardByID, id);
}

void PVPDB::ClearLeaderboard() {
    m_PvPLeaderBoardgData.clear();
    m_LeaderboardByID.clear();
}

const std::vector<PvPReviewDataPtr>& PVPDB::PvPReviewDataList() const {
    SettleReviews();
    return m_PvPReviewDataList;
}

void PVPDB::SettleReviews() const {
    if (!m_ReviewsRemoved) return;
    m_ReviewsRemoved = false;
    // A record stays if the index still maps its time to that same object; a second record with an
    // equal time is not indexed and goes here too.
    std::erase_if(m_PvPReviewDataList, [this](const PvPReviewDataPtr& r) {
        auto it = m_ReviewByTime.find(r->m_FightTime);
        return it == m_ReviewByTime.end() || it->second != r;
    });
}

PvPReviewDataPtr PVPDB::GetReviewData(int32_t recordTime) const {
    auto it = m_ReviewByTime.find(recordTime);
    return it == m_ReviewByTime.end() ? nullptr : it->second;
}

PvPReviewDataPtr PVPDB::NewReviewData(int32_t recordTime) {
    SettleReviews();  // the index is the length of the list as it stands
    auto r = std::make_shared<PvPReviewData>();
    r->m_FightTime = recordTime;
    // With three records and one removal pending, the new index is 2 rather than 3.
    r->m_HistoryIndex = static_cast<int32_t>(m_PvPReviewDataList.size());
    m_PvPReviewDataList.push_back(r);
    m_ReviewByTime.try_emplace(recordTime, r);
    return r;
}

void PVPDB::RemoveReviewData(int32_t recordTime) {
    if (m_ReviewByTime.erase(recordTime)) m_ReviewsRemoved = true;
}

}  // namespace ZyDB
