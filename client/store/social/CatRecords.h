#pragma once
// The records of the pet store: the pet-wide flags, one pet with its equipment
// and outing, a dated event of a pet's record, a saved outing-scene scroll and a
// treasure box. Plain objects with public fields; the pet store owns them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace ZyDB {

// The pet-wide record. m_IsUnlock and m_ResetTime are kept as sent.
class PlayerPetData {
public:
    bool m_FirstTime = false;        // the pet room was entered before
    bool m_FirstTimeChange = false;  // the class-change screen was opened before
    bool m_IsUnlock = false;
    int32_t m_ResetTime = 0;
};

// One equipment slot: item id (0 for an empty slot) and amount.
class PetEquipData {
public:
    PetEquipData() = default;
    PetEquipData(int32_t id, int32_t amount) : m_ID(id), m_nAmount(amount) {}
    int32_t m_ID = 0;
    int32_t m_nAmount = 0;
};

// One pet. Everything starts empty; the flow's reader fills every field.
class PetData {
public:
    int32_t m_ID = 0;
    std::string m_Name;
    int32_t m_ChangeNameTimes = 0;
    int32_t m_Skin = 0;  // a pet exterior row
    int32_t m_Food = 0;  // 0 to 100
    int32_t m_LastFeedTime = 0;
    bool m_IsShow = false;
    std::map<int32_t, PetEquipData> m_Equips;  // by slot 0, 1, 2
    bool m_IsOut = false;
    std::vector<int32_t> m_EventIDs;       // events of the current outing (travelling-cat rows)
    std::vector<int32_t> m_EventEndTimes;  // their end times, Unix seconds, same order
    bool m_IsAutoOut = false;
    int32_t m_AutoTimes = 0;
    bool m_IsAutoFeedAndEquip = false;
    std::vector<int32_t> m_AutoFeedItems;
    std::vector<int32_t> m_AutoEquipItems;  // index = equipment slot
};

// One event of a pet's day record; its local date and time are taken at construction.
class PetEventRecord {
public:
    PetEventRecord(int32_t petID, int32_t eventID, int32_t recordTime, int32_t buffPercentage);

    const engine::DateTime& DateTime() const { return m_DateTime; }
    void SetDateTime(const engine::DateTime& t) { m_DateTime = t; }

    int32_t m_PetID = 0;
    int32_t m_EventID = 0;         // a travelling-cat event row
    int32_t m_RecordTime = 0;      // Unix seconds
    int32_t m_BuffPercentage = 0;  // reward amounts times this, divided by 100

private:
    engine::DateTime m_DateTime;
};

// The saved horizontal positions of the two scrolling layers of a pet's outing scene.
class PetOutdoorData {
public:
    PetOutdoorData(float backgroundX, float frontgroundX) : m_BackgroundX(backgroundX), m_FrontgroundX(frontgroundX) {}
    float m_BackgroundX = 0;
    float m_FrontgroundX = 0;
};

// One treasure box.
class PetTreasureData {
public:
    int32_t m_Location = 0;  // box slot 0, 1 or 2
    bool m_IsUnlock = false;
    int32_t m_EventID = 0;       // the event whose reward it holds; 0 for an empty box
    int32_t m_EventEndTime = 0;  // Unix seconds from which it may be opened
};

}  // namespace ZyDB
