/*
 * Holds pet state in maps keyed by pet id or box location, where some updates replace an entry
 * whole and others merge into it. Event records take the longest path: the constructor turns the
 * Unix time into a date, UpdateEventRecord picks or opens a day list by that date, and
 * RemovePetEventRecord finds the record again by its raw time. EventEndTime and HasRewardTreasure
 * compare stored end times with the server clock at each call, so no running or finished flag is
 * kept. Lookups by pet id answer null or an empty value for an unknown pet.
 */
#include "client/store/social/CatDB.h"

#include <algorithm>
#include <limits>

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/core/SystemDB.h"
#include "client/tables/PetExteriorQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/core/HotPatch.h"

namespace ZyDB {

namespace {

// Ignores the time of day, so 00:00 and 23:59 of one date match.
bool SameDate(const engine::DateTime& a, const engine::DateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Runs from 0 to 86399; 13:05:09 gives 46800 + 300 + 9 = 47109. It orders records correctly only
// within one date.
int32_t SecondOfDay(const engine::DateTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

// Without a valid DB the clock reads 0, so any positive end time then counts as still ahead.
int32_t ServerTime() { return DB::IsValid() ? DB::System()->CurrentServerTime() : 0; }

}  // namespace

// The date is worked out once, here. Changing m_RecordTime later does not move m_DateTime, which
// is what the day lists are grouped and sorted by.
PetEventRecord::PetEventRecord(int32_t petID, int32_t eventID, int32_t recordTime, int32_t buffPercentage)
    : m_PetID(petID),
      m_EventID(eventID),
      m_RecordTime(recordTime),
      m_BuffPercentage(buffPercentage),
      m_DateTime(Util::ConvertUnixTimeStamp(recordTime)) {}

// --- pets ---------------------------------------------------------------------------

PetData* CatDB::MainPet() const {
    ZY_HOTFIX_R("CatDB.MainPet");
    return GetPetData(kMainPetID);
}

int32_t CatDB::EventEndTime() const {
    ZY_HOTFIX_R("CatDB.EventEndTime");
    // An outing ends with its last event; the earliest outing still running counts.
    const int32_t now = ServerTime();
    int32_t earliest = std::numeric_limits<int32_t>::max();
    bool found = false;
    for (const auto& [id, pet] : m_PetData) {
        // back() needs a non-empty list, so a pet without events is passed over.
        if (!pet || pet->m_EventEndTimes.empty()) continue;
        // With end times 900 and 1200 and a server time of 1000, the outing ends at 1200 and the
        // method returns 1201. At server time 1200 nothing lies ahead any more and it returns 1.
        const int32_t end = pet->m_EventEndTimes.back();
        if (end > now && end < earliest) {
            earliest = end;
            found = true;
        }
    }
    if (!found) return 1;
    // Wraps as the server's 32-bit times do.
    return static_cast<int32_t>(static_cast<uint32_t>(earliest) + 1u);
}

void CatDB::UpdatePlayerPetData(bool firstTime, bool firstTimeChange, bool isUnlock, int32_t resetTime) {
    ZY_HOTFIX("CatDB.UpdatePlayerPetData", firstTime, firstTimeChange, isUnlock, resetTime);
    m_PlayerPetData.m_FirstTime = firstTime;
    m_PlayerPetData.m_FirstTimeChange = firstTimeChange;
    m_PlayerPetData.m_IsUnlock = isUnlock;
    m_PlayerPetData.m_ResetTime = resetTime;
}

// The method is const, yet the pet it hands out can be changed: the map owns it through a
// unique_ptr, which does not pass constness on.
PetData* CatDB::GetPetData(int32_t petID) const {
    ZY_HOTFIX_R("CatDB.GetPetData", petID);
    auto it = m_PetData.find(petID);
    return it == m_PetData.end() ? nullptr : it->second.get();
}

std::string CatDB::GetPetName(int32_t petID) const {
    ZY_HOTFIX_R("CatDB.GetPetName", petID);
    const ZyDB::PetData* pet = GetPetData(petID);
    return pet ? pet->m_Name : std::string();
}

void CatDB::UpdatePet(int32_t id, std::unique_ptr<ZyDB::PetData> petData) {
    ZY_HOTFIX("CatDB.UpdatePet", id, petData.get());
    // Any other id, or a null object, changes nothing; the object handed over is destroyed when
    // the call ends.
    if (id != kMainPetID || !petData) return;
    ZyDB::PetData* held = GetPetData(kMainPetID);
    if (!held) {
        // The first update hands over the object itself, with whatever slots its equipment map
        // has. From here on its address must not change.
        m_PetData[kMainPetID] = std::move(petData);
        return;
    }
    // Copied field by field to keep the held object's address. A field added to PetData needs a
    // line here too, or only the first update would bring it in.
    const ZyDB::PetData& given = *petData;
    held->m_ID = given.m_ID;
    held->m_Name = given.m_Name;
    held->m_ChangeNameTimes = given.m_ChangeNameTimes;
    held->m_Skin = given.m_Skin;
    held->m_Food = given.m_Food;
    held->m_LastFeedTime = given.m_LastFeedTime;
    held->m_IsShow = given.m_IsShow;
    // The held slot objects stay; only their values change.
    for (int32_t slot = 0; slot < 3; ++slot) {
        auto it = given.m_Equips.find(slot);
        // A slot missing from the update keeps its held item: an update with slots 0 and 2 leaves
        // slot 1 as it was. Emptying a slot therefore takes an entry with id 0.
        if (it == given.m_Equips.end()) continue;
        PetEquipData& equip = held->m_Equips[slot];
        equip.m_ID = it->second.m_ID;
        equip.m_nAmount = it->second.m_nAmount;
    }
    held->m_IsOut = given.m_IsOut;
    // The vector stays the same object, but pointers and iterators to its elements do not survive
    // the assignment.
    held->m_EventIDs.assign(given.m_EventIDs.begin(), given.m_EventIDs.end());
    held->m_EventEndTimes.assign(given.m_EventEndTimes.begin(), given.m_EventEndTimes.end());
    held->m_IsAutoOut = given.m_IsAutoOut;
    held->m_AutoTimes = given.m_AutoTimes;
    held->m_IsAutoFeedAndEquip = given.m_IsAutoFeedAndEquip;
    held->m_AutoFeedItems.assign(given.m_AutoFeedItems.begin(), given.m_AutoFeedItems.end());
    held->m_AutoEquipItems.assign(given.m_AutoEquipItems.begin(), given.m_AutoEquipItems.end());
}

// --- outing-scene scrolls -----------------------------------------------------------

PetOutdoorData* CatDB::GetPetOutdoorData(int32_t petID) {
    ZY_HOTFIX_R("CatDB.GetPetOutdoorData", petID);
    // Null means no scroll was saved for this pet. A pointer that is handed out stays good while
    // other pets are added, since map entries do not move.
    auto it = m_PetOutdoorData.find(petID);
    return it == m_PetOutdoorData.end() ? nullptr : &it->second;
}

void CatDB::UpdatePetOutdoorData(int32_t petID, float backgroundX, float frontgroundX) {
    ZY_HOTFIX("CatDB.UpdatePetOutdoorData", petID, backgroundX, frontgroundX);
    // PetOutdoorData has no default constructor, so operator[] cannot be used here. try_emplace
    // builds the entry if it is new and otherwise leaves it for the lines below to overwrite.
    auto [it, added] = m_PetOutdoorData.try_emplace(petID, backgroundX, frontgroundX);
    if (!added) {
        it->second.m_BackgroundX = backgroundX;
        it->second.m_FrontgroundX = frontgroundX;
    }
}

// --- event records ------------------------------------------------------------------

void CatDB::UpdateEventRecord(const PetEventRecord& record) {
    ZY_HOTFIX("CatDB.UpdateEventRecord", record.m_PetID, record.m_EventID, record.m_RecordTime);
    auto found = m_DayPetEventRecord.find(record.m_PetID);
    if (found == m_DayPetEventRecord.end()) {
        m_DayPetEventRecord[record.m_PetID].push_back({record});
        return;
    }
    DayRecords& days = found->second;
    const engine::DateTime& when = record.DateTime();
    // The day of the whole local date: the 3rd of two months are two days.
    for (std::vector<PetEventRecord>& day : days) {
        // RemovePetEventRecord can leave a day list empty, and front() needs an element. Checking
        // the first record is enough, as a list holds a single date.
        if (day.empty() || !SameDate(day.front().DateTime(), when)) continue;
        day.push_back(record);
        // The new record was added at the end, so the list is sorted again, latest first. Records
        // of the same second have no fixed order between them.
        std::sort(day.begin(), day.end(), [](const PetEventRecord& a, const PetEventRecord& b) {
            return SecondOfDay(a.DateTime()) > SecondOfDay(b.DateTime());
        });
        return;
    }
    for (auto it = days.begin(); it != days.end(); ++it) {
        // No list has this date, so the new one goes before the first later day. With lists for 3
        // May and 7 May, a record of 5 May passes the first and is inserted before the second.
        if (it->empty() || !(when < it->front().DateTime())) continue;
        // The insertion makes the loop's iterator invalid, so the method must return straight
        // away.
        days.insert(it, std::vector<PetEventRecord>{record});
        return;
    }
    // Reached when no filled list is later than the record, which makes it the newest day.
    days.push_back({record});
}

void CatDB::RemovePetEventRecord(int32_t petID, int32_t eventID, int32_t recordTime) {
    ZY_HOTFIX("CatDB.RemovePetEventRecord", petID, eventID, recordTime);
    auto found = m_DayPetEventRecord.find(petID);
    if (found == m_DayPetEventRecord.end()) return;
    // Every day list, not only the oldest: the record named may be of any day.
    for (std::vector<PetEventRecord>& day : found->second) {
        auto it = std::find_if(day.begin(), day.end(), [&](const PetEventRecord& r) {
            return r.m_PetID == petID && r.m_EventID == eventID && r.m_RecordTime == recordTime;
        });
        // One match is removed per call. The day list stays even when its last record goes, so
        // readers of the day lists must allow for empty ones.
        if (it != day.end()) {
            day.erase(it);
            return;
        }
    }
}

const CatDB::DayRecords* CatDB::GetPetEventRecords(int32_t petID) const {
    ZY_HOTFIX_R("CatDB.GetPetEventRecords", petID);
    // Null means no record was ever filed for the pet. After removals the answer can instead be a
    // set of empty day lists.
    auto it = m_DayPetEventRecord.find(petID);
    return it == m_DayPetEventRecord.end() ? nullptr : &it->second;
}

// --- rewards waiting ----------------------------------------------------------------

void CatDB::UpdatePetOutdoorReward(int32_t petID, std::vector<int32_t> eventIDs) {
    ZY_HOTFIX("CatDB.UpdatePetOutdoorReward", petID);
    // The new list replaces the old one whole, so the caller must pass every event still waiting.
    m_PetOutdoorReward[petID] = std::move(eventIDs);
}

void CatDB::RemovePetOutdoorReward(int32_t petID) {
    ZY_HOTFIX("CatDB.RemovePetOutdoorReward", petID);
    m_PetOutdoorReward.erase(petID);
}

void CatDB::UpdatePetInnerReward(int32_t petID, std::vector<InnerReward> pairs) {
    ZY_HOTFIX("CatDB.UpdatePetInnerReward", petID);
    // Replaces the pairs of all the pet's locations, not just those of one.
    m_PetInnerReward[petID] = std::move(pairs);
}

void CatDB::RemovePetInnerReward(int32_t petID, int32_t location) {
    ZY_HOTFIX("CatDB.RemovePetInnerReward", petID, location);
    auto it = m_PetInnerReward.find(petID);
    if (it == m_PetInnerReward.end()) return;
    // The pet's entry stays when its last pair goes, so GetPetInnerReward then answers an empty
    // list rather than nothing. Removing location 0 from (11,0), (12,2), (13,0) leaves (12,2).
    std::erase_if(it->second, [location](const InnerReward& p) { return p.Second() == location; });
}

std::optional<std::vector<CatDB::InnerReward>> CatDB::GetPetInnerReward(int32_t petID, int32_t location) const {
    ZY_HOTFIX_R("CatDB.GetPetInnerReward", petID, location);
    auto it = m_PetInnerReward.find(petID);
    if (it == m_PetInnerReward.end()) return std::nullopt;
    std::vector<InnerReward> at;
    for (const InnerReward& p : it->second)
        if (p.Second() == location) at.push_back(p);
    return at;
}

// --- treasure boxes -----------------------------------------------------------------

PetTreasureData* CatDB::GetPetTreasureData(int32_t location) {
    ZY_HOTFIX_R("CatDB.GetPetTreasureData", location);
    auto it = m_PetTreasureData.find(location);
    if (it != m_PetTreasureData.end()) return &it->second;
    // The three box slots only: a lookup elsewhere stores no box.
    if (location < 0 || location >= kTreasureBoxCount) return nullptr;
    // This getter can write: asking for a free slot stores a box, which is why the method is not
    // const.
    ZyDB::PetTreasureData& box = m_PetTreasureData[location];
    box.m_Location = location;
    box.m_IsUnlock = location != 1;
    return &box;
}

void CatDB::UpdatePetTreasure(int32_t location, bool isUnlock, int32_t eventID, int32_t eventEndTime) {
    ZY_HOTFIX("CatDB.UpdatePetTreasure", location, isUnlock, eventID, eventEndTime);
    // Creates the box if needed and, unlike the getter, accepts any location.
    ZyDB::PetTreasureData& box = m_PetTreasureData[location];
    box.m_Location = location;
    box.m_IsUnlock = isUnlock;
    box.m_EventID = eventID;
    box.m_EventEndTime = eventEndTime;
}

bool CatDB::HasRewardTreasure() const {
    ZY_HOTFIX_R("CatDB.HasRewardTreasure");
    // The comparison below is strict: a box with end time 500 does not count at 500 but does at
    // 501. Event id 0 marks an empty box, whatever its end time.
    const int32_t now = ServerTime();
    for (const auto& [location, box] : m_PetTreasureData)
        if (box.m_EventID != 0 && box.m_EventEndTime < now) return true;
    return false;
}

// --- dialogue events ----------------------------------------------------------------

void CatDB::AddDialogEvent(int32_t eventID) {
    ZY_HOTFIX("CatDB.AddDialogEvent", eventID);
    // Repeats are kept, so the same event can wait twice.
    m_CatDialogEvent.push_back(eventID);
}

void CatDB::SetCurrentWatchDialogEvent(int32_t eventID) {
    ZY_HOTFIX("CatDB.SetCurrentWatchDialogEvent", eventID);
    // With nothing waiting, the event watched before stays set.
    if (m_CatDialogEvent.empty()) return;
    m_CurrentWatchCatDialog = eventID;
    // The event the server names leaves the list (its latest entry), not
    // whichever came last: the two differ when several wait.
    auto it = std::find(m_CatDialogEvent.rbegin(), m_CatDialogEvent.rend(), eventID);
    // A reverse iterator's base() points one past its element, so it is advanced once to reach the
    // element itself. Naming 5 in {5, 7, 5, 9} erases the second 5 and leaves {5, 7, 9}.
    if (it != m_CatDialogEvent.rend()) m_CatDialogEvent.erase(std::next(it).base());
}

// --- exteriors ----------------------------------------------------------------------

void CatDB::UpdatePetExterior(int32_t exteriorID) {
    ZY_HOTFIX("CatDB.UpdatePetExterior", exteriorID);
    const PetExteriorQueryTable* table = QueryDB::PetExterior();
    // Without the table no id can be checked, so none is added.
    if (!table || !table->GetDataByID(exteriorID)) return;
    m_PetExteriors.insert(exteriorID);
}

bool CatDB::CheckPetExterior(int32_t exteriorID) const {
    ZY_HOTFIX_R("CatDB.CheckPetExterior", exteriorID);
    return m_PetExteriors.contains(exteriorID);
}

}  // namespace ZyDB
