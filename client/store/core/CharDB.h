#pragma once
// The player store (reached as DB::Char()). This part holds the feature-lock
// list; the player-data store adds the player record, relations and the rest.
#include <cstdint>

#include "client/store/core/SystemLockData.h"

class CharDB {
public:
    CharDB() = default;

    // Forwards one lock record to the player's list.
    void UpdateSystemLockData(bool isInit, int32_t lockID, bool isLock, bool hasExeNoviceTeach);

    SystemLockData m_SystemLockData;
    SystemLockData& GetSystemLockData() { return m_SystemLockData; }
};
