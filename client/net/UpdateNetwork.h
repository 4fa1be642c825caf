#pragma once
// The session flows that steer the connection, and the device's reachability.
//
//   flow 15  top: show the reconnect indicator and retry (true) or stop (false)
//   flow 16  top: start (true) or stop (false) the connectivity watchdog
//   flow 17  top: the reason (short) of an enforced return to login, asked in a box
//   flow 18  a new login through the SDK's auto login
//   flow 19  top: 0 when the login is gone: back to login at once
//   flow 44  top: whether the account has game data, for the login screen
#include <any>
#include <cstdint>
#include <string>

struct lua_State;

class UpdateNetwork {
public:
    // Puts the session handlers (flows 12, 15 to 19, 29, 44, 61) into the dispatcher's
    // registration points; the dispatcher's start calls it.
    static void RegisterHandlers();

    static void OnShowReconnectWorldUI(lua_State* L);
    static void OnInternetCheckerStart(lua_State* L);
    static void OnEnforceReturnLogin(lua_State* L);
    static void OnAutoLogin(lua_State* L);
    static void OnCheckLogin(lua_State* L);
    static void OnCheckGameData(lua_State* L);

    // The yes of the enforced-return box: back to login, connection checks on again.
    static void ReturnLogin(const std::any& param);

    // The message of a flow-17 reason: 0 server update, 1 logged in elsewhere,
    // 4 account locked; empty for any other.
    static std::string EnforceReturnLoginText(int16_t reason);

    static bool IsNotNetwork();
    static bool IsUseWifi();
    static bool IsUse4G();
};
