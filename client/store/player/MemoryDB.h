#pragma once
// The memories (replayable story scenes of the album) the player has unlocked
// (DB::Memory()), in arrival order without repeats, and the one the album is
// playing.
#include <algorithm>
#include <cstdint>
#include <vector>

class MemoryQueryRow;

class MemoryDB {
public:
    std::vector<int32_t>& UnlockData() { return m_UnlockData; }
    void SetUnlockData(std::vector<int32_t> v) { m_UnlockData = std::move(v); }
    void AddUnlock(int32_t id) {
        if (!IsUnlock(id)) m_UnlockData.push_back(id);
    }
    bool IsUnlock(int32_t id) const { return std::find(m_UnlockData.begin(), m_UnlockData.end(), id) != m_UnlockData.end(); }

    // The memory being played from the album; none at creation.
    const MemoryQueryRow* CurrentMemory = nullptr;
    std::vector<int32_t> m_UnlockData;
};
