#pragma once
// The player's achievements as the server reports them (DB::Achievement()),
// with the largest progress number seen per (kind, value 1, value 2), so an
// achievement that shares its counter with others can show it. A held record
// that turns complete queues the achievement notice and the unlock analytics
// once; a first report never does. Main thread only.
#include <cstdint>
#include <unordered_map>

#include "engine/core/OrderedMap.h"

class AchievementQueryRow;
enum class EAchievementType : int32_t;

// One achievement as reported; an update replaces the whole record.
class AchievementInfo {
public:
    AchievementInfo() = default;
    AchievementInfo(int32_t id, int32_t num, int32_t complete, int32_t reward)
        : ID(id), Number(num), Complete(complete), Reward(reward) {}
    int32_t ID = 0;
    int32_t Number = 0;
    int32_t Complete = 0;  // 1: complete
    int32_t Reward = 0;    // 1: reward taken
};

class AchievementDB {
public:
    using AchievementMap = engine::OrderedMap<int32_t, AchievementInfo>;
    using ProcessMap = std::unordered_map<EAchievementType, std::unordered_map<int32_t, std::unordered_map<int32_t, int32_t>>>;

    AchievementMap& AchievementList() { return m_AchievementList; }
    const ProcessMap& AchievementType() const { return m_AchievementType; }

    void UpdateAchievement(int32_t id, const AchievementQueryRow& row, const AchievementInfo& info);
    // Raises the triple's counter to info.Number when that is larger.
    void UpdateAchievementProcess(EAchievementType type, int32_t value1, int32_t value2, const AchievementInfo& info);
    bool GetIsComplete(int32_t id) const;
    bool GetIsReward(int32_t id) const;
    int32_t GetAchievementProcess(int32_t id) const;
    // 0 when any level is missing.
    int32_t GetAchievementProcess(EAchievementType type, int32_t value1, int32_t value2) const;
    void RemoveAllAchievement();
    // The record and, when the table has the row, the row's counter (shared or not).
    void RemoveAchievement(int32_t achievement_id);
    // Empty levels go with the counter.
    void RemoveAchievementProgress(EAchievementType type, int32_t value1, int32_t value2);

private:
    AchievementMap m_AchievementList;
    ProcessMap m_AchievementType;
};
