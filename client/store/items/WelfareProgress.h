#pragma once
// The player's progress in the welfare events, as the welfare flows report
// it. Never cached: the server sends it after every login.
#include <cstdint>

#include "engine/core/OrderedMap.h"

// The four currency counters of an event's counter record.
enum class EWelfareCurrencyType : int32_t {
    eWCT_None = 0,
    eWCT_Get = 1,
    eWCT_DailyGet = 2,
    eWCT_Use = 3,
    eWCT_DailyUse = 4,
};

// Per-event counters (flow 53).
class RecommendWelfareData {
public:
    using CurrencyDict = engine::OrderedMap<int32_t, int32_t>;  // currency type -> amount
    RecommendWelfareData() = default;
    explicit RecommendWelfareData(int32_t recommendID) : m_RecommendID(recommendID) {}

    int32_t m_RecommendID = 0;
    int32_t m_Recharge = 0, m_DailyRecharge = 0;
    int32_t m_Consume = 0, m_DailyConsume = 0;
    int32_t m_OnlineTime = 0, m_DailyOnlineTime = 0;  // seconds
    int32_t m_ResetTime = 0;                          // as sent; not read
    CurrencyDict m_CurrencyDict, m_DailyCurrencyDict, m_UseCurrencyDict, m_DailyUseCurrencyDict;
};

// Progress on one bookmark mission or one step (flows 55, 56).
class WelfareData {
public:
    WelfareData() = default;
    WelfareData(int32_t num, bool complete, bool hasGet, int32_t subNum, int32_t resetTime)
        : m_Num(num), m_Complete(complete), m_HasGet(hasGet), m_SubNum(subNum), m_ResetTime(resetTime) {}

    int32_t m_Num = 0;
    bool m_Complete = false;
    bool m_HasGet = false;
    int32_t m_SubNum = 0;
    int32_t m_ResetTime = 0;  // server time of the next reset
};

// The last lucky-tree purchase; m_Index from 1, 0 for none.
class LuckyTreeResult {
public:
    void SetData(int32_t recommendID, int32_t treeID, int32_t index) {
        m_RecommendID = recommendID;
        m_TreeID = treeID;
        m_Index = index;
    }
    void Clear() { SetData(0, 0, 0); }

    int32_t m_RecommendID = 0;
    int32_t m_TreeID = 0;
    int32_t m_Index = 0;
};

class OnlineRewardData {
public:
    int32_t m_RecommendID = 0;
    int32_t m_OnlineRewardID = 0;
    bool m_IsUnlock = false;  // the online time for it was reached
    bool m_HasGet = false;
};

class DailyDrawData {
public:
    int32_t m_RecommendID = 0;
    int32_t m_DailyDrawGroup = 0;
    int32_t m_DrawTimes = 0;
    int32_t m_ResetTime = 0;  // as sent; not read
    bool m_HasGet = false;    // as sent; not read
};
