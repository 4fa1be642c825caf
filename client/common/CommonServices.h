#pragma once
// What the shared helpers read of the client stores, which are built later.
// Each slot says what it stands for and who fills it; until then a call logs
// once and gives the failure value named here.
#include <cstdint>
#include <optional>
#include <string>

#include "client/net/ServiceSlot.h"

class CardData;
class WindowUI;
class ZyCardQueryRow;

// CharacterManager.GetCharData(): the player record (CharData). Filled by the
// player store when CharacterManager registers.
struct CharacterManagerService {
    // CharData.GivenName and CharData.SurName; empty without a record.
    static inline ServiceSlot<std::string()> GivenName{"CharacterManager.GetCharData.GivenName"};
    static inline ServiceSlot<std::string()> SurName{"CharacterManager.GetCharData.SurName"};
    // CharData.CharState[leadId]: the lead's current character-state id; 0 for none.
    static inline ServiceSlot<int32_t(int32_t leadId)> CharState{"CharacterManager.GetCharData.CharState"};
};

// DB.Cat.MainPet(): the pet with id 1. Filled by the cat store (SocialStoreServices).
struct CatDBService {
    // Its m_Name, or nothing when the player has no such pet.
    static inline ServiceSlot<std::optional<std::string>()> MainPetName{"CatDB.MainPet"};
};

// DB.System. Filled by the system store (the server clock).
struct SystemDBService {
    // SystemDB.CurrentServerTime(): the server time in Unix seconds.
    static inline ServiceSlot<int64_t()> CurrentServerTime{"SystemDB.CurrentServerTime"};
};

// CardData, an owned card. Filled by the card store.
struct CardDataService {
    // CardData.data: the card's table row, or nothing.
    static inline ServiceSlot<const ZyCardQueryRow*(const CardData* card)> data{"CardData.data"};
};

// The windows the buy guides open by name, built by later screens: each fills
// the window's field and calls its Init once the window is ready. Empty: the
// window opens as it is.
struct GuideWindowService {
    // WindowItemmallCurrency.Init (shops).
    static inline ServiceSlot<void(WindowUI* window)> WindowItemmallCurrency_Init{"WindowItemmallCurrency.Init"};
    // WindowGetWayItem.m_GetItemID, then Init (common windows).
    static inline ServiceSlot<void(WindowUI* window, int32_t itemID)> WindowGetWayItem_Init{"WindowGetWayItem.Init"};
    // WindowGetCard.m_ShowFrame, then Init (card screens).
    static inline ServiceSlot<void(WindowUI* window, bool showFrame)> WindowGetCard_Init{"WindowGetCard.Init"};
};
