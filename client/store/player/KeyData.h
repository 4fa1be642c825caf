#pragma once
// One regenerating key counter of the player: main keys (spent on stages) or
// date keys (spent on dates). The server sends it whole with flow 8; between its
// messages the countdown manager regenerates keys once a second through the
// countdown of the counter's kind, which every SyncFromServer restarts.
// Keys may exceed the capacity (gains from items are never cut); only
// regeneration stops at it.
#include <cstdint>

#include "client/store/core/CountdownManager.h"

class KeyData {
public:
    using ECountDownType = ZyType::ECountDownType;

    explicit KeyData(ECountDownType cdType) : m_CDType(cdType) {}

    int32_t Keys() const { return m_Keys; }
    int32_t MaxKeys() const { return m_MaxKeys; }
    int32_t KeyRemainTime() const { return m_KeyRemainTime; }
    ECountDownType CDType() const { return m_CDType; }

    // Stores the server's values and (re)starts the countdown of CDType with the
    // remaining seconds and no callback.
    void SyncFromServer(int32_t keys, int32_t maxKeys, int32_t remainTime);
    void SetKeyRemainTime(int32_t seconds);
    bool IsKeyFull() const;
    // False, changing nothing, while not full; when full the remaining time goes
    // to 0 and, with clamp, the keys to the capacity; then true.
    bool CheckKeyFull(bool clamp);
    // False for 0; otherwise adds the amount (no capacity check) and gives true.
    bool AddKeys(int32_t amount);
    // Capacity minus keys (negative when over capacity).
    int32_t GetRemainKey() const;

    int32_t m_Keys = 0;
    int32_t m_MaxKeys = 0;
    int32_t m_KeyRemainTime = 0;
    ECountDownType m_CDType;
};
