#pragma once
// What the network entry and the script bridge call in subsystems that are built
// by later issues. Each slot says who fills it.
#include <cstdint>
#include <string>
#include <vector>

#include "client/net/ServiceSlot.h"

struct lua_State;

// The flow dispatcher (NetworkStatus / ReceiveData). Filled by the dispatcher when it
// starts; "lua_SetNetworkFlow" hands every accepted flow (1..71) to UpdateNetFlow with
// the calling state, whose stack holds the flow at 1 and the operation at 2.
struct NetworkStatusService {
    static inline ServiceSlot<void(int32_t flow, lua_State* L)> UpdateNetFlow{"NetworkStatus.UpdateNetFlow"};
    static inline ServiceSlot<void(int32_t status)> SetNetStatus{"NetworkStatus.SetNetStatus"};
    // The create-character callback (flow 2); the network entry installs
    // Mainentry::OnCreateNewCharacter here and the dispatcher calls it.
    static inline ServiceSlot<void()> CreateCharacter{"NetworkStatus.d_CreateCharacter"};
};

// Screens and texts the client functions show.
struct HintUIService {
    // HintUI.ShowWithErrorLog(title, text); filled by the screen framework.
    static inline ServiceSlot<void(const std::string& title, const std::string& text)> ShowWithErrorLog{
        "HintUI.ShowWithErrorLog"};
};
struct ItemmallService {
    // ItemmallDB.PlatformID through DB.Itemmall; filled by the store root.
    static inline ServiceSlot<void(int32_t id)> SetPlatformID{"ItemmallDB.PlatformID"};
};
