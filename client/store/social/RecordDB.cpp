/*
 * Holds call records in an id index that is current at once and a list that is put in order
 * lazily. Updates and removals change the index and set a flag; the readers of the list settle it
 * first, while a lookup by id needs no settling.
 */
#include "client/store/social/RecordDB.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/tables/QueryDB.h"
#include "client/tables/RecordQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "engine/core/HotPatch.h"

namespace {

const ZyRecordQueryRow* RecordRow(int32_t id) {
    const RecordQueryTable* table = QueryDB::Record();
    return table ? table->GetDataByID(id) : nullptr;
}

}  // namespace

RecordData::RecordData(int32_t id, int32_t getTime, bool isFinish)
    : m_Id(id), m_GetTime(Util::ConvertUnixTimeStamp(getTime)), m_IsFinish(isFinish), m_Data(RecordRow(id)) {}

RecordData::RecordData(int32_t id) : m_Id(id), m_GetTime(engine::LocalTime::Now()), m_Data(RecordRow(id)) {}

bool RecordDB::UpdateRecord(int32_t id, int32_t getTime, bool isFinish, bool isNotify) {
    ZY_HOTFIX_R("RecordDB.UpdateRecord", id, getTime, isFinish, isNotify);
    if (auto held = m_ById.find(id); held != m_ById.end()) {
        // Written into the shared record, so anyone holding it sees the new time; no notice is
        // queued for a known id.
        held->second->m_GetTime = Util::ConvertUnixTimeStamp(getTime);
        held->second->m_IsFinish = isFinish;
    } else {
        auto record = std::make_shared<RecordData>(id, getTime, isFinish);
        m_ById.emplace(id, record);
        m_HaveRecords.push_back(record);
        if (isNotify) {
            PhoneMessagePacket packet;
            packet.RecordData = record;
            MessageCenter::AddMessage(EMessageType::eMT_PhoneMessage, packet);
        }
    }
    // Set for an update as well, since a new time can move the record.
    m_Unsettled = true;
    return true;
}

void RecordDB::Settle() const {
    if (!m_Unsettled) return;
    m_Unsettled = false;
    std::erase_if(m_HaveRecords, [this](const RecordDataPtr& r) {
        auto it = m_ById.find(r->m_Id);
        // Comparing the object, not just the id, matters when a call is removed and added again
        // before a read: the list then holds two records with one id, and the older one must go.
        return it == m_ById.end() || it->second != r;
    });
    // Later first; equal times by id, so the order never depends on arrival.
    std::sort(m_HaveRecords.begin(), m_HaveRecords.end(), [](const RecordDataPtr& a, const RecordDataPtr& b) {
        if (!(a->m_GetTime == b->m_GetTime)) return b->m_GetTime < a->m_GetTime;
        return a->m_Id < b->m_Id;
    });
}

const std::vector<RecordDataPtr>& RecordDB::GetAllRecord() const {
    Settle();
    return m_HaveRecords;
}

RecordDataPtr RecordDB::GetRecordByID(int32_t id) const {
    ZY_HOTFIX_R("RecordDB.GetRecordByID", id);
    auto it = m_ById.find(id);
    return it == m_ById.end() ? nullptr : it->second;
}

RecordDataPtr RecordDB::GetNewestRecord() const {
    ZY_HOTFIX_R("RecordDB.GetNewestRecord");
    // The front is the newest only after settling.
    Settle();
    return m_HaveRecords.empty() ? nullptr : m_HaveRecords.front();
}

void RecordDB::RemoveRecord(int32_t id) {
    ZY_HOTFIX("RecordDB.RemoveRecord", id);
    if (m_ById.erase(id)) m_Unsettled = true;
}
