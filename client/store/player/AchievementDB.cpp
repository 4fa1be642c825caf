/*
 * Keeps two views of the player's achievements: the last report per id, and the largest number
 * seen per kind and two values. UpdateAchievement feeds both, taking the number from the report
 * and the triple from the table row. Removal undoes both, and the getters answer with false or 0
 * for what is not held.
 */
#include "client/store/player/AchievementDB.h"

#include "client/net/sdk/QmSDKLog.h"
#include "client/tables/AchievementQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "engine/core/HotPatch.h"

void AchievementDB::UpdateAchievement(int32_t id, const AchievementQueryRow& row, const AchievementInfo& info) {
    ZY_HOTFIX("AchievementDB.UpdateAchievement", id, &row, &info);
    if (AchievementInfo* held = m_AchievementList.Find(id)) {
        // Compares against the held record, so it must run before the record is overwritten below.
        // Held 0 and reported 1 queues the notice; the next report of 1 finds 1 held and stays
        // silent.
        if (held->Complete == 0 && info.Complete == 1) {
            AchievementMessagePacket packet;
            packet.ID = id;
            MessageCenter::AddMessage(EMessageType::eMT_Achievement, packet);
            QmSDKLog::API_EventLog_UnlockAchievement(id, row.m_achievementName);
        }
        *held = info;
    } else {
        m_AchievementList.Set(id, info);
    }
    // Runs for first reports and updates alike, so a first report that is already complete still
    // feeds the counter.
    UpdateAchievementProcess(row.m_achievementType, row.m_achievementTypeValue1, row.m_achievementTypeValue2, info);
}

void AchievementDB::UpdateAchievementProcess(EAchievementType type, int32_t value1, int32_t value2,
                                             const AchievementInfo& info) {
    ZY_HOTFIX("AchievementDB.UpdateAchievementProcess", type, value1, value2, &info);
    // Creates the missing levels on the way. A first number is stored as it is, even 0; after that
    // 7 stays 7 on a report of 5 and becomes 9 on a report of 9.
    auto& byValue2 = m_AchievementType[type][value1];
    auto it = byValue2.find(value2);
    if (it == byValue2.end())
        byValue2.emplace(value2, info.Number);
    else if (it->second < info.Number)
        it->second = info.Number;
}

bool AchievementDB::GetIsComplete(int32_t id) const {
    ZY_HOTFIX_R("AchievementDB.GetIsComplete", id);
    const AchievementInfo* info = m_AchievementList.Find(id);
    return info && info->Complete == 1;
}

bool AchievementDB::GetIsReward(int32_t id) const {
    ZY_HOTFIX_R("AchievementDB.GetIsReward", id);
    const AchievementInfo* info = m_AchievementList.Find(id);
    return info && info->Reward == 1;
}

int32_t AchievementDB::GetAchievementProcess(int32_t id) const {
    ZY_HOTFIX_R("AchievementDB.GetAchievementProcess", id);
    const AchievementInfo* info = m_AchievementList.Find(id);
    // An unknown id and a held record with number 0 look the same to the caller.
    return info ? info->Number : 0;
}

int32_t AchievementDB::GetAchievementProcess(EAchievementType type, int32_t value1, int32_t value2) const {
    ZY_HOTFIX_R("AchievementDB.GetAchievementProcessByType", type, value1, value2);
    // Searches with find at each level, so asking for an unknown triple adds no empty levels.
    auto kind = m_AchievementType.find(type);
    if (kind == m_AchievementType.end()) return 0;
    auto first = kind->second.find(value1);
    if (first == kind->second.end()) return 0;
    auto second = first->second.find(value2);
    return second == first->second.end() ? 0 : second->second;
}

void AchievementDB::RemoveAllAchievement() {
    ZY_HOTFIX("AchievementDB.RemoveAllAchievement");
    m_AchievementList.Clear();
    m_AchievementType.clear();
}

void AchievementDB::RemoveAchievement(int32_t achievement_id) {
    ZY_HOTFIX("AchievementDB.RemoveAchievement", achievement_id);
    m_AchievementList.Remove(achievement_id);
    const AchievementQueryTable* table = QueryDB::Achievement();
    const AchievementQueryRow* row = table ? table->GetDataByID(achievement_id) : nullptr;
    // Other achievements on the same triple keep their records but lose the shared maximum; it
    // starts again from the next number reported for one of them.
    if (row) RemoveAchievementProgress(row->m_achievementType, row->m_achievementTypeValue1, row->m_achievementTypeValue2);
}

void AchievementDB::RemoveAchievementProgress(EAchievementType type, int32_t value1, int32_t value2) {
    ZY_HOTFIX("AchievementDB.RemoveAchievementProgress", type, value1, value2);
    auto kind = m_AchievementType.find(type);
    if (kind == m_AchievementType.end()) return;
    auto first = kind->second.find(value1);
    if (first == kind->second.end()) return;
    first->second.erase(value2);
    // Goes from the inside out: the kind can only become empty once its last inner map is gone.
    // The iterator first is invalid after this erase.
    if (first->second.empty()) kind->second.erase(first);
    if (kind->second.empty()) m_AchievementType.erase(kind);
}
