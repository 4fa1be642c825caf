/*
 * Decodes the cat messages sent by the script side and passes them to the cat store.
 * OnUpdateCatData reads the operation and runs the matching reader on the CatInfo table, either
 * over a list or on the table itself. Each reader takes its fields first and then hands them to
 * DB::Cat(), or drops them if the store root is gone. Once the script stack is cleared, the
 * dispatcher refreshes the screens and, for pets and treasures, syncs a countdown.
 */
#include "client/store/social/UpdateCatData.h"

#include <memory>
#include <vector>

#include "client/common/EnumText.h"
#include "client/net/LuaHelper.h"
#include "client/net/LuaTableGuard.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/social/CatDB.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace ZyNetwork {

namespace {

using ZyType::ECountDownType;

// A list field of records {key = int} as the list of their values.
std::vector<int32_t> IntList(lua_State* L, const char* field, const char* key) {
    // A field EventIDs holding two records with ID = 5 and ID = 9 becomes 5, 9. The lambda
    // captures key as a pointer, which is enough because it is used only during this call.
    return LuaHelper::GetContainer<std::vector<int32_t>>(
        L, field, [key](lua_State* S, std::vector<int32_t>& out) { out.push_back(LuaHelper::GetValue<int32_t>(S, key)); });
}

// Sends a refresh that carries no data, so a screen has to read what changed from the store.
void Refresh(ERefresh code) { UIManager::OnRefresh(code, nullptr); }

}  // namespace

// Gives null for an unknown value. eUCOP_None has a name here but no case in OnUpdateCatData,
// where it ends in the error log.
const char* ToString(EUpdateCatOP op) {
    switch (op) {
        case EUpdateCatOP::eUCOP_None: return "eUCOP_None";
        case EUpdateCatOP::eUCOP_UpdatePlayerPetData: return "eUCOP_UpdatePlayerPetData";
        case EUpdateCatOP::eUCOP_UpdatePet: return "eUCOP_UpdatePet";
        case EUpdateCatOP::eUCOP_UpdatePetEventRecord: return "eUCOP_UpdatePetEventRecord";
        case EUpdateCatOP::eUCOP_RemovePetEventRecord: return "eUCOP_RemovePetEventRecord";
        case EUpdateCatOP::eUCOP_UpdatePetOutdoorReward: return "eUCOP_UpdatePetOutdoorReward";
        case EUpdateCatOP::eUCOP_RemovePetOutdoorReward: return "eUCOP_RemovePetOutdoorReward";
        case EUpdateCatOP::eUCOP_UpdatePetInnerReward: return "eUCOP_UpdatePetInnerReward";
        case EUpdateCatOP::eUCOP_RemovePetInnerReward: return "eUCOP_RemovePetInnerReward";
        case EUpdateCatOP::eUCOP_UpdatePetTreasure: return "eUCOP_UpdatePetTreasure";
        case EUpdateCatOP::eUCOP_CatDialogEvent: return "eUCOP_CatDialogEvent";
        case EUpdateCatOP::eUCOP_WatchCatDialogEvent: return "eUCOP_WatchCatDialogEvent";
        case EUpdateCatOP::eUCOP_UpdatePetExterior: return "eUCOP_UpdatePetExterior";
    }
    return nullptr;
}

void UpdateCatData::OnUpdateCatData(lua_State* L) {
    ZY_HOTFIX_S("UpdateCatData.OnUpdateCatData", L);
    // The operation is read from stack index 2, before the guard opens the table that the readers
    // work on.
    const auto op = static_cast<EUpdateCatOP>(LuaHelper::GetValue<int32_t>(L, 2));
    LuaTableGuard guard(L, "CatInfo");
    // The records first, then what the screens and countdowns are told, with the stack empty.
    switch (op) {
        case EUpdateCatOP::eUCOP_UpdatePlayerPetData:
            // CatInfo is one record here, not a list, so the reader is called directly. No refresh
            // follows this operation.
            UpdatePlayerPetData(L);
            guard.ClearLuaState();
            break;
        case EUpdateCatOP::eUCOP_UpdatePet: {
            LuaHelper::GetListFields(L, &UpdateCatData::UpdatePet);
            guard.ClearLuaState();
            // Comes after the whole list is stored, so screens redraw once per message and not
            // once per pet.
            Refresh(ERefresh::eER_Cat);
            // Without a store the end time falls back to 1, which fails the test below, so no
            // countdown is synced.
            const int32_t end = DB::IsValid() ? DB::Cat()->EventEndTime() : 1;
            // Only an end time above 1 is passed on; 0 and 1 leave the travel countdown as it is.
            if (end > 1) CountdownManager::Sync(ECountDownType::eCDT_CatTravel, end, nullptr);
            break;
        }
        case EUpdateCatOP::eUCOP_UpdatePetEventRecord:
            LuaHelper::GetListFields(L, &UpdateCatData::UpdatePetEventRecord);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Cat);
            break;
        case EUpdateCatOP::eUCOP_RemovePetEventRecord:
            // The list names the records to delete; each goes through the remover before the
            // screens are told.
            LuaHelper::GetListFields(L, &UpdateCatData::RemovePetEventRecord);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Cat);
            break;
        case EUpdateCatOP::eUCOP_UpdatePetOutdoorReward:
            LuaHelper::GetListFields(L, &UpdateCatData::UpdatePetOutdoorReward);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Cat);
            // New outdoor rewards also refresh the menu hint, in addition to the cat screens.
            Refresh(ERefresh::eER_Menu_Hint);
            break;
        case EUpdateCatOP::eUCOP_RemovePetOutdoorReward:
            // Removal handles a single record read straight from CatInfo, while the matching
            // update takes a list.
            RemovePetOutdoorReward(L);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Cat);
            break;
        case EUpdateCatOP::eUCOP_UpdatePetInnerReward:
            LuaHelper::GetListFields(L, &UpdateCatData::UpdatePetInnerReward);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Cat);
            // As with outdoor rewards, the menu hint is refreshed too.
            Refresh(ERefresh::eER_Menu_Hint);
            break;
        case EUpdateCatOP::eUCOP_RemovePetInnerReward:
            // One reward per message: its pet and location are fields of CatInfo itself.
            RemovePetInnerReward(L);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_Cat);
            break;
        case EUpdateCatOP::eUCOP_UpdatePetTreasure:
            LuaHelper::GetListFields(L, &UpdateCatData::UpdatePetTreasure);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_UpdateCatTreasure);
            // Synced on each treasure update with an end time of 0, unlike the travel countdown,
            // which gets the time from the store.
            CountdownManager::Sync(ECountDownType::eCDT_CatTreasure, 0, nullptr);
            break;
        case EUpdateCatOP::eUCOP_CatDialogEvent:
            LuaHelper::GetListFields(L, &UpdateCatData::AddCatDialogEvent);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_UpdateCatDialog);
            break;
        case EUpdateCatOP::eUCOP_WatchCatDialogEvent:
            // Names one dialogue, so there is no list to walk; the event is set in the store
            // before the refresh goes out.
            WatchCatDialogEvent(L);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_WatchCatDialog);
            break;
        case EUpdateCatOP::eUCOP_UpdatePetExterior:
            LuaHelper::GetListFields(L, &UpdateCatData::UpdatePetExterior);
            guard.ClearLuaState();
            Refresh(ERefresh::eER_CatExterior);
            break;
        // An operation without a case changes nothing in the store and is only logged.
        default:
            engine::Debug::LogError(engine::Format("Unmaintained operator: {0}", EnumText(op)));
            break;
    }
}

void UpdateCatData::UpdatePlayerPetData(lua_State* L) {
    ZY_HOTFIX_S("UpdateCatData.UpdatePlayerPetData", L);
    const bool firstTime = LuaHelper::GetValue<bool>(L, "FirstTime");
    const bool firstTimeChange = LuaHelper::GetValue<bool>(L, "FirstTimeChange");
    const bool isUnlock = LuaHelper::GetValue<bool>(L, "IsUnlock");
    const int32_t resetTime = LuaHelper::GetValue<int32_t>(L, "ResetTime");
    // The fields are read before this test, and without the store root they are simply dropped.
    // The other readers follow the same order.
    if (!DB::IsValid()) return;
    DB::Cat()->UpdatePlayerPetData(firstTime, firstTimeChange, isUnlock, resetTime);
}

// Builds a complete new pet record from one list entry instead of patching the old one, so a field
// added to PetData has to be read here as well.
void UpdateCatData::UpdatePet(lua_State* L) {
    ZY_HOTFIX_S("UpdateCatData.UpdatePet", L);
    auto pet = std::make_unique<ZyDB::PetData>();
    pet->m_ID = LuaHelper::GetValue<int32_t>(L, "ID");
    pet->m_Name = LuaHelper::GetName(L, "Name");
    pet->m_ChangeNameTimes = LuaHelper::GetValue<int32_t>(L, "ChangeNameTimes");
    pet->m_Skin = LuaHelper::GetValue<int32_t>(L, "Skin");
    pet->m_Food = LuaHelper::GetValue<int32_t>(L, "Food");
    pet->m_LastFeedTime = LuaHelper::GetValue<int32_t>(L, "LastFeedTime");
    pet->m_IsShow = LuaHelper::GetValue<bool>(L, "IsShow");
    // Slot 0 uses the Equip1 fields, slot 1 Equip2 and slot 2 Equip3; the message counts from 1
    // and the record from 0.
    static constexpr const char* kEquips[3][2] = {
        {"Equip1ID", "Equip1Amount"}, {"Equip2ID", "Equip2Amount"}, {"Equip3ID", "Equip3Amount"}};
    for (int32_t slot = 0; slot < 3; ++slot) {
        const int32_t id = LuaHelper::GetValue<int32_t>(L, kEquips[slot][0]);
        const int32_t amount = LuaHelper::GetValue<int32_t>(L, kEquips[slot][1]);
        // Each of the three slots gets an entry, whatever ID and amount the message gives.
        pet->m_Equips.emplace(slot, ZyDB::PetEquipData(id, amount));
    }
    pet->m_IsOut = LuaHelper::GetValue<bool>(L, "IsOut");
    // These lists arrive as records with one named value each, so the key given must match the
    // field: ID for events, Time for end times, Item for the automatic lists.
    pet->m_EventIDs = IntList(L, "EventIDs", "ID");
    pet->m_EventEndTimes = IntList(L, "EventEndTimes", "Time");
    pet->m_IsAutoOut = LuaHelper::GetValue<bool>(L, "IsAutoOut");
    pet->m_AutoTimes = LuaHelper::GetValue<int32_t>(L, "AutoTimes");
    pet->m_IsAutoFeedAndEquip = LuaHelper::GetValue<bool>(L, "IsAutoFeedAndEquip");
    pet->m_AutoFeedItems = IntList(L, "AutoFeedItems", "Item");
    pet->m_AutoEquipItems = IntList(L, "AutoEquipItems", "Item");
    // Returning here frees the record, which the unique_ptr still owns.
    if (!DB::IsValid()) return;
    // Copied out first because the order in which arguments are evaluated is not fixed: reading
    // pet->m_ID in the call itself could happen after pet has been moved from.
    const int32_t id = pet->m_ID;
    DB::Cat()->UpdatePet(id, std::move(pet));
}

// Reads one entry of the list; the four values go to the store as a single PetEventRecord.
void UpdateCatData::UpdatePetEventRecord(lua_State* L) {
    ZY_HOTFIX_S("UpdateCatData.UpdatePetEventRecord", L);
    const int32_t petID = LuaHelper::GetValue<int32_t>(L, "PetID");
    const int32_t eventID = LuaHelper::GetValue<int32_t>(L, "EventID");
    const int32_t recordTime = LuaHelper::GetValue<int32_t>(L, "RecordTime");
    const int32_t buff = LuaHelper::GetValue<int32_t>(L, "BuffPercentage");
    if (!DB::IsValid()) return;
    DB::Cat()->UpdateEventRecord(ZyDB::PetEventRecord(petID, eventID, recordTime, buff));
}

// A record is identified by pet, event and time together, so all three must be passed; the buff is
// not needed to find it.
void UpdateCatData::RemovePetEventRecord(lua_State* L) {
    ZY_HOTFIX_S("UpdateCatData.RemovePetEventRecord", L);
    const int32_t petID = LuaHelper::GetValue<int32_t>(L, "PetID");
    const int32_t eventID = LuaHelper::GetValue<int32_t>(L, "EventID");
    const int32_t recordTime = LuaHelper::GetValue<int32_t>(L, "RecordTime");
    if (!DB::IsValid()) return;
    DB::Cat()->RemovePetEventRecord(petID, eventID, recordTime);
}

// One entry covers one pet with all the event IDs listed for it, and the vector is moved into the
// call to avoid a copy.
void UpdateCatData::UpdatePetOutdoorReward(lua_State* L) {
    ZY_HOTFIX_S("UpdateCatData.UpdatePetOutdoorReward", L);
    const int32_t petID = LuaHelper::GetValue<int32_t>(L, "PetID");
    std::vector<int32_t> eventIDs = IntList(L, "EventIDs", "ID");
    if (!DB::IsValid()) return;
    DB::Cat()->UpdatePetOutdoorReward(petID, std::move(eventIDs));
}

// Takes only the pet ID, so a single outdoor reward cannot be picked out by event.
void UpdateCatData::RemovePetOutdoorReward(lua_State* L) {
    ZY_HOTFIX_S("UpdateCatData.RemovePetOutdoorReward", L);
    const int32_t petID = LuaHelper::GetValue<int32_t>(L, "PetID");
    if (!DB::IsValid()) return;
    DB::Cat()->RemovePetOutdoorReward(petID);
}

// Unlike outdoor rewards, each event here comes with a location, so the list is read as pairs and
// IntList does not fit.
void UpdateCatData::UpdatePetInnerReward(lua_State* L) {
    ZY_HOTFIX_S("UpdateCatData.UpdatePetInnerReward", L);
    using InnerReward = ZyDB::CatDB::InnerReward;
    const int32_t petID = LuaHelper::GetValue<int32_t>(L, "PetID");
    std::vector<InnerReward> pairs = LuaHelper::GetContainer<std::vector<InnerReward>>(
        L, "EventIDs", [](lua_State* S, std::vector<InnerReward>& out) {
            const int32_t eventID = LuaHelper::GetValue<int32_t>(S, "ID");
            const int32_t location = LuaHelper::GetValue<int32_t>(S, "Location");
            // Event first, location second; both are int32_t, so the compiler would not notice a
            // swap.
            out.emplace_back(eventID, location);
        });
    if (!DB::IsValid()) return;
    DB::Cat()->UpdatePetInnerReward(petID, std::move(pairs));
}

// The pet and the location pick the reward to remove; the event ID plays no part.
void UpdateCatData::RemovePetInnerReward(lua_State* L) {
    ZY_HOTFIX_S("UpdateCatData.RemovePetInnerReward", L);
    const int32_t petID = LuaHelper::GetValue<int32_t>(L, "PetID");
    const int32_t location = LuaHelper::GetValue<int32_t>(L, "Location");
    if (!DB::IsValid()) return;
    DB::Cat()->RemovePetInnerReward(petID, location);
}

// Treasures are addressed by location and carry no pet ID. The end time goes to the store with the
// rest, not to the countdown that OnUpdateCatData syncs afterwards.
void UpdateCatData::UpdatePetTreasure(lua_State* L) {
    ZY_HOTFIX_S("UpdateCatData.UpdatePetTreasure", L);
    const int32_t location = LuaHelper::GetValue<int32_t>(L, "Location");
    const bool isUnlock = LuaHelper::GetValue<bool>(L, "IsUnlock");
    const int32_t eventID = LuaHelper::GetValue<int32_t>(L, "EventID");
    const int32_t eventEndTime = LuaHelper::GetValue<int32_t>(L, "EventEndTime");
    if (!DB::IsValid()) return;
    DB::Cat()->UpdatePetTreasure(location, isUnlock, eventID, eventEndTime);
}

// Runs once per list entry, so one message can add several dialogue events.
void UpdateCatData::AddCatDialogEvent(lua_State* L) {
    ZY_HOTFIX_S("UpdateCatData.AddCatDialogEvent", L);
    const int32_t eventID = LuaHelper::GetValue<int32_t>(L, "EventID");
    if (!DB::IsValid()) return;
    DB::Cat()->AddDialogEvent(eventID);
}

// Sets which dialogue event is current; it does not add one, which is the work of
// AddCatDialogEvent.
void UpdateCatData::WatchCatDialogEvent(lua_State* L) {
    ZY_HOTFIX_S("UpdateCatData.WatchCatDialogEvent", L);
    const int32_t eventID = LuaHelper::GetValue<int32_t>(L, "EventID");
    if (!DB::IsValid()) return;
    DB::Cat()->SetCurrentWatchDialogEvent(eventID);
}

// Each list entry is just an exterior ID, with no pet attached.
void UpdateCatData::UpdatePetExterior(lua_State* L) {
    ZY_HOTFIX_S("UpdateCatData.UpdatePetExterior", L);
    const int32_t exteriorID = LuaHelper::GetValue<int32_t>(L, "ExteriorID");
    if (!DB::IsValid()) return;
    DB::Cat()->UpdatePetExterior(exteriorID);
}

}  // namespace ZyNetwork
