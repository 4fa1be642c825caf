#pragma once
// What the network entry and the script bridge call in subsystems that are built
// later. Each slot says who fills it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/net/ServiceSlot.h"

struct lua_State;
namespace engine {
class GameObject;
}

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
    // The same field read, ItemmallDB.Country read and written, and
    // ItemmallDB.StoreTimeVersion; filled by the item-mall store.
    static inline ServiceSlot<int32_t()> PlatformID{"ItemmallDB.PlatformID"};
    static inline ServiceSlot<std::string()> Country{"ItemmallDB.Country"};
    static inline ServiceSlot<void(const std::string& country)> SetCountry{"ItemmallDB.Country"};
    static inline ServiceSlot<uint32_t()> StoreTimeVersion{"ItemmallDB.StoreTimeVersion"};
};

// The store root and the server clock. Filled by the store root.
struct DBService {
    // DB.IsValid: the store root exists (handlers and requests read the stores only then).
    static inline ServiceSlot<bool()> IsValid{"DB.IsValid"};
    // DB.ReSet: every feature store replaced by a new empty one, the local cache reloaded.
    static inline ServiceSlot<void()> ReSet{"DB.ReSet"};
    // SystemDB.DataVersionDict through DB.System: (data-sync kind, version) in the
    // dictionary's order.
    static inline ServiceSlot<std::vector<std::pair<int32_t, int32_t>>()> DataVersionDict{"SystemDB.DataVersionDict"};
};

// Start-up services the dispatcher and the return to login use. Filled by the boot.
struct BootService {
    // SceneLoader.LoadScene(name).
    static inline ServiceSlot<void(const std::string& scene)> LoadScene{"SceneLoader.LoadScene"};
    // InternetChecker.StopCheck on its instance: the connectivity watchdog stops.
    static inline ServiceSlot<void()> StopInternetCheck{"InternetChecker.StopCheck"};
    // InternetChecker.StartCheck on its instance: the watchdog pings and checks 60 s later (flow 16).
    static inline ServiceSlot<void()> StartInternetCheck{"InternetChecker.StartCheck"};
};

// Screens of later subsystems the dispatcher and the reconnect component reach.
struct ScreenService {
    // LoginUI.CloseWaitLoading on the login screen carried by the given object
    // "UI_Login". Filled by the login screen.
    static inline ServiceSlot<void(engine::GameObject* uiLogin)> LoginUI_CloseWaitLoading{"LoginUI.CloseWaitLoading"};
    // Flow 44 on the LoginUI of the object "UI_Login": HasUserGameData = hasGameData,
    // CheckGameDataFlow = false, then Login. False when the object carries no LoginUI.
    // Filled by the login screen.
    static inline ServiceSlot<bool(engine::GameObject* uiLogin, bool hasGameData)> LoginUI_OnCheckGameData{
        "LoginUI.HasUserGameData"};
    // DialogSystemUI.ServerGetName on the open dialogue scene (DialogSystemUI.dialogSys);
    // the filler does nothing while no dialogue scene is open. Filled by the story scenes.
    static inline ServiceSlot<void()> DialogSystemUI_ServerGetName{"DialogSystemUI.ServerGetName"};
    // NoviceTeachingUI.Instance: its state-machine runner drops its machine
    // (stateMachine = none) and is paused; nothing while no tutorial runner exists.
    // Filled by the tutorial.
    static inline ServiceSlot<void()> NoviceTeachingUI_StopMachine{"NoviceTeachingUI.Instance.state"};
};
