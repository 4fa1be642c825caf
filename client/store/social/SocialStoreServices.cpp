/*
 * Connects the social stores to the rest of the client by filling function slots in one pass. The
 * first group receives the update handlers of the message flows, each with the values of its
 * operation enum; the second gives other code access to store data through small lambdas. These
 * capture nothing and ask DB for the store on each call, so a store that is replaced is picked up
 * by the next call, and each copes with a store that is not there.
 */
#include "client/store/social/SocialStoreServices.h"

#include <functional>
#include <optional>
#include <string>

#include "client/common/CommonServices.h"
#include "client/common/EnumValues.h"
#include "client/net/FlowHandlers.h"
#include "client/store/core/DB.h"
#include "client/store/core/StoreServices.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/player/PlayerServices.h"
#include "client/store/social/PVPDB.h"
#include "client/store/social/TourConcertDB.h"
#include "client/store/social/UpdateARData.h"
#include "client/store/social/UpdateCatData.h"
#include "client/store/social/UpdateConcertTourData.h"
#include "client/store/social/UpdateFriendData.h"
#include "client/store/social/UpdateFurnitureData.h"
#include "client/store/social/UpdateLiveData.h"
#include "client/store/social/UpdateMailData.h"
#include "client/store/social/UpdateNewVoiceData.h"
#include "client/store/social/UpdateOutDoorData.h"
#include "client/store/social/UpdatePhoneData.h"
#include "client/store/social/UpdatePVPData.h"
#include "engine/core/HotPatch.h"

void SocialStoreServices::Register() {
    ZY_HOTFIX_S("SocialStoreServices.Register");
    using O = SocialFlowHandlers;
    // Handler and enum must belong to the same flow; some of both are declared in ZyNetwork, which
    // is why the qualifiers differ from line to line.
    O::UpdateCatData_OnUpdateCatData.Fill(
        &ZyNetwork::UpdateCatData::OnUpdateCatData, EnumValues<ZyNetwork::EUpdateCatOP>());
    O::UpdateOutDoorData_OnUpdateOutDoorData.Fill(
        &UpdateOutDoorData::OnUpdateOutDoorData, EnumValues<ZyNetwork::EUpdateOutDoorOP>());
    O::UpdateARData_OnUpdateARData.Fill(&UpdateARData::OnUpdateARData, EnumValues<ZyNetwork::EUpdateAROP>());
    O::UpdateFurnitureData_OnUpdateFurnitureData.Fill(
        &UpdateFurnitureData::OnUpdateFurnitureData, EnumValues<ZyNetwork::EUpdateFurnitureOP>());
    O::UpdateFriendData_OnUpdateFriendData.Fill(
        &ZyNetwork::UpdateFriendData::OnUpdateFriendData, EnumValues<ZyNetwork::EUpdateFriendOP>());
    O::UpdatePhoneData_OnUpdatePhoneData.Fill(
        &ZyNetwork::UpdatePhoneData::OnUpdatePhoneData, EnumValues<ZyNetwork::EUpdatePhoneOP>());
    O::UpdateMailData_OnUpdateMailData.Fill(&UpdateMailData::OnUpdateMailData, EnumValues<EUpdateMailOP>());
    O::UpdatePVPData_OnUpdatePVPData.Fill(&ZyNetwork::UpdatePVPData::OnUpdatePVPData, EnumValues<EUpdatePVPOP>());
    O::UpdateLiveData_OnUpdateLiveData.Fill(&UpdateLiveData::OnUpdateLiveData, EnumValues<EUpdateLiveOP>());
    O::UpdateConcertTourData_OnUpdateConcertTourData.Fill(
        &UpdateConcertTourData::OnUpdateConcertTourData, EnumValues<EUpdateConcertTourOP>());
    O::UpdateNewVoiceData_OnUpdateNewVoiceData.Fill(
        &ZyNetwork::UpdateNewVoiceData::OnUpdateNewVoiceData, EnumValues<EUpdateNewVoiceOP>());
    // The arena cool-down the countdown lowers.
    SocialDBService::PVPMatchCoolDownTime.Fill([]() -> double* {
        // IsValid is tested before the accessor. The caller gets the address of the live field, so
        // it can lower the value in place; the address holds only while this arena store exists
        // and should be fetched again for each use.
        ZyDB::PVPDB* arena = DB::IsValid() ? DB::PVP() : nullptr;
        return arena ? &arena->m_nPVPMatchCoolDownTime : nullptr;
    });
    // The current tour's dispatches, which the countdown moves on when they finish.
    SocialDBService::ForEachCurrentDispatch.Fill(
        [](const std::function<void(int32_t finishTime, int32_t& state)>& visit) {
            TourConcertDB* tours = DB::IsValid() ? DB::TourConcert() : nullptr;
            TourConcertDB::DispatchMap* map = tours ? tours->GetDispatchDatas(tours->m_NowConcertKey) : nullptr;
            // No store, or no dispatch map for the current tour key, ends the visit without a
            // call.
            if (!map) return;
            for (auto& [id, dispatch] : *map) {
                if (!dispatch) continue;
                // The visitor takes int32_t&, which an enum cannot bind to, so the state goes out
                // through a local and is written back after the call. The visitor must not remove
                // dispatches, because the loop is still walking the map.
                int32_t state = static_cast<int32_t>(dispatch->m_State);
                visit(dispatch->m_FinishTime, state);
                dispatch->m_State = static_cast<EDispatchState>(state);
            }
        });
    // The tour's copy of a card's HP follows the card's growth.
    TourConcertService::UpdateSelfCard.Fill([](CardData* card) {
        TourConcertDB* tours = DB::IsValid() ? DB::TourConcert() : nullptr;
        // The card is passed on by reference, so a null pointer has to stop here.
        if (tours && card) tours->UpdateSelfCard(*card);
    });
    // The recommendation cool-down the countdown lowers.
    SocialDBService::RecommendFriendCoolDownTime.Fill([]() -> double* {
        FriendDB* friends = DB::IsValid() ? DB::Friend() : nullptr;
        return friends ? &friends->m_nRecommendFrienddownTime : nullptr;
    });
    // The name reaches a text only as a replacement, never as a format to expand.
    CatDBService::MainPetName.Fill([]() -> std::optional<std::string> {
        const ZyDB::CatDB* cat = DB::IsValid() ? DB::Cat() : nullptr;
        const ZyDB::PetData* pet = cat ? cat->MainPet() : nullptr;
        // nullopt means there is no main pet; a pet with an empty name still returns a value, and
        // the string is a copy that outlives the pet.
        if (!pet) return std::nullopt;
        return pet->m_Name;
    });
}
