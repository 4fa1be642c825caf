#pragma once
// Our stand-in for the maker's SDK library "qmsdk" (entry points in QmSdk.h).
// It answers from device settings (engine::DeviceSettings), so tests and the
// sample world can play every path, and records what a phone's SDK would show
// or send; every call is also printed to the engine log as "[QmSDK] ...".
//
// Settings (read at each call):
//   qmsdk.login             "account" (default): login answers with the account and token;
//                           "cancel": event "QmSDK_LOGIN_CANCEL"; "silent": no answer
//   qmsdk.account           login id (default "zy1-desktop-account")
//   qmsdk.token             token, sent as the text {"token":"<token>"} (default "zy1-desktop-token")
//   qmsdk.token_text        when set, the whole token text sent as it stands (any shape)
//   qmsdk.logout            "1": Native_Logout answers with event "QmSDK_LOGOUT" (default "1")
//   qmsdk.permission.startup    data of "QmSDK_PERMISSION_STARTUP" (default "1"; "silent": no answer)
//   qmsdk.permission.<name>     "1" granted (default) or "0" refused, for Native_PermissionRequest(name)
//   qmsdk.first_view        "silent": first views never report their end (default: they do,
//                           with the group "first", "patched" or "logined")
//   qmsdk.device_id         (default "zy1-desktop-device")    qmsdk.device_lang (default "TW")
//   qmsdk.channel           (default "desktop")               qmsdk.login_state (default 0)
//   qmsdk.push_enabled      the push switch before any Enable/Disable (default "1")
//   qmsdk.network_type      Native_GetNetworkType (default 1)
//   qmsdk.missing           entry points the library lacks, comma-separated (for failure paths)
//   qmsdk.answer_in_setter  "1": Native_SetOtherEventsCB calls the new callback at once with
//                           ("QmSDK_PERMISSION_STARTUP", "1"), as a hasty SDK might
//
// Answers reach the callbacks on the main thread at the next frame (input
// phase of the current engine runtime), or at DeliverPending().
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qmsdk {

// One entry-point call; a text argument that was a null address is in `nulls`.
struct SdkCall {
    std::string entry;
    std::vector<std::string> args;
    std::vector<bool> nulls;
    bool IsNull(size_t i) const { return i < nulls.size() && nulls[i]; }
};

struct AnalyticsEvent {
    std::string name;  // the number in decimal for Native_EventLog, the name for Native_EventLogS,
                       // the entry point's own name for the fixed events ("EventLog_TapToStart")
    std::string json;
    std::string logPlatform;
    std::vector<std::string> args;  // the fixed events' arguments
};

struct LocalPush {
    int32_t id = 0;
    std::string title, content, date, hour, minute, timeStamp;
    bool daily = false;
};

class StandIn {
public:
    // Registers the library "qmsdk" with engine::NativeLibrary (idempotent).
    static void Install();
    // Forgets records, pending answers and the SDK's own state; keeps the
    // callback addresses, which the library holds until the process ends.
    static void Reset();

    // --- records ---
    static std::vector<SdkCall> Calls();
    static std::vector<SdkCall> CallsOf(std::string_view entry);
    static std::vector<AnalyticsEvent> AnalyticsEvents();
    static std::map<int32_t, LocalPush> ScheduledPushes();
    static std::vector<std::string> OpenedWebViews();  // addresses; targets as "target?query"
    static std::vector<std::string> Breadcrumbs();     // "key=value"
    static bool PushEnabled();

    // --- answers ---
    static size_t PendingAnswers();
    static void DeliverPending();
    // The SDK's own events, as a player acting inside its views would cause them.
    static void SendLoginData(std::string loginId, std::string tokenText);
    static void SendOtherEvent(std::string eventId, std::string eventData);
    static void SendFirstViewFinish(std::string group, int32_t closeCommand);
    static void SendPause();
    static void SendResume();

    // The registered callback addresses, by setter name ("Native_SetLoginDataCB").
    static void* Callback(std::string_view setter);
};

// The number of names the library exports (entry points and setters).
size_t ExportCount();

}  // namespace qmsdk

// The resolver the library registers: the address of an exported name, or null.
extern "C" void* qmsdk_resolve(const char* symbol);
