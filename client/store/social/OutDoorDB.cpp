/*
 * Stores outing events by id, owning each through a unique_ptr, and queues a notice for an id that
 * is new outside the first load.
 */
#include "client/store/social/OutDoorDB.h"

#include "client/ui/framework/MessageCenter.h"
#include "engine/core/HotPatch.h"

void OutDoorDB::AddOutDoorData(bool isInit, int32_t id, bool isLock, bool hasSeen) {
    ZY_HOTFIX("OutDoorDB.AddOutDoorData", isInit, id, isLock, hasSeen);
    // A held id returns early, so a repeated message changes the flags and queues no second
    // notice.
    if (OutDoorEventData* held = GetOutDoorDataByID(id)) {
        held->SetIsLock(isLock);
        held->SetHasSeen(hasSeen);
        return;
    }
    auto record = std::make_unique<OutDoorEventData>();
    record->m_Id = id;
    record->SetIsLock(isLock);
    record->SetHasSeen(hasSeen);
    // Ownership passes to the map here; record is empty afterwards, so the notice below uses id.
    m_UnlockDatas.Set(id, std::move(record));
    if (isInit) return;
    // Waits in its queue while notices may not show.
    OutDoorMessagePacket packet;
    packet.ID = id;
    MessageCenter::AddMessage(EMessageType::eMT_OutDoor, packet);
    MessageCenter::Notify(EMessageType::eMT_OutDoor, false);
}

void OutDoorDB::RemoveOutDoorData(int32_t id) {
    ZY_HOTFIX("OutDoorDB.RemoveOutDoorData", id);
    m_UnlockDatas.Remove(id);
}

OutDoorEventData* OutDoorDB::GetOutDoorDataByID(int32_t id) const {
    ZY_HOTFIX_R("OutDoorDB.GetOutDoorDataByID", id);
    const std::unique_ptr<OutDoorEventData>* held = m_UnlockDatas.Find(id);
    return held ? held->get() : nullptr;
}
