#include "client/store/social/SocialStoreServices.h"

#include <optional>
#include <string>

#include "client/common/CommonServices.h"
#include "client/net/FlowHandlers.h"
#include "client/store/core/DB.h"
#include "client/store/social/CatDB.h"
#include "client/store/social/UpdateARData.h"
#include "client/store/social/UpdateCatData.h"
#include "client/store/social/UpdateFurnitureData.h"
#include "client/store/social/UpdateOutDoorData.h"
#include "engine/core/HotPatch.h"

void SocialStoreServices::Register() {
    ZY_HOTFIX_S("SocialStoreServices.Register");
    using O = SocialFlowHandlers;
    O::UpdateCatData_OnUpdateCatData.Fill(&ZyNetwork::UpdateCatData::OnUpdateCatData);
    O::UpdateOutDoorData_OnUpdateOutDoorData.Fill(&UpdateOutDoorData::OnUpdateOutDoorData);
    O::UpdateARData_OnUpdateARData.Fill(&UpdateARData::OnUpdateARData);
    O::UpdateFurnitureData_OnUpdateFurnitureData.Fill(&UpdateFurnitureData::OnUpdateFurnitureData);
    // The name reaches a text only as a replacement, never as a format to expand.
    CatDBService::MainPetName.Fill([]() -> std::optional<std::string> {
        const ZyDB::CatDB* cat = DB::IsValid() ? DB::Cat() : nullptr;
        const ZyDB::PetData* pet = cat ? cat->MainPet() : nullptr;
        if (!pet) return std::nullopt;
        return pet->m_Name;
    });
}
