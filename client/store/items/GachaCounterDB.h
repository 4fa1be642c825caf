#pragma once
// Per gacha (the goods id of its shelf): the two draw counters the server
// reports and the window of its discounted draws (DB::GachaCounter()). Only
// flow 52 writes it; entries stay until the server sends new ones.
#include <cstdint>

#include "engine/core/OrderedMap.h"

class GachaCounterData {
public:
    GachaCounterData(int32_t counter1, int32_t counter2) : Counter1(counter1), Counter2(counter2) {}
    int32_t Counter1 = 0;
    int32_t Counter2 = 0;  // the draws the wish screen shows as made
};

class GachaDiscountData {
public:
    GachaDiscountData(int32_t begin, int32_t end, int32_t buyTimes)
        : OnsaleBeginTime(begin), OnsaleEndTime(end), BuyTimes(buyTimes) {}
    int32_t OnsaleBeginTime = 0;  // server time; 0: no bound
    int32_t OnsaleEndTime = 0;    // server time; 0: no bound
    int32_t BuyTimes = 0;         // discounted draws used
};

class GachaCounterDB {
public:
    void UpdateGachaCounter(int32_t gachaID, int32_t counter1, int32_t counter2);
    // Counter2 of the gacha, 0 when none is stored.
    int32_t GetGachaCounterTimes(int32_t gachaID) const;
    void UpdateGachaDiscount(int32_t gachaID, int32_t begin, int32_t end, int32_t buyTimes);
    // The stored discount, or nothing.
    const GachaDiscountData* GetGachaDiscountData(int32_t gachaID) const;

    engine::OrderedMap<int32_t, GachaCounterData> m_GachaCounterMap;
    engine::OrderedMap<int32_t, GachaDiscountData> m_GachaDiscountMap;
};
