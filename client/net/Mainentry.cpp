/*
 * Ties the network layer to the component's life: StartUp opens the script side through
 * NativeBridge, Update pumps the native event queue, and OnDestroy closes both server connections
 * and the Lua state. Focus and pause reports are kept as flags that decide whether a resume sends
 * keep-alives.
 */
#include "client/net/Mainentry.h"

#include "client/assets/ResourceLoader.h"
#include "client/net/NativeBridge.h"
#include "client/net/NetServices.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "native/netcore/NetCore.h"

Mainentry::Mainentry() : m_receveData(std::make_unique<ReceiveData>()) { m_receveData->Init(); }

void Mainentry::SetRedirectLoginServer(std::function<void()> action) {
    ZY_HOTFIX_S("Mainentry.SetRedirectLoginServer");
    // Has to be set before StartUp: the bridge calls it once the scripts have run, just before
    // "InitialNetwork".
    NativeBridge::OnRedirectLoginServer = std::move(action);
}

void Mainentry::SetNetworkInitComplete(std::function<void()> action) {
    ZY_HOTFIX_S("Mainentry.SetNetworkInitComplete");
    NativeBridge::OnNetworkInitComplete = std::move(action);
}

void Mainentry::OnCreateNewCharacter() {
    ZY_HOTFIX_S("Mainentry.OnCreateNewCharacter");
    ReceiveData::ms_NeedCreateNewCharacter = true;
}

void Mainentry::Start() {
    ZY_HOTFIX("Mainentry.Start");
    StartRoutine(StartUp());
}

engine::Routine Mainentry::StartUp() {
    SetEnabled(false);  // no pumping while the scripts load
    NetworkStatusService::CreateCharacter.Fill(&Mainentry::OnCreateNewCharacter);
    // Runs the loaded scripts before it returns, so the callback above is filled first.
    NativeBridge::Initial(this);
    if (ILoadAdapter* loader = ResourceLoader::Adapter()) co_await loader->WaitLoading();
    NativeBridge::CallLuaScript("CloseAllConnect");
    SetEnabled(true);
}

void Mainentry::Update() {
    ZY_HOTFIX("Mainentry.Update");
    CsUpdateEventQueue(engine::Time::timeSinceLevelLoad());
}

void Mainentry::OnApplicationFocus(bool focused) {
    ZY_HOTFIX("Mainentry.OnApplicationFocus", focused);
    m_Focus = focused;
}

void Mainentry::OnApplicationPause(bool paused) {
    ZY_HOTFIX("Mainentry.OnApplicationPause", paused);
    m_Pause = paused;
    CheckMayLogout();
}

void Mainentry::CheckMayLogout() {
    ZY_HOTFIX("Mainentry.CheckMayLogout");
    // A report of pausing stops here, and so does a resume before the first focus report, as
    // m_Focus starts false.
    if (!m_Focus || m_Pause || !ReceiveData::ms_MigrationEnd) return;
    SendData::KeepAlive();
    // Pumps at once, without waiting for the next Update.
    CsUpdateEventQueue(engine::Time::timeSinceLevelLoad());
    Invoke("DelayAlive", 0.1f, [this] { DelayAlive(); });
}

void Mainentry::DelayAlive() {
    ZY_HOTFIX("Mainentry.DelayAlive");
    SendData::KeepAlive();
}

void Mainentry::OnDestroy() {
    ZY_HOTFIX("Mainentry.OnDestroy");
    // The connections close while the Lua state is still open; LuaClose then calls "DestroyLua"
    // and closes the state.
    CsCloseServerConnection(NativeBridge::LoginServer);
    CsCloseServerConnection(NativeBridge::WorldServer);
    NativeBridge::LuaClose();
}
