/*
 * Stores and looks up the player's exchange count and reset time under the pair of event id and
 * exchange id.
 */
#include "client/store/items/ExchangeActivityDB.h"

#include "engine/core/HotPatch.h"

const ExchangeActivityData* ExchangeActivityDB::GetExchangeActivityData(int32_t recommendID, int32_t exchangeID) const {
    ZY_HOTFIX_R("ExchangeActivityDB.GetExchangeActivityData", recommendID, exchangeID);
    return m_ExchangeActivityMap.TryGetValue(recommendID, exchangeID);
}

void ExchangeActivityDB::UpdateExchangeActivity(int32_t recommendID, int32_t exchangeID, int32_t exchangeTimes,
                                                int32_t resetTime) {
    ZY_HOTFIX("ExchangeActivityDB.UpdateExchangeActivity", recommendID, exchangeID, exchangeTimes, resetTime);
    // The count is taken as sent, not added to an earlier one: a message with 3 after one with 2
    // stores 3.
    m_ExchangeActivityMap.UpdateOrNewValue(recommendID, exchangeID,
                                           ExchangeActivityData(recommendID, exchangeID, exchangeTimes, resetTime));
}
