#pragma once
// The memories (replayable story scenes of the album) the player has unlocked
// (DB::Memory()), in arrival order without repeats, and the one the album is
// playing.
#include <cstdint>
#include <utility>
#include <vector>

#include "client/store/core/UniqueIdList.h"

class MemoryQueryRow;

class MemoryDB {
public:
    const std::vector<int32_t>& UnlockData() const { return m_UnlockData.Ids(); }
    void SetUnlockData(std::vector<int32_t> v) { m_UnlockData.Assign(std::move(v)); }
    void AddUnlock(int32_t id) { m_UnlockData.Add(id); }
    bool IsUnlock(int32_t id) const { return m_UnlockData.Contains(id); }

    // The memory being played from the album; none at creation.
    const MemoryQueryRow* CurrentMemory = nullptr;

private:
    UniqueIdList m_UnlockData;
};
