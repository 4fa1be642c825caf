#pragma once
// Registration points of what the shop screens read of subsystems built later.
// Each names the service and who fills it; until it is filled a call logs one
// warning and gives the failure value noted.
#include "client/net/ServiceSlot.h"

// RedPointDB.IsItemmallVIPHint (notification dots of the store core): the
// privilege feature is unlocked and the player holds a VIP item. Filled by the
// dot store. Empty: false (the VIP dot and the free-trial button stay hidden).
struct ShopRedPointService {
    static inline ServiceSlot<bool()> IsItemmallVIPHint{"RedPointDB.IsItemmallVIPHint"};
};
