#pragma once
// The network entry: the component on the boot object that owns the Lua state's
// start-up and pumps the native event queue once a frame.
//
// Start order: per-frame work off -> scripts requested -> state opened and every
// script run -> login address written, "InitialNetwork", ready reported -> resource
// loader idle -> "CloseAllConnect" -> pumping each frame. A failed script closes the
// state; the pump still starts and every call into the scripts is then refused.
#include <functional>
#include <memory>

#include "client/net/ReceiveData.h"
#include "engine/core/Component.h"

class Mainentry : public engine::Behaviour {
public:
    Mainentry();

    // Made with the component; its subscription routes flows 6 to 71 to the stores.
    std::unique_ptr<ReceiveData> m_receveData;
    bool m_Pause = false;
    bool m_Focus = false;  // false until the first report

    // Set by the boot before it adds the component.
    static void SetRedirectLoginServer(std::function<void()> action);
    static void SetNetworkInitComplete(std::function<void()> action);
    static void OnCreateNewCharacter();

    void CheckMayLogout();
    void DelayAlive();

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
};
