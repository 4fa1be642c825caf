#pragma once
// The pet store (reached as DB::Cat()): the pet-wide flags, the pets by id (only
// pet 1 is kept), each pet's event records grouped by day, the outing and indoor
// rewards waiting, the three treasure boxes, the cat dialogue events waiting to
// be watched, the owned exteriors and the saved outing-scene scrolls. Flow 38
// writes everything but the scrolls, which the outing window saves.
//
// Pet 1 keeps its first object for the life of the store: later updates are
// copied into it, so a screen may hold on to MainPet(). Getters hand out the
// store's own containers; they live until the next return to login.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/common/Pair.h"
#include "client/store/social/CatRecords.h"

namespace ZyDB {

class CatDB {
public:
    using DayRecords = std::vector<std::vector<PetEventRecord>>;  // one inner list per day
    using InnerReward = Pair<int32_t, int32_t>;                   // (event id, location)

    CatDB() = default;

    // --- properties ---
    const ZyDB::PlayerPetData& PlayerPetData() const { return m_PlayerPetData; }
    const std::map<int32_t, std::unique_ptr<ZyDB::PetData>>& PetData() const { return m_PetData; }
    const std::map<int32_t, std::vector<int32_t>>& PetOutdoorReward() const { return m_PetOutdoorReward; }
    const std::map<int32_t, std::vector<InnerReward>>& PetInnerReward() const { return m_PetInnerReward; }
    const std::map<int32_t, ZyDB::PetTreasureData>& PetTreasureData() const { return m_PetTreasureData; }
    std::vector<int32_t>& CatDialogEvent() { return m_CatDialogEvent; }
    void SetCatDialogEvent(std::vector<int32_t> v) { m_CatDialogEvent = std::move(v); }
    int32_t CurrentWatchCatDialog() const { return m_CurrentWatchCatDialog; }
    void SetCurrentWatchCatDialog(int32_t v) { m_CurrentWatchCatDialog = v; }
    std::set<int32_t>& PetExteriors() { return m_PetExteriors; }
    void SetPetExteriors(std::set<int32_t> v) { m_PetExteriors = std::move(v); }
    // Pet 1, or nothing.
    ZyDB::PetData* MainPet() const;
    // The end of the earliest outing still ahead of the server time (an outing ends
    // with its last event), plus 1; 1 when none lies ahead. The outing countdown is
    // started with it.
    int32_t EventEndTime() const;

    // --- pet-wide record and pets ---
    void UpdatePlayerPetData(bool firstTime, bool firstTimeChange, bool isUnlock, int32_t resetTime);
    ZyDB::PetData* GetPetData(int32_t petID) const;
    // The pet's name, or the empty text.
    std::string GetPetName(int32_t petID) const;
    // Only id 1 is kept: the first object becomes pet 1, later ones are copied into it.
    void UpdatePet(int32_t id, std::unique_ptr<ZyDB::PetData> petData);

    // --- saved outing-scene scrolls ---
    PetOutdoorData* GetPetOutdoorData(int32_t petID);
    void UpdatePetOutdoorData(int32_t petID, float backgroundX, float frontgroundX);

    // --- event records ---
    // Files the record under its pet, in the day list of its local date (latest
    // time of day first), opening a new day list in date order when none matches.
    void UpdateEventRecord(const PetEventRecord& record);
    // Removes the record of that pet, event and time from whichever day list holds it.
    void RemovePetEventRecord(int32_t petID, int32_t eventID, int32_t recordTime);
    // The pet's day lists in date order, or nothing.
    const DayRecords* GetPetEventRecords(int32_t petID) const;

    // --- rewards waiting ---
    void UpdatePetOutdoorReward(int32_t petID, std::vector<int32_t> eventIDs);
    void RemovePetOutdoorReward(int32_t petID);
    void UpdatePetInnerReward(int32_t petID, std::vector<InnerReward> pairs);
    // Drops every pair of the pet at that location.
    void RemovePetInnerReward(int32_t petID, int32_t location);
    // A new list of the pet's pairs at that location; nothing when the pet has no entry.
    std::optional<std::vector<InnerReward>> GetPetInnerReward(int32_t petID, int32_t location) const;

    // --- treasure boxes ---
    // The box at that location; a location 0 to 2 without one gets an empty box,
    // stored, unlocked unless it is location 1. Nothing for other locations.
    ZyDB::PetTreasureData* GetPetTreasureData(int32_t location);
    void UpdatePetTreasure(int32_t location, bool isUnlock, int32_t eventID, int32_t eventEndTime);
    // Some box holds an event whose end time is before the server time.
    bool HasRewardTreasure() const;

    // --- dialogue events ---
    void AddDialogEvent(int32_t eventID);
    // While events wait: the named event becomes the one watched and leaves the
    // waiting list. Nothing while none waits.
    void SetCurrentWatchDialogEvent(int32_t eventID);

    // --- exteriors ---
    // Adds an id of the pet exterior table; others are left out (the lookup logs them).
    void UpdatePetExterior(int32_t exteriorID);
    bool CheckPetExterior(int32_t exteriorID) const;

    ZyDB::PlayerPetData m_PlayerPetData;
    std::map<int32_t, std::unique_ptr<ZyDB::PetData>> m_PetData;
    std::map<int32_t, PetOutdoorData> m_PetOutdoorData;
    std::map<int32_t, DayRecords> m_DayPetEventRecord;
    std::map<int32_t, std::vector<int32_t>> m_PetOutdoorReward;
    std::map<int32_t, std::vector<InnerReward>> m_PetInnerReward;
    std::map<int32_t, ZyDB::PetTreasureData> m_PetTreasureData;
    std::vector<int32_t> m_CatDialogEvent;  // in arrival order
    int32_t m_CurrentWatchCatDialog = 0;
    std::set<int32_t> m_PetExteriors;

private:
    static constexpr int32_t kMainPetID = 1;
    static constexpr int32_t kTreasureBoxCount = 3;
};

}  // namespace ZyDB
