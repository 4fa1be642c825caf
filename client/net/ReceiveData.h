#pragma once
// The session flags that tell the login screen, the network entry and the
// reconnect component where the login stands (all false at start), and the
// dispatcher of flows 6 to 71.
//
//   flow 6   the world-server list arrived          -> ms_SelectServer
//   flow 2   the account has no character yet       -> ms_NeedCreateNewCharacter (flow 8 clears it)
//   flow 11  the world login ended                  -> ms_MigrationEnd, then the after-login request
//   ReconnectWorld::ReturnLogin                     -> all three cleared, ms_ReconnectLogin set:
//            every flow is dropped until the first one after "Zy1Login" has loaded
#include <cstdint>

#include "engine/core/Event.h"

struct lua_State;

class ReceiveData {
public:
    static inline bool ms_SelectServer = false;
    static inline bool ms_NeedCreateNewCharacter = false;
    static inline bool ms_MigrationEnd = false;
    static inline bool ms_ReconnectLogin = false;
    static inline bool ms_CreateFlow = false;  // set by the naming dialogue; nothing reads it

    // Adds UpdateData to NetworkStatus::d_UpdateNetworkData for as long as this
    // object lives (again: replaces its own earlier subscription), and puts the
    // dispatcher into the script bridge's slots (NetworkStatus::Install).
    void Init();

    // One flow 6 to 71, with the flow at stack position 1 of L. A handler's failure is
    // caught and logged; the stack is emptied by NetworkStatus::UpdateNetFlow.
    static void UpdateData(int32_t flow, lua_State* L);
    // Clears ms_ReconnectLogin once the scene "Zy1Login" is loaded; gives the flag.
    static bool IsReconnectLogin();

private:
    engine::Connection m_Subscription;
};
