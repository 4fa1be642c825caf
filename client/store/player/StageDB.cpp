/*
 * Keeps the player's stage progress as it is reported and answers simple questions about it.
 * Completion records are held by stage id, and each caches its map table row, from which the star
 * count and the auto-clear test are worked out. Route scores take two steps: a report stores the
 * scores of its route, and a separate call copies the current route's sums to the character store.
 * That call has to come after the scores and the route are set, or the sums are stale.
 */
#include "client/store/player/StageDB.h"

#include "client/common/WrapInt.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

namespace {

const ZyMainMapQueryRow* MapRow(int32_t id) {
    const MainMapQueryTable* table = QueryDB::MainMap();
    return table ? table->GetDataByID(id) : nullptr;
}

// Swaps a null dictionary for an empty one, which is what lets DialogSelect() dereference the
// pointer without a test. A dictionary that is given stays shared with its other owners.
DialogSelectPtr OrEmpty(DialogSelectPtr dict) { return dict ? std::move(dict) : std::make_shared<DialogSelectDict>(); }

}  // namespace

// --- StageCompleteData ---

StageCompleteData::StageCompleteData(int32_t id, int32_t score, int32_t select, bool isComplete, bool isReward,
                                     int32_t playTimes, int32_t additionalTimes, DialogSelectPtr dialogSelect) {
    SetCompleteData(id, score, select, isComplete, isReward, playTimes, additionalTimes, std::move(dialogSelect));
}

void StageCompleteData::SetCompleteData(int32_t id, int32_t score, int32_t select, bool isComplete, bool isReward,
                                        int32_t playTimes, int32_t additionalTimes, DialogSelectPtr dialogSelect) {
    ZY_HOTFIX("StageCompleteData.SetCompleteData", id, score);
    m_Data = MapRow(id);
    m_MaxScore = score;
    m_StageSelect = select;
    m_IsComplete = isComplete;
    m_IsReward = isReward;
    m_DailyPlayTimes = playTimes;
    m_DailyAdditionalTimes = additionalTimes;
    m_DialogSelect = OrEmpty(std::move(dialogSelect));
}

// Each threshold is inclusive and the highest is tested first. With star scores of 100, 200 and
// 300, a best score of 200 gives 2 and 99 gives 0.
int32_t StageCompleteData::GetStar() const {
    ZY_HOTFIX_R("StageCompleteData.GetStar");
    if (!m_Data) return 0;
    if (m_MaxScore >= m_Data->m_ScoreStar3) return 3;
    if (m_MaxScore >= m_Data->m_ScoreStar2) return 2;
    if (m_MaxScore >= m_Data->m_ScoreStar1) return 1;
    return 0;
}

bool StageCompleteData::CanAuto() const {
    ZY_HOTFIX_R("StageCompleteData.CanAuto");
    return m_Data && m_IsComplete && m_MaxScore >= m_Data->m_ScoreStar2;
}

// --- StageRecordData, StageScoreData ---

void StageRecordData::Clear() {
    m_MainMapID = 0;
    m_FriendData.reset();
    m_CardIDs.clear();
    m_ExpertsID.clear();
    m_Select = 0;
    m_ComboList.clear();
    m_Nice = m_Normal = m_Fail = 0;
}

void StageRecordData::SetMusicResult(std::vector<int32_t> comboList, int32_t nice, int32_t normal, int32_t fail) {
    m_ComboList = std::move(comboList);
    m_Nice = nice;
    m_Normal = normal;
    m_Fail = fail;
}

void StageScoreData::Clear() { m_CharScore = m_EventScore = m_CardScore = m_FanScore = m_TotalScore = 0; }

void StageScoreData::SetData(int32_t charScore, int32_t eventScore, int32_t cardScore, int32_t fanScore) {
    Clear();
    m_CharScore = charScore;
    m_EventScore = eventScore;
    m_CardScore = cardScore;
    m_FanScore = fanScore;
    m_TotalScore = WrapInt::Add(WrapInt::Add(charScore, eventScore), WrapInt::Add(cardScore, fanScore));
}

// --- StageDB ---

StageDB::StageDB() {
    // Seeding the four date classes lets IsStageOpen find a position before the first report; the
    // default limit is chapter 0, stage 1.
    for (EDateClass c : {EDateClass::eDC_Char1, EDateClass::eDC_Char2, EDateClass::eDC_Char3, EDateClass::eDC_Char4})
        m_DateOpen[c] = OpenChapterStage{};
    // Routes 0 to 4 start with zero scores, so a first report for one of them is compared with
    // zero and can raise the hint. Route 5 is not seeded.
    for (int32_t way = 0; way <= static_cast<int32_t>(EStageWayType::eSWT_Boy4); ++way) m_WayScoreDict[way] = WayScore{};
}

void StageDB::AddCompleteStageData(int32_t id, int32_t score, int32_t select, bool isComplete, bool isReward,
                                   int32_t playTimes, int32_t additionalTimes, DialogSelectPtr dialogSelect) {
    ZY_HOTFIX("StageDB.AddCompleteStageData", id, score);
    if (StageCompleteDataPtr* held = m_StageCompleteData.Find(id)) {
        (*held)->SetCompleteData(id, score, select, isComplete, isReward, playTimes, additionalTimes,
                                 std::move(dialogSelect));
        return;
    }
    m_StageCompleteData.Set(id, std::make_shared<StageCompleteData>(id, score, select, isComplete, isReward, playTimes,
                                                                    additionalTimes, std::move(dialogSelect)));
}

// The temporary shared pointer dies on return, but the store keeps its own reference, so the raw
// pointer lasts until the record is removed. Use GetCompleteStageRecord to hold it longer.
const StageCompleteData* StageDB::GetCompleteStageData(int32_t id) const { return GetCompleteStageRecord(id).get(); }

StageCompleteDataPtr StageDB::GetCompleteStageRecord(int32_t id) const {
    const StageCompleteDataPtr* held = m_StageCompleteData.Find(id);
    return held ? *held : nullptr;
}

void StageDB::RemoveCompleteStageData(int32_t id) { m_StageCompleteData.Remove(id); }

int32_t StageDB::GetCurrentStageDialogSelect(int32_t groupID) const {
    return GetDialogSelect(CurrentStageID(), groupID);
}

// A missing record and a group without a choice both give 0, so the result cannot tell them from a
// stored 0.
int32_t StageDB::GetDialogSelect(int32_t stageID, int32_t groupID) const {
    const StageCompleteData* record = GetCompleteStageData(stageID);
    if (!record) return 0;
    auto it = record->DialogSelect().find(groupID);
    return it == record->DialogSelect().end() ? 0 : it->second;
}

bool StageDB::IsStageOpen(EStageClassType classType, const ZyMainMapQueryRow* row) const {
    ZY_HOTFIX_R("StageDB.IsStageOpen", static_cast<int32_t>(classType), row);
    if (!row) return false;
    const OpenChapterStage* open = nullptr;
    switch (classType) {
        case EStageClassType::eSC_Main: open = &m_MainStageOpen; break;
        case EStageClassType::eSC_Hard: open = &m_HardStageOpen; break;
        case EStageClassType::eSC_Date: {
            // GetDateClass gives eDC_None for a row that is not a date stage. The constructor
            // seeds no such entry and find does not add one, so without an entry the stage counts
            // as closed.
            auto it = m_DateOpen.find(GetDateClass(row->m_Type));
            if (it != m_DateOpen.end()) open = &it->second;
            break;
        }
        default: break;
    }
    if (!open) return false;
    // The chapter decides first and the stage only breaks a tie. If the open position is 3-5, then
    // 2-9 and 3-5 are open and 3-6 is not.
    return row->m_Chapter < open->m_Chapter || (row->m_Chapter == open->m_Chapter && row->m_Stage <= open->m_Stage);
}

EDateClass StageDB::GetDateClass(EStageType stageType) {
    switch (stageType) {
        case EStageType::eST_Char1Story:
        case EStageType::eST_Char1Stage: return EDateClass::eDC_Char1;
        case EStageType::eST_Char2Story:
        case EStageType::eST_Char2Stage: return EDateClass::eDC_Char2;
        case EStageType::eST_Char3Story:
        case EStageType::eST_Char3Stage: return EDateClass::eDC_Char3;
        case EStageType::eST_Char4Story:
        case EStageType::eST_Char4Stage: return EDateClass::eDC_Char4;
        default: return EDateClass::eDC_None;
    }
}

void StageDB::UpdateWayScore(int32_t wayType, const WayScore& score) {
    ZY_HOTFIX("StageDB.UpdateWayScore", wayType);
    auto it = m_WayScoreDict.find(wayType);
    if (it == m_WayScoreDict.end()) {
        // A route seen for the first time has no earlier score to compare with, so it is stored
        // without touching the hint.
        m_WayScoreDict.emplace(wayType, score);
        return;
    }
    auto diff = std::make_shared<WayScore>();
    // The differences must be taken before the new score overwrites the old one. A story score
    // going from 10 to 15 leaves 5 in the hint; if only extra scores change, the previous hint
    // stays as it was.
    diff->m_StoryNormalEnd = WrapInt::Sub(score.m_StoryNormalEnd, it->second.m_StoryNormalEnd);
    diff->m_ExtraNormalEnd = WrapInt::Sub(score.m_ExtraNormalEnd, it->second.m_ExtraNormalEnd);
    diff->m_StoryGoodEnd = WrapInt::Sub(score.m_StoryGoodEnd, it->second.m_StoryGoodEnd);
    diff->m_ExtraGoodEnd = WrapInt::Sub(score.m_ExtraGoodEnd, it->second.m_ExtraGoodEnd);
    it->second = score;
    // Only a change of the story scores is worth the map's hint.
    if (diff->m_StoryNormalEnd != 0 || diff->m_StoryGoodEnd != 0) m_HintWayData = std::move(diff);
}

void StageDB::UpdateWayValue() {
    ZY_HOTFIX("StageDB.UpdateWayValue");
    auto it = m_WayScoreDict.find(m_WayType);
    if (it == m_WayScoreDict.end() || !DB::IsValid() || !DB::Char()) return;
    const WayScore& s = it->second;
    auto& values = DB::Char()->WayValue();
    values[ZyType::EEndWayType::EEW_Way1] = WrapInt::Add(s.m_StoryNormalEnd, s.m_ExtraNormalEnd);
    values[ZyType::EEndWayType::EEW_Way2] = WrapInt::Add(s.m_StoryGoodEnd, s.m_ExtraGoodEnd);
}

void StageDB::UpdateChapterStar(int32_t classType, int32_t stageType, int32_t chapter, int32_t starAmount) {
    const ChapterKey key{classType, stageType, chapter};
    // The star amount is not part of the key, so a repeated report changes the entry instead of
    // adding one.
    if (ChapterStarData* held = m_ChapterStarIndex.Find(m_ChapterStarList, key, &KeyOf)) {
        held->m_StarAmount = starAmount;
        return;
    }
    m_ChapterStarList.emplace_back(classType, stageType, chapter, starAmount);
}

const ChapterStarData* StageDB::GetChapterStar(int32_t classType, int32_t stageType, int32_t chapter,
                                               int32_t /*starAmount*/) const {
    // The result points into the vector, and adding a chapter later can move its entries, so do
    // not keep the pointer across UpdateChapterStar.
    return m_ChapterStarIndex.Find(m_ChapterStarList, ChapterKey{classType, stageType, chapter}, &KeyOf);
}
