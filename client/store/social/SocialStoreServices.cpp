#include "client/store/social/SocialStoreServices.h"

#include <optional>
#include <string>

#include "client/common/CommonServices.h"
#include "client/net/FlowHandlers.h"
#include "client/store/core/DB.h"
#include "client/store/core/StoreServices.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/UpdateARData.h"
#include "client/store/social/UpdateCatData.h"
#include "client/store/social/UpdateFriendData.h"
#include "client/store/social/UpdateFurnitureData.h"
#include "client/store/social/UpdateMailData.h"
#include "client/store/social/UpdateOutDoorData.h"
#include "client/store/social/UpdatePhoneData.h"
#include "engine/core/HotPatch.h"

void SocialStoreServices::Register() {
    ZY_HOTFIX_S("SocialStoreServices.Register");
    using O = SocialFlowHandlers;
    O::UpdateCatData_OnUpdateCatData.Fill(&ZyNetwork::UpdateCatData::OnUpdateCatData);
    O::UpdateOutDoorData_OnUpdateOutDoorData.Fill(&UpdateOutDoorData::OnUpdateOutDoorData);
    O::UpdateARData_OnUpdateARData.Fill(&UpdateARData::OnUpdateARData);
    O::UpdateFurnitureData_OnUpdateFurnitureData.Fill(&UpdateFurnitureData::OnUpdateFurnitureData);
    O::UpdateFriendData_OnUpdateFriendData.Fill(&ZyNetwork::UpdateFriendData::OnUpdateFriendData);
    O::UpdatePhoneData_OnUpdatePhoneData.Fill(&ZyNetwork::UpdatePhoneData::OnUpdatePhoneData);
    O::UpdateMailData_OnUpdateMailData.Fill(&UpdateMailData::OnUpdateMailData);
    // The recommendation cool-down the countdown lowers.
    SocialDBService::RecommendFriendCoolDownTime.Fill([]() -> double* {
        FriendDB* friends = DB::IsValid() ? DB::Friend() : nullptr;
        return friends ? &friends->m_nRecommendFrienddownTime : nullptr;
    });
    // The name reaches a text only as a replacement, never as a format to expand.
    CatDBService::MainPetName.Fill([]() -> std::optional<std::string> {
        const ZyDB::CatDB* cat = DB::IsValid() ? DB::Cat() : nullptr;
        const ZyDB::PetData* pet = cat ? cat->MainPet() : nullptr;
        if (!pet) return std::nullopt;
        return pet->m_Name;
    });
}
