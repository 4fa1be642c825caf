#pragma once
// How often the player exchanged each row of each exchange event, and when the
// count resets (DB::ExchangeActivity()). The rows live in the welfare store.
// Main thread only.
#include <cstdint>

#include "client/store/core/PairDictionary.h"

class ExchangeActivityData {
public:
    ExchangeActivityData() = default;
    ExchangeActivityData(int32_t recommendID, int32_t exchangeActivityID, int32_t exchangeTimes, int32_t resetTime)
        : m_RecommendID(recommendID),
          m_ExchangeActivityID(exchangeActivityID),
          m_ExchangeTimes(exchangeTimes),
          m_ResetTime(resetTime) {}

    int32_t m_RecommendID = 0;
    int32_t m_ExchangeActivityID = 0;
    int32_t m_ExchangeTimes = 0;
    int32_t m_ResetTime = 0;  // server seconds; stays as sent past it
};

class ExchangeActivityDB {
public:
    const ExchangeActivityData* GetExchangeActivityData(int32_t recommendID, int32_t exchangeID) const;
    void UpdateExchangeActivity(int32_t recommendID, int32_t exchangeID, int32_t exchangeTimes, int32_t resetTime);

    PairDictionary<int32_t, int32_t, ExchangeActivityData> m_ExchangeActivityMap;
};
