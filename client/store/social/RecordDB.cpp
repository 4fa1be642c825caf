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
    if (RecordDataPtr held = GetRecordByID(id)) {
        held->m_GetTime = Util::ConvertUnixTimeStamp(getTime);
        held->m_IsFinish = isFinish;
    } else {
        auto record = std::make_shared<RecordData>(id, getTime, isFinish);
        m_HaveRecords.push_back(record);
        if (isNotify) {
            PhoneMessagePacket packet;
            packet.RecordData = record;
            MessageCenter::AddMessage(EMessageType::eMT_PhoneMessage, packet);
        }
    }
    // Later first; equal times by id, so the order never depends on arrival.
    std::sort(m_HaveRecords.begin(), m_HaveRecords.end(), [](const RecordDataPtr& a, const RecordDataPtr& b) {
        if (!(a->m_GetTime == b->m_GetTime)) return b->m_GetTime < a->m_GetTime;
        return a->m_Id < b->m_Id;
    });
    return true;
}

RecordDataPtr RecordDB::GetRecordByID(int32_t id) const {
    ZY_HOTFIX_R("RecordDB.GetRecordByID", id);
    for (const RecordDataPtr& record : m_HaveRecords)
        if (record->m_Id == id) return record;
    return nullptr;
}

RecordDataPtr RecordDB::GetNewestRecord() const {
    ZY_HOTFIX_R("RecordDB.GetNewestRecord");
    return m_HaveRecords.empty() ? nullptr : m_HaveRecords.front();
}

void RecordDB::RemoveRecord(int32_t id) {
    ZY_HOTFIX("RecordDB.RemoveRecord", id);
    std::erase_if(m_HaveRecords, [id](const RecordDataPtr& r) { return r->m_Id == id; });
}
