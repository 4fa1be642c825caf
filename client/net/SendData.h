#pragma once
// Requests of the client: each calls one script function by name. Nothing comes
// back here; the answers arrive later as network flows.
#include <string>

class SendData {
public:
    static void KeepAlive();                                 // "UIKeepAlive"
    static void CheckConnection();                           // "UIKeepAlive", then "UICheckConnection"; after the world login only
    static void GetServerList();                             // "GetServerList"
    static void SetServerVersion(const std::string& version);  // "SetServerVersion"
};
