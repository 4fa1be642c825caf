#pragma once
// The session flags that tell the login screen, the network entry and the reconnect
// component where the login stands. All false at start. The flow dispatcher
// (UpdateData, Init, IsReconnectLogin) sets and clears them.
class ReceiveData {
public:
    static inline bool ms_SelectServer = false;            // flow 6: the world-server list arrived
    static inline bool ms_NeedCreateNewCharacter = false;  // flow 2, cleared by flow 8
    static inline bool ms_MigrationEnd = false;            // flow 11: the world login ended
    static inline bool ms_ReconnectLogin = false;          // a return to login is pending
    static inline bool ms_CreateFlow = false;
};
