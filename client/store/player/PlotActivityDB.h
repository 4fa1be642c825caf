#pragma once
// The player's standing in story events (DB::PlotActivity()): per (event,
// group) the score with the chosen partners and the position on the event's
// story road, the partners the server recommends and the time from which a new
// recommendation may be asked. Readers never create records: an unknown pair
// is answered with a fresh record that is not stored. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "client/store/core/PairDictionary.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/TableEnums.h"
#include "engine/core/OrderedMap.h"

// One partner (another player); the name and profile text are theirs and reach
// texts only as format arguments.
class PlotActivityPartnerData {
public:
    int32_t m_ID = 0;
    std::string m_Name;
    int32_t m_Level = 0;
    int32_t m_Icon = 0;
    bool m_IconEvolved = false;
    int32_t m_AvatarFrame = 0;
    int32_t m_LastLoginTime = 0;
    std::string m_SelfInfo;
    int32_t m_CardID = 0;
    int32_t m_CardLevel = 0;
    int32_t m_CardExp = 0;
    int32_t m_CardStar = 0;
    bool m_CardEvolved = false;
    int32_t m_CollectCards = 0;
    int32_t m_StageProgress = 0;
    int32_t m_Score = 0;
};

// Player id -> partner, in arrival order.
using PlotActivityPartnerMap = engine::OrderedMap<int32_t, std::shared_ptr<PlotActivityPartnerData>>;

class PlotActivityData {
public:
    PlotActivityData() = default;
    PlotActivityData(int32_t recommendID, int32_t groupID)
        : m_RecommendID(recommendID), m_GroupID(groupID), m_Partners(std::make_shared<PlotActivityPartnerMap>()) {}

    // The own score plus a tenth of each partner's, each term truncated, in 32-bit.
    int32_t GetPartnerScore() const;

    int32_t m_RecommendID = 0;
    int32_t m_GroupID = 0;
    int32_t m_Score = 0;
    int32_t m_CheckTimes = 0;
    int32_t m_ResetTimes = 0;
    bool m_HasGet = false;
    std::shared_ptr<PlotActivityPartnerMap> m_Partners;  // none in a blank record
};

class PlotActivityStageData {
public:
    PlotActivityStageData() = default;
    PlotActivityStageData(int32_t recommendID, int32_t groupID) : m_RecommendID(recommendID), m_GroupID(groupID) {}

    int32_t m_RecommendID = 0;
    int32_t m_GroupID = 0;
    int32_t m_CurrentChapter = 0;
    int32_t m_CurrentStage = 0;
    int32_t m_StageWayType = 0;  // the chosen route; 0: none yet
    EStageWayEndType m_StageWayEndType = EStageWayEndType::eSWT_None;
    EStageEndJudgeType m_StageEndJudgeType = EStageEndJudgeType::eSEJ_None;
};

class PlotActivityDB {
public:
    using ActivityMap = PairDictionary<int32_t, int32_t, std::shared_ptr<PlotActivityData>>;
    using StageMap = PairDictionary<int32_t, int32_t, std::shared_ptr<PlotActivityStageData>>;

    PlotActivityPartnerMap& RecommendPartners() { return m_RecommendPartners; }
    void RecommendPartners(PlotActivityPartnerMap value) { m_RecommendPartners = std::move(value); }
    int32_t RecommendCD() const { return m_RecommendCD; }
    void RecommendCD(int32_t value) { m_RecommendCD = value; }
    const ActivityMap& PlotActivityMap() const { return m_PlotActivityMap; }
    const StageMap& PlotActivityStageMap() const { return m_PlotActivityStageMap; }

    std::shared_ptr<PlotActivityData> GetPlotActivityData(int32_t recommendID, int32_t groupID) const;
    std::shared_ptr<PlotActivityStageData> GetPlotActivityStageData(int32_t recommendID, int32_t groupID) const;
    // Overwrites every field of the pair's record (the partners replaced whole), or stores a new one.
    void UpdatePlotActivity(int32_t recommendID, int32_t groupID, int32_t score, int32_t checkTimes, int32_t resetTimes,
                            bool hasGet, std::shared_ptr<PlotActivityPartnerMap> partners);
    void UpdatePlotActivityStage(int32_t recommendID, int32_t groupID, int32_t currentChapter, int32_t currentStage,
                                 int32_t stageWayType, int32_t stageWayEndType, int32_t stageEndJudgeType);

private:
    PlotActivityPartnerMap m_RecommendPartners;
    int32_t m_RecommendCD = 0;
    ActivityMap m_PlotActivityMap;
    StageMap m_PlotActivityStageMap;
};
