#pragma once
// The component on the boot object that keeps the world connection alive and
// repairs it, and the one way back to the login scene.
//
//   idle       every 3 s of game time after the world login: "UIKeepAlive", "UICheckConnection"
//   Show(true) the indicator, "CloseAllConnect", then "TryReconnectWorld" every 8 s of
//              unscaled time, at most 5 times; 8 s after the fifth the reconnect window
//              (texts 10004/1017): yes starts a new series, no returns to login
//   Show(false) ends a series (the connecting spinner while the native core is busy)
//   ReturnLogin closes the connections, destroys the main scene's screens and stores,
//              drops every flow until "Zy1Login" has loaded, asks for the world-server
//              list and loads the login scene
//
// The window is a "window_check"; while another one is open it cannot open, so the
// component waits and opens it as soon as that one has closed.
#include <any>
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class WindowCheck;
namespace engine {
class GameObject;
}

class ReconnectWorld : public engine::Behaviour {
public:
    static constexpr float RECONNECT_TIME_INTERVAL = 8.0f;
    static constexpr int32_t MAX_RECONNECT_TIMES = 5;
    static constexpr float CHECK_CONNECTION_INTERVAL = 3.0f;
    static constexpr const char* WIFI_UI_PATH = "Prefab/ui_wifi";

    static ReconnectWorld* Instance() { return ms_Instance.get(); }
    // Connection checks on or off (flow 17 switches them off before its message box).
    static void ActiveCheckReconnect(bool active);
    // Flow 15: true starts a series of tries unless one runs or an answer is pending;
    // false ends the series. Nothing without the component. `reason`: why the
    // connection was lost, for the log.
    static void Show(bool show, const std::string& reason = {});

    void ReturnLogin();
    // The reconnect window's answers: no returns to login, yes starts a new series.
    void ReLogin(const std::any& ignored);
    void CheckAndReTry(const std::any& ignored);
    void SetWifiUIActive(bool active);
    void QuitApplication(const std::any& ignored);

    engine::Ref<engine::GameObject> WIFI_UI;
    int32_t m_RetryTimes = 0;
    float m_LastTime = 0;
    bool m_Retrying = false;
    bool m_CheckDone = true;  // false while the player's answer is pending
    float m_CheckConnectionTimer = 0;
    bool m_CanCheckReconnect = true;
    // The series ended but the window could not open yet (another "window_check" is open).
    bool m_WindowPending = false;
    bool m_WindowShown = false;     // the window opened for the pending answer
    bool m_WindowAnswered = false;  // the player answered the pending question
    engine::Ref<WindowCheck> m_ReconnectWindow;

    // The subscription this component added to NativeBridge::handshakeStatecb, if any.
    static inline engine::Connection HandShakeStateCB;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DoReTry();
    void ShowWifiUI();
    static void HandShakeStateCallBack(int32_t state);
    // Opens the reconnect window; false when it cannot open now.
    bool OpenReconnectWindow();
    engine::Routine RetryNextFrame();
    engine::Routine BackLogin();
    static void CollectScriptGarbage();

    static inline engine::Ref<ReconnectWorld> ms_Instance;
};
