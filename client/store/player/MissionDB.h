#pragma once
// The player's daily and weekly missions: progress by mission id, the rewards
// taken, the day's and the week's activity points with their rewards taken, the
// week's reward records, and the missions unlocked by cleared stages. Flow 31 is
// its only writer; nothing clears it at the day or week change (the server sends
// the new state). Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "client/tables/MissionRewardQueryTable.h"

// One weekly reward record; two are the same record when type and var are equal.
class MissionRewardRecord {
public:
    MissionRewardRecord(EMissionRewardType rewardType, int32_t var, int32_t recordTime)
        : m_RewardType(rewardType), m_Var(var), m_RecordTime(recordTime) {}
    EMissionRewardType RewardType() const { return m_RewardType; }
    int32_t Var() const { return m_Var; }
    int32_t RecordTime() const { return m_RecordTime; }

    EMissionRewardType m_RewardType;
    int32_t m_Var;
    int32_t m_RecordTime;
};
using MissionRewardRecordPtr = std::shared_ptr<MissionRewardRecord>;

class MissionDB {
public:
    // --- progress ---
    void UpdateDailyMission(int32_t id, int32_t process) { m_DailyMissionDict[id] = process; }
    void UpdateWeeklyMission(int32_t id, int32_t process) { m_WeeklyMissionDict[id] = process; }
    int32_t GetDailyMissionProcess(int32_t id) const { return Find(m_DailyMissionDict, id); }
    int32_t GetWeeklyMissionProcess(int32_t id) const { return Find(m_WeeklyMissionDict, id); }
    void RemoveMission(int32_t id);
    // A new list of the daily missions' ids.
    std::vector<int32_t> GetNowDailyMissions() const;

    // --- rewards taken ---
    void UpdateDailyMissionReward(int32_t id) { AddOnce(m_DailyMissionRewardList, m_Index[0], id); }
    void UpdateWeeklyMissionReward(int32_t id) { AddOnce(m_WeeklyMissionRewardList, m_Index[1], id); }
    bool IsDailyMissionReward(int32_t id) const { return Has(m_DailyMissionRewardList, m_Index[0], id); }
    bool IsWeeklyMissionReward(int32_t id) const { return Has(m_WeeklyMissionRewardList, m_Index[1], id); }
    void RemoveMissionReward(int32_t id);
    void UpdateDailyActivityReward(int32_t id) { AddOnce(m_DailyActivityRewardList, m_Index[2], id); }
    void UpdateWeeklyActivityReward(int32_t id) { AddOnce(m_WeeklyActivityRewardList, m_Index[3], id); }
    bool CheckDailyActivityReward(int32_t id) const { return Has(m_DailyActivityRewardList, m_Index[2], id); }
    bool CheckWeeklyActivityReward(int32_t id) const { return Has(m_WeeklyActivityRewardList, m_Index[3], id); }
    void RemoveActivityReward(int32_t id);
    // A removal message at once: one pass over each list.
    void RemoveMissionRewards(const std::unordered_set<int32_t>& ids);
    void RemoveActivityRewards(const std::unordered_set<int32_t>& ids);

    // --- weekly records ---
    // False, and nothing kept, for a record equal in type and var to a held one.
    bool AddWeeklyRewardRecord(MissionRewardRecordPtr record);
    void ReserveWeeklyRewardRecords(size_t more);  // room for a message of `more` records
    void ClearWeeklyRewardRecord() { m_WeeklyRewardRecordList.clear(); }

    // --- unlocks by cleared stages ---
    bool IsMissonUnlock(int32_t missionID);
    // Rebuilds the list from the stage store's completed stages.
    void InitMissonLocks();
    // Builds the list when there is none, else adds what became unlocked.
    void UpdateMissonLocks();
    const std::optional<std::vector<int32_t>>& MissionUnlocks() const { return m_MissionUnlocks; }

    // Unused by the client; kept for the calendar.
    void ClearDailyMission() { m_DailyMissionDict.clear(); }
    void ClearWeeklyMission() { m_WeeklyMissionDict.clear(); }
    void ClearDailyMissionReward() { m_DailyMissionRewardList.clear(); }
    void ClearWeeklyMissionReward() { m_WeeklyMissionRewardList.clear(); }
    void ClearDailyActivityReward() { m_DailyActivityRewardList.clear(); }
    void ClearWeeklyActivityReward() { m_WeeklyActivityRewardList.clear(); }

    int32_t DailyActivityPoint() const { return m_DailyActivityPoint; }
    void DailyActivityPoint(int32_t v) { m_DailyActivityPoint = v; }
    int32_t WeeklyActivityPoint() const { return m_WeeklyActivityPoint; }
    void WeeklyActivityPoint(int32_t v) { m_WeeklyActivityPoint = v; }
    std::vector<int32_t>& WeeklyActivityRewardList() { return m_WeeklyActivityRewardList; }

    std::unordered_map<int32_t, int32_t> m_DailyMissionDict;
    std::vector<int32_t> m_DailyMissionRewardList;
    std::vector<int32_t> m_DailyActivityRewardList;
    int32_t m_DailyActivityPoint = 0;
    // Nothing until first built.
    std::optional<std::vector<int32_t>> m_MissionUnlocks;
    std::unordered_map<int32_t, int32_t> m_WeeklyMissionDict;
    std::vector<int32_t> m_WeeklyMissionRewardList;
    std::vector<int32_t> m_WeeklyActivityRewardList;
    // In arrival order; the calendar sorts it in place.
    std::vector<MissionRewardRecordPtr> m_WeeklyRewardRecordList;
    int32_t m_WeeklyActivityPoint = 0;

private:
    // The ids of a reward list (daily and weekly mission rewards, daily and weekly
    // activity rewards), so a message of many rewards looks each up at once. A
    // list changed outside the store (its size tells) is read again.
    using IdIndex = std::unordered_set<int32_t>;
    mutable IdIndex m_Index[4];
    // The (type, var) keys of the weekly records, kept the same way.
    mutable std::unordered_set<int64_t> m_RecordKeys;

    static int32_t Find(const std::unordered_map<int32_t, int32_t>& dict, int32_t id);
    static bool Has(const std::vector<int32_t>& list, int32_t id);
    static bool Has(const std::vector<int32_t>& list, IdIndex& index, int32_t id);
    static void AddOnce(std::vector<int32_t>& list, IdIndex& index, int32_t id);
    static void Sync(const std::vector<int32_t>& list, IdIndex& index);
    static void EraseAll(std::vector<int32_t>& list, IdIndex& index, const std::unordered_set<int32_t>& ids);
};
