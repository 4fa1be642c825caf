#pragma once
// The phone's call records (reached as DB::Record()): one record per call the
// player received, newest first, and the call being played. Flow 26 fills it;
// a new call it announces queues the incoming-call notice.
//
// Records are shared: the notice queue, the call list and the call scene may
// keep one after the store dropped it or was replaced by a return to login.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/DateTime.h"

class ZyRecordQueryRow;

class RecordData {
public:
    // A call that arrived at that Unix time, shown in device local time.
    RecordData(int32_t id, int32_t getTime, bool isFinish);
    // A stand-alone call stamped with the device's current local time.
    explicit RecordData(int32_t id);

    int32_t m_Id = 0;
    engine::DateTime m_GetTime;
    bool m_IsFinish = false;
    // The call's table row; nothing for an id the table lacks (the record is still kept).
    const ZyRecordQueryRow* m_Data = nullptr;
};

using RecordDataPtr = std::shared_ptr<RecordData>;

class RecordDB {
public:
    RecordDB() = default;

    // The store's own list, newest first (equal times by id).
    const std::vector<RecordDataPtr>& GetAllRecord() const;
    // Adds or updates one call; a new one is announced by the incoming-call notice
    // when asked. Always true.
    bool UpdateRecord(int32_t id, int32_t getTime, bool isFinish, bool isNotify);
    RecordDataPtr GetRecordByID(int32_t id) const;
    RecordDataPtr GetNewestRecord() const;
    void RemoveRecord(int32_t id);

    // The call being played; set by the call list and the pop-up, kept after a removal.
    RecordDataPtr m_NowReadingRecord;

private:
    // Puts the list in order, without the removed calls, when it changed since.
    void Settle() const;

    // A message of many calls changes the list once: updates and removals mark it,
    // and the next read puts it in order (the order is total, so the same list).
    mutable std::vector<RecordDataPtr> m_HaveRecords;
    std::unordered_map<int32_t, RecordDataPtr> m_ById;
    mutable bool m_Unsettled = false;
};
