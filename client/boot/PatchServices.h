#pragma once
// What the patcher reads of subsystems that land in other issues. Each slot says
// what it stands for and who fills it; until then a call logs once and gives the
// failure value its caller names.
#include "client/net/ServiceSlot.h"

struct PatchServices {
    // UpdateNetwork.IsNotNetwork: true when the device reports no internet
    // reachability. Filled by the session-setup issue's UpdateNetwork; the patcher
    // treats an empty slot as reachable (false) and lets the fetch itself fail.
    static inline ServiceSlot<bool()> IsNotNetwork{"UpdateNetwork.IsNotNetwork"};
};
