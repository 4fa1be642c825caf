#pragma once
// The personality quiz results per (recommended activity, quiz group), and the
// daily dialogue gifts per gift group. Records are written in place on each
// report, so a screen holding one sees the new values; nothing removes them.
#include <cstdint>
#include <map>
#include <memory>

#include "client/store/core/PairDictionary.h"

class PsychoTestData {
public:
    int32_t m_RecommendID = 0;
    int32_t m_Group = 0;
    int32_t m_Result = 0;
    bool m_IsCompleted = false;
};

class PsychoTestDB {
public:
    using PsychoTestPtr = std::shared_ptr<PsychoTestData>;
    PsychoTestData* GetPsychoTest(int32_t recommendID, int32_t group) const;
    void AddPsychoTest(int32_t recommendID, int32_t group, int32_t result, bool isCompleted);
    const PairDictionary<int32_t, int32_t, PsychoTestPtr>& PsychoTestMap() const { return m_PsychoTestMap; }

private:
    PairDictionary<int32_t, int32_t, PsychoTestPtr> m_PsychoTestMap;
};

class DailyDialogGiftData {
public:
    int32_t m_Actor = 0;
    int32_t m_Stage = 0;
    bool m_HasReward = false;
    int32_t m_ResetTime = 0;  // stored as sent; nothing reads it
};

class DailyDialogGiftDB {
public:
    void UpdateDailyDialogGift(int32_t group, int32_t actor, int32_t stage, bool hasReward, int32_t resetTime);
    DailyDialogGiftData* GetDailyDialogGiftData(int32_t group) const;
    bool HasGetDailayDialogGift(int32_t group) const;

private:
    std::map<int32_t, std::shared_ptr<DailyDialogGiftData>> m_DailyDialogGiftDict;
};
