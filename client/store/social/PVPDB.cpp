#include "client/store/social/PVPDB.h"

#include <algorithm>

#include "client/store/player/CardData.h"

namespace ZyDB {

namespace {

PvPRankingDataPtr FindByID(const std::vector<PvPRankingDataPtr>& list, int32_t id) {
    for (const PvPRankingDataPtr& e : list)
        if (e && e->m_ID == id) return e;
    return nullptr;
}

PvPRankingDataPtr Append(std::vector<PvPRankingDataPtr>& list, int32_t id) {
    auto e = std::make_shared<PvPRankingData>();
    e->m_ID = id;
    list.push_back(e);
    return e;
}

}  // namespace

PvPRankingDataPtr PVPDB::GetMatchData(int32_t matchID) const { return FindByID(m_PvPRankingMatchData, matchID); }

PvPRankingDataPtr PVPDB::NewMatchData(int32_t matchID) { return Append(m_PvPRankingMatchData, matchID); }

void PVPDB::RefreshMatchRank(const std::vector<int32_t>& ranks) {
    for (size_t i = 0; i < m_PvPRankingMatchData.size() && i < ranks.size(); ++i)
        if (m_PvPRankingMatchData[i]) m_PvPRankingMatchData[i]->m_Ranking = ranks[i];
}

PvPRankingDataPtr PVPDB::GetLeaderboardData(int32_t id) const { return FindByID(m_PvPLeaderBoardgData, id); }

PvPRankingDataPtr PVPDB::NewLeaderboardData(int32_t id) { return Append(m_PvPLeaderBoardgData, id); }

PvPReviewDataPtr PVPDB::GetReviewData(int32_t recordTime) const {
    for (const PvPReviewDataPtr& r : m_PvPReviewDataList)
        if (r && r->m_FightTime == recordTime) return r;
    return nullptr;
}

PvPReviewDataPtr PVPDB::NewReviewData(int32_t recordTime) {
    auto r = std::make_shared<PvPReviewData>();
    r->m_FightTime = recordTime;
    r->m_HistoryIndex = static_cast<int32_t>(m_PvPReviewDataList.size());
    m_PvPReviewDataList.push_back(r);
    return r;
}

void PVPDB::RemoveReviewData(int32_t recordTime) {
    const PvPReviewDataPtr r = GetReviewData(recordTime);
    if (!r) return;
    m_PvPReviewDataList.erase(std::find(m_PvPReviewDataList.begin(), m_PvPReviewDataList.end(), r));
}

}  // namespace ZyDB
