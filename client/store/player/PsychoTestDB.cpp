/*
 * Keeps quiz results under a pair of ids and daily gift records under a group id. Both writers
 * find or create the record and then assign its fields, and the getters lend a raw pointer to it.
 * A lookup with an unknown key gives null and creates nothing.
 */
#include "client/store/player/PsychoTestDB.h"

#include "engine/core/HotPatch.h"

PsychoTestData* PsychoTestDB::GetPsychoTest(int32_t recommendID, int32_t group) const {
    const PsychoTestPtr* record = m_PsychoTestMap.TryGetValue(recommendID, group);
    return record ? record->get() : nullptr;
}

void PsychoTestDB::AddPsychoTest(int32_t recommendID, int32_t group, int32_t result, bool isCompleted) {
    ZY_HOTFIX("PsychoTestDB.AddPsychoTest", recommendID, group, result, isCompleted);
    PsychoTestData* record = GetPsychoTest(recommendID, group);
    if (!record) {
        auto fresh = std::make_shared<PsychoTestData>();
        record = fresh.get();
        // The raw pointer taken above stays valid after the move, because moving a shared_ptr
        // hands over ownership without relocating the object.
        m_PsychoTestMap.GetOrNewValue(recommendID, group) = std::move(fresh);
    }
    record->m_RecommendID = recommendID;
    record->m_Group = group;
    record->m_Result = result;
    record->m_IsCompleted = isCompleted;
}

void DailyDialogGiftDB::UpdateDailyDialogGift(int32_t group, int32_t actor, int32_t stage, bool hasReward,
                                              int32_t resetTime) {
    ZY_HOTFIX("DailyDialogGiftDB.UpdateDailyDialogGift", group, actor, stage, hasReward, resetTime);
    // Indexing inserts a null pointer for a new group, so the next line must fill it before the
    // fields are written.
    auto& record = m_DailyDialogGiftDict[group];
    if (!record) record = std::make_shared<DailyDialogGiftData>();
    record->m_Actor = actor;
    record->m_Stage = stage;
    record->m_HasReward = hasReward;
    record->m_ResetTime = resetTime;
}

DailyDialogGiftData* DailyDialogGiftDB::GetDailyDialogGiftData(int32_t group) const {
    auto it = m_DailyDialogGiftDict.find(group);
    return it == m_DailyDialogGiftDict.end() ? nullptr : it->second.get();
}

bool DailyDialogGiftDB::HasGetDailayDialogGift(int32_t group) const {
    const DailyDialogGiftData* record = GetDailyDialogGiftData(group);
    return record && record->m_HasReward;
}
