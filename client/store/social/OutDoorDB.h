#pragma once
// The outing store (reached as DB::OutDoor()): the outing events the server has
// given the player, each with its lock and seen flags, the outing the server
// confirmed entering and the outing row a screen selected. Flow 39 fills it; an
// event that arrives outside the first load queues the outing notice.
#include <cstdint>
#include <memory>

#include "engine/core/OrderedMap.h"

class OutDoorQueryRow;

// One outing event of the player.
class OutDoorEventData {
public:
    OutDoorEventData() = default;
    OutDoorEventData(int32_t id, bool isLock, bool hasSeen) : m_Id(id), m_IsLock(isLock), m_HasSeen(hasSeen) {}

    int32_t ID() const { return m_Id; }
    void SetID(int32_t v) { m_Id = v; }
    bool IsLock() const { return m_IsLock; }
    void SetIsLock(bool v) { m_IsLock = v; }
    bool HasSeen() const { return m_HasSeen; }
    void SetHasSeen(bool v) { m_HasSeen = v; }

    int32_t m_Id = 0;  // an outing table row
    bool m_IsLock = false;
    bool m_HasSeen = false;
};

class OutDoorDB {
public:
    OutDoorDB() = default;

    // A new id is added, and outside the initial load announced by the outing
    // notice; a held id only takes the new flags.
    void AddOutDoorData(bool isInit, int32_t id, bool isLock, bool hasSeen);
    void RemoveOutDoorData(int32_t id);
    // The held event, or nothing; valid until it is removed.
    OutDoorEventData* GetOutDoorDataByID(int32_t id) const;

    int32_t EnterOutDoorID() const { return m_EnterOutDoorID; }
    void SetEnterOutDoorID(int32_t v) { m_EnterOutDoorID = v; }

    // Written and read by the outing screens and the dialogue scene only.
    const OutDoorQueryRow* m_NowSelecetOutDoor = nullptr;
    // The events by id, in order of arrival.
    engine::OrderedMap<int32_t, std::unique_ptr<OutDoorEventData>> m_UnlockDatas;
    int32_t m_EnterOutDoorID = 0;
};
