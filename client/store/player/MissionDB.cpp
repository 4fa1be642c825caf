/*
 * Looks up and changes the mission state. The reward lists hold the data in order, and hash
 * indexes derived from them answer lookups; Sync brings an index in line before each use. Weekly
 * records are kept unique in the same way through packed keys. The unlock list is built from the
 * mission table and the completed stages when first needed, and later updates add to it.
 */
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

// An unknown id reads as 0, the same as a stored progress of 0, and the lookup inserts nothing.
int32_t MissionDB::Find(const std::unordered_map<int32_t, int32_t>& dict, int32_t id) {
    auto it = dict.find(id);
    return it == dict.end() ? 0 : it->second;
}

bool MissionDB::Has(const std::vector<int32_t>& list, int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void MissionDB::Sync(const std::vector<int32_t>& list, IdIndex& index) {
    // Only the lengths are compared, so a list cleared from outside is noticed by its 0 against
    // the index's count, while an edit that keeps the length is not.
    if (index.size() == list.size()) return;
    index.clear();
    index.insert(list.begin(), list.end());
}

bool MissionDB::Has(const std::vector<int32_t>& list, IdIndex& index, int32_t id) {
    Sync(list, index);
    return index.contains(id);
}

void MissionDB::AddOnce(std::vector<int32_t>& list, IdIndex& index, int32_t id) {
    Sync(list, index);
    if (index.insert(id).second) list.push_back(id);
}

void MissionDB::EraseAll(std::vector<int32_t>& list, IdIndex& index, const std::unordered_set<int32_t>& ids) {
    Sync(list, index);
    bool any = false;
    // The erase stands left of the || so that it runs for every id; the other way round, the first
    // hit would end the erasing and leave later ids in the index.
    for (int32_t id : ids) any = index.erase(id) > 0 || any;
    if (any) std::erase_if(list, [&ids](int32_t id) { return ids.contains(id); });
    Sync(list, index);
}

// Erasing an absent id does nothing, so the caller need not know whether the mission is daily or
// weekly.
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

void MissionDB::RemoveMissionReward(int32_t id) { RemoveMissionRewards({id}); }

void MissionDB::RemoveActivityReward(int32_t id) { RemoveActivityRewards({id}); }

void MissionDB::RemoveMissionRewards(const std::unordered_set<int32_t>& ids) {
    EraseAll(m_DailyMissionRewardList, m_Index[0], ids);
    EraseAll(m_WeeklyMissionRewardList, m_Index[1], ids);
}

void MissionDB::RemoveActivityRewards(const std::unordered_set<int32_t>& ids) {
    EraseAll(m_DailyActivityRewardList, m_Index[2], ids);
    EraseAll(m_WeeklyActivityRewardList, m_Index[3], ids);
}

void MissionDB::ReserveWeeklyRewardRecords(size_t more) {
    m_WeeklyRewardRecordList.reserve(m_WeeklyRewardRecordList.size() + more);
    m_RecordKeys.reserve(m_WeeklyRewardRecordList.size() + more);
}

bool MissionDB::AddWeeklyRewardRecord(MissionRewardRecordPtr record) {
    ZY_HOTFIX_R("MissionDB.AddWeeklyRewardRecord", record.get());
    if (!record) return false;
    // Type goes into the high 32 bits and var into the low: type value 2 with var 5 gives
    // 8589934597. The step through uint32_t keeps a negative var from spreading its sign over the
    // type.
    auto key = [](const MissionRewardRecord& r) {
        return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(r.m_RewardType)) << 32 |
                                    static_cast<uint32_t>(r.m_Var));
    };
    // ClearWeeklyRewardRecord empties only the list, so the keys are rebuilt here; otherwise old
    // keys would refuse new records.
    if (m_RecordKeys.size() != m_WeeklyRewardRecordList.size()) {
        m_RecordKeys.clear();
        for (const MissionRewardRecordPtr& held : m_WeeklyRewardRecordList) m_RecordKeys.insert(key(*held));
    }
    if (!m_RecordKeys.insert(key(*record)).second) return false;
    m_WeeklyRewardRecordList.push_back(std::move(record));
    return true;
}

bool MissionDB::IsMissonUnlock(int32_t missionID) {
    if (!m_MissionUnlocks) InitMissonLocks();
    return Has(*m_MissionUnlocks, missionID);
}

void MissionDB::InitMissonLocks() {
    ZY_HOTFIX("MissionDB.InitMissonLocks");
    // The list exists, empty, even when the table is missing, so a later update adds to it and
    // does not build it again.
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
        // Opened missions are skipped, which prevents repeats and means an update never closes
        // one.
        if (Has(*m_MissionUnlocks, row.ID())) continue;
        // Stage 0 opens the mission at the first update after the list exists.
        if (Has(row.m_UnlockStages, 0) || AnyCompleted(row.m_UnlockStages)) m_MissionUnlocks->push_back(row.ID());
    }
}
