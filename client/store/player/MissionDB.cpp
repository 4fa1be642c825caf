#include "client/store/player/MissionDB.h"

#include <algorithm>

#include "client/store/core/DB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/MissionQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

namespace {

// Whether the list names a stage the player has completed.
bool AnyCompleted(const std::vector<int32_t>& stages) {
    const StageDB* stage = DB::IsValid() ? DB::Stage() : nullptr;
    if (!stage) return false;
    for (int32_t id : stages) {
        const StageCompleteData* record = stage->GetCompleteStageData(id);
        if (record && record->IsComplete()) return true;
    }
    return false;
}

}  // namespace

int32_t MissionDB::Find(const std::unordered_map<int32_t, int32_t>& dict, int32_t id) {
    auto it = dict.find(id);
    return it == dict.end() ? 0 : it->second;
}

bool MissionDB::Has(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void MissionDB::AddOnce(std::vector<int32_t>& list, int32_t id) {
    if (!Has(list, id)) list.push_back(id);
}

void MissionDB::Erase(std::vector<int32_t>& list, int32_t id) {
    list.erase(std::remove(list.begin(), list.end(), id), list.end());
}

void MissionDB::RemoveMission(int32_t id) {
    m_DailyMissionDict.erase(id);
    m_WeeklyMissionDict.erase(id);
}

std::vector<int32_t> MissionDB::GetNowDailyMissions() const {
    std::vector<int32_t> ids;
    ids.reserve(3);
    for (const auto& [id, process] : m_DailyMissionDict) ids.push_back(id);
    return ids;
}

void MissionDB::RemoveMissionReward(int32_t id) {
    Erase(m_DailyMissionRewardList, id);
    Erase(m_WeeklyMissionRewardList, id);
}

void MissionDB::RemoveActivityReward(int32_t id) {
    Erase(m_DailyActivityRewardList, id);
    Erase(m_WeeklyActivityRewardList, id);
}

bool MissionDB::AddWeeklyRewardRecord(MissionRewardRecordPtr record) {
    ZY_HOTFIX_R("MissionDB.AddWeeklyRewardRecord", record.get());
    if (!record) return false;
    for (const MissionRewardRecordPtr& held : m_WeeklyRewardRecordList)
        if (held->m_RewardType == record->m_RewardType && held->m_Var == record->m_Var) return false;
    m_WeeklyRewardRecordList.push_back(std::move(record));
    return true;
}

bool MissionDB::IsMissonUnlock(int32_t missionID) {
    if (!m_MissionUnlocks) InitMissonLocks();
    return Has(*m_MissionUnlocks, missionID);
}

void MissionDB::InitMissonLocks() {
    ZY_HOTFIX("MissionDB.InitMissonLocks");
    m_MissionUnlocks.emplace();
    const MissionQueryTable* table = QueryDB::Mission();
    if (!table) return;
    for (const MissionQueryRow& row : table->GetData())
        if (row.m_UnlockStages.empty() || AnyCompleted(row.m_UnlockStages)) m_MissionUnlocks->push_back(row.ID());
}

void MissionDB::UpdateMissonLocks() {
    ZY_HOTFIX("MissionDB.UpdateMissonLocks");
    if (!m_MissionUnlocks) {
        InitMissonLocks();
        return;
    }
    const MissionQueryTable* table = QueryDB::Mission();
    if (!table) return;
    for (const MissionQueryRow& row : table->GetData()) {
        if (Has(*m_MissionUnlocks, row.ID())) continue;
        // Stage 0 opens the mission at the first update after the list exists.
        if (Has(row.m_UnlockStages, 0) || AnyCompleted(row.m_UnlockStages)) m_MissionUnlocks->push_back(row.ID());
    }
}
