/*
 * Looks the player record up through CharDataService at each call and keeps no pointer itself.
 */
#include "client/store/core/CharacterManager.h"

#include "client/store/core/StoreServices.h"
#include "engine/core/HotPatch.h"

CharData* CharacterManager::GetCharData() {
    ZY_HOTFIX_SR("CharacterManager.GetCharData");
    return CharDataService::GetCharData.Call(nullptr);
}
