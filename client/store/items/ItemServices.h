#pragma once
// The item stores' side of the registration points, and what they ask of
// stores built elsewhere.
#include <cstdint>
#include <optional>

#include "client/net/ServiceSlot.h"

// CardDB.GetCardByID(card id): the owned count (Num) of the card, nothing when
// the card is not owned. Filled by the card store. Empty: nothing (no card).
struct CardDBService {
    static inline ServiceSlot<std::optional<int32_t>(int32_t cardID)> GetCardNum{"CardDB.GetCardByID"};
};

class ItemServices {
public:
    // Fills the flow handler slots of the item stores and the registration
    // points they serve (the training items of the countdowns, the online-reward
    // countdown, the welfare cache tables). Idempotent.
    static void Register();
    // The item mall's, shops' and welfare offers' part of it (ItemmallServices.cpp):
    // flows 32, 36, 37, 54, 57 and 70, the platform and country the requests read,
    // the item mall's countdown fields and the cache tables "IAP", "Shelve", "Gacha", "Store".
    static void RegisterItemmall();
};
