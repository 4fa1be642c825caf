/*
 * Repairs a lost world connection through timed script calls, asks the player when they run out,
 * and tears the session down on the way back to login. Update works as a small state machine:
 * m_Retrying means a series is running, m_CheckDone false means a question is open, and otherwise
 * it only counts towards the next connection check. Show starts or ends a series, and the window's
 * callbacks lead to CheckAndReTry or ReLogin. ReturnLogin does the immediate teardown and leaves
 * the waiting and the scene load to the BackLogin routine.
 */
#include "client/net/ReconnectWorld.h"

#include <lua.hpp>

#include "client/assets/IResources.h"
#include "client/assets/ResourceLoader.h"
#include "client/boot/LoadingUI.h"
#include "client/common/Util.h"
#include "client/net/NativeBridge.h"
#include "client/net/NetServices.h"
#include "client/net/ReceiveData.h"
#include "client/net/SendData.h"
#include "client/tables/VarDefine.h"
#include "client/ui/framework/LoadingRoll.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIName.h"
#include "client/ui/framework/WaitScreen.h"
#include "client/ui/framework/WindowCheck.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"

void ReconnectWorld::Awake() {
    ZY_HOTFIX("ReconnectWorld.Awake");
    ms_Instance = this;
    // The mark goes on the topmost parent so that the whole tree outlives scene loads. BackLogin
    // runs on this component while it asks for the login scene.
    engine::GameObject* root = gameObject();
    while (root->parent()) root = root->parent();
    engine::DontDestroyOnLoad(root);
    m_CheckDone = true;
    m_Retrying = false;
    m_RetryTimes = 0;
}

void ReconnectWorld::OnDestroy() {
    ZY_HOTFIX("ReconnectWorld.OnDestroy");
    // If a newer component has already taken over ms_Instance, destroying the older one must leave
    // the newer one's registration and handshake subscription alone.
    if (ms_Instance.get() == this || !ms_Instance) {
        ms_Instance.reset();
        HandShakeStateCB.Disconnect();
    }
}

void ReconnectWorld::ActiveCheckReconnect(bool active) {
    ZY_HOTFIX_S("ReconnectWorld.ActiveCheckReconnect", active);
    if (ReconnectWorld* self = Instance()) self->m_CanCheckReconnect = active;
}

void ReconnectWorld::Update() {
    ZY_HOTFIX("ReconnectWorld.Update");
    if (m_Retrying) {
        const float now = engine::Time::unscaledTime();
        // DoReTry sets m_LastTime at the start, so the first try comes one full interval later.
        // For a series started at 0 s the tries fall at about 8, 16, 24, 32 and 40 s, and the
        // question at about 48 s. Unscaled time keeps this spacing when the game's time scale
        // changes.
        if (now - m_LastTime < RECONNECT_TIME_INTERVAL) return;
        m_LastTime = now;
        if (WaitScreen::IsValid()) WaitScreen::instance()->StopWait();
        LoadingRoll::CloseWaitLoading();
        ++m_RetryTimes;
        // Passes 1 to 5 send a try; the sixth raises the counter to 6 and falls through to the
        // question.
        if (m_RetryTimes <= MAX_RECONNECT_TIMES) {
            engine::Debug::Log(engine::Format("ReconnectWorld: reconnect try {0} of {1}", m_RetryTimes, MAX_RECONNECT_TIMES));
            NativeBridge::CallLuaScript("TryReconnectWorld");
            return;
        }
        engine::Debug::LogWarning(engine::Format("ReconnectWorld: the world connection is still lost after {0} tries; "
                                                 "asking the player", MAX_RECONNECT_TIMES));
        m_Retrying = false;
        // Must be false before the window is requested: the load callback destroys the window when
        // it finds m_CheckDone true.
        m_CheckDone = false;
        m_WindowAnswered = false;
        SetWifiUIActive(false);
        m_WindowPending = !OpenReconnectWindow();
        return;
    }
    if (!m_CheckDone) {
        // Nothing else until the player answers. The window may not be up: it could
        // not open beside another message box, or it went without an answer.
        if (m_WindowAnswered) return;
        // Covers a window that was refused and one that opened but has since been destroyed
        // unanswered. A new attempt waits until no window_check exists.
        if (m_WindowPending || (m_WindowShown && !m_ReconnectWindow)) {
            if (!UIManager::GetWindowUI(UIName::EUI::window_check)) {
                m_WindowShown = false;
                m_WindowPending = !OpenReconnectWindow();
            }
        }
        return;
    }
    if (!m_CanCheckReconnect) return;
    // The timer advances only while idle and enabled. The frame that brings it to 3 s still
    // returns, and the check goes out on the next one.
    if (m_CheckConnectionTimer < CHECK_CONNECTION_INTERVAL) {
        m_CheckConnectionTimer += engine::Time::deltaTime();
        return;
    }
    m_CheckConnectionTimer = 0;
    if (ReceiveData::ms_MigrationEnd) SendData::CheckConnection();
}

void ReconnectWorld::Show(bool show, const std::string& reason) {
    ZY_HOTFIX_S("ReconnectWorld.Show", show, reason);
    ReconnectWorld* self = Instance();
    if (!self) return;
    if (show) {
        // A repeated report during a series is ignored, so it neither resets the try count nor
        // moves the next try.
        if (self->m_Retrying) return;
        engine::Debug::LogWarning(engine::Format("ReconnectWorld: the world connection was lost{0}; trying again every {1} s, "
                                                 "{2} times",
                                                 reason.empty() ? std::string() : " (" + reason + ")",
                                                 RECONNECT_TIME_INTERVAL, MAX_RECONNECT_TIMES));
        self->ShowWifiUI();
        BootService::StopInternetCheck.Call();
        // With a question still open this does nothing, and ShowWifiUI has left the indicator
        // hidden for the same reason.
        self->DoReTry();
        return;
    }
    if (self->m_Retrying) engine::Debug::Log(engine::Format("ReconnectWorld: the world connection is back after {0} tries", self->m_RetryTimes));
    self->m_Retrying = false;
    self->SetWifiUIActive(false);
    if (NativeBridge::handshakeState == EProcessStatus::eBusy) {
        ConnectingRoll::ShowWaitLoading(true);
        // The connection is static and kept until the handshake turns idle, so this test prevents
        // a second subscription when Show(false) comes twice.
        if (!HandShakeStateCB.Connected())
            HandShakeStateCB = NativeBridge::handshakeStatecb.Add(&ReconnectWorld::HandShakeStateCallBack);
    }
}

void ReconnectWorld::ShowWifiUI() {
    ZY_HOTFIX("ReconnectWorld.ShowWifiUI");
    // The indicator is created on first use and reused afterwards; it is built again only if the
    // object has been destroyed.
    if (!WIFI_UI) {
        if (auto tpl = IResources::Load<engine::Template>(WIFI_UI_PATH)) {
            engine::GameObject* go = tpl->Instantiate(gameObject());
            go->SetName(Util::EliminateCloneWord(go->name()));
            WIFI_UI = go;
        } else {
            engine::Debug::LogError(engine::Format("ReconnectWorld: no template {0}", WIFI_UI_PATH));
        }
    }
    if (m_CheckDone) SetWifiUIActive(true);
}

void ReconnectWorld::SetWifiUIActive(bool active) {
    ZY_HOTFIX("ReconnectWorld.SetWifiUIActive", active);
    if (engine::GameObject* go = WIFI_UI.get()) go->SetActive(active);
}

void ReconnectWorld::DoReTry() {
    ZY_HOTFIX("ReconnectWorld.DoReTry");
    if (!m_CheckDone) return;
    m_Retrying = true;
    m_CheckDone = true;
    m_RetryTimes = 0;
    // Starts the interval now, which leaves 8 s between closing the connections and the first try.
    m_LastTime = engine::Time::unscaledTime();
    NativeBridge::CallLuaScript("CloseAllConnect");
}

void ReconnectWorld::HandShakeStateCallBack(int32_t state) {
    ZY_HOTFIX_S("ReconnectWorld.HandShakeStateCallBack", state);
    if (state != static_cast<int32_t>(EProcessStatus::eIdle)) return;
    ConnectingRoll::CloseWaitLoading();
    HandShakeStateCB.Disconnect();  // safe inside the invoke: the event walks a snapshot
}

bool ReconnectWorld::OpenReconnectWindow() {
    ZY_HOTFIX_R("ReconnectWorld.OpenReconnectWindow");
    // The load callback and both button actions hold a Ref instead of a raw pointer, because the
    // component may be gone by the time they run.
    engine::Ref<ReconnectWorld> self(this);
    return UIManager::LoadWindowUI<WindowCheck>(UIName::EUI::window_check, [self](WindowCheck* window) {
        ReconnectWorld* owner = self.get();
        if (!owner || owner->m_CheckDone) {  // answered or ended meanwhile
            UIManager::OnDestroyWindowUI(window->gameObject());
            return;
        }
        window->SetWindowType(WindowCheck::EWindowType::eWT_ReLogin);
        window->InitWindow(Util::GetTextIndex(ETextIndex::eTI_10004_System),
                           Util::GetTextIndex(ETextIndex::eTI_1017_Reconnect),
                           static_cast<int32_t>(WindowCheck::EBtnType::eBT_YesOrNo));
        window->m_EventTriggerCheck.Set(MessageBoxAction(owner, [self](const std::any& p) {
            if (ReconnectWorld* r = self.get()) r->CheckAndReTry(p);
        }));
        window->m_EventCheckNo.Set(MessageBoxAction(owner, [self](const std::any& p) {
            if (ReconnectWorld* r = self.get()) r->ReLogin(p);
        }));
        // Kept so that Update can notice the window disappearing and ReturnLogin can destroy it.
        owner->m_ReconnectWindow = window;
        owner->m_WindowShown = true;
    });
}

void ReconnectWorld::CheckAndReTry(const std::any& /*ignored*/) {
    ZY_HOTFIX("ReconnectWorld.CheckAndReTry");
    // Stops Update from opening the window again during the frame before the new series begins.
    m_WindowAnswered = true;
    StartRoutine(RetryNextFrame());
}

engine::Routine ReconnectWorld::RetryNextFrame() {
    co_await engine::NextFrame();
    // Has to precede Show, since DoReTry refuses to start while the answer is pending.
    m_CheckDone = true;
    Show(true);
}

void ReconnectWorld::ReLogin(const std::any& /*ignored*/) {
    ZY_HOTFIX("ReconnectWorld.ReLogin");
    m_WindowAnswered = true;
    // Set first so that ReturnLogin skips its branch for a pending question and does not destroy
    // the window that is just delivering this answer.
    m_CheckDone = true;
    ReturnLogin();
}

void ReconnectWorld::QuitApplication(const std::any& /*ignored*/) {
    ZY_HOTFIX("ReconnectWorld.QuitApplication");
    engine::Debug::LogWarning("ReconnectWorld.QuitApplication");
    engine::Application::Quit();
}

void ReconnectWorld::ReturnLogin() {
    ZY_HOTFIX("ReconnectWorld.ReturnLogin");
    m_Retrying = false;
    // A pending reconnect question ends with the session it asked about; its window
    // would not survive the scene load, and no answer could come any more.
    if (!m_CheckDone) {
        // A window still being loaded is covered too: its callback sees m_CheckDone true and
        // removes it.
        m_CheckDone = true;
        m_WindowPending = false;
        m_WindowShown = false;
        if (WindowCheck* window = m_ReconnectWindow.get()) UIManager::OnDestroyWindowUI(window->gameObject());
    }
    NativeBridge::CallLuaScript("CloseAllConnect");
    if (engine::GameObject* controller = engine::GameObject::Find("SceneController")) engine::Destroy(controller);
    if (engine::GameObject* managerObject = engine::GameObject::Find("UIManager"))
        if (UIManager* manager = managerObject->GetComponent<UIManager>()) manager->OnAllDestroyUI(false);
    if (engine::GameObject::Find("AudioMgr")) Util::PlayLoginBgm(false);
    ScreenService::NoviceTeachingUI_StopMachine.Call();
    DBService::ReSet.Call();
    SetWifiUIActive(false);
    // The remaining steps have to wait for running loads, so they continue in a routine.
    StartRoutine(BackLogin());
}

namespace {

int FullCollect(lua_State* L) {
    lua_gc(L, LUA_GCCOLLECT, 0);
    return 0;
}

}  // namespace

void ReconnectWorld::CollectScriptGarbage() {
    // The scripts hold the client's one collected heap; the session just torn down
    // left its tables there. Protected: a finaliser that fails must not unwind us.
    lua_State* L = NativeBridge::luaState;
    // Without a script state there is nothing to collect.
    if (!L) return;
    if (lua_cpcall(L, &FullCollect, nullptr) != 0) {
        engine::Debug::LogError(engine::Format("ReconnectWorld: garbage collection failed: {0}",
                                               lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no message)"));
        // A failed lua_cpcall leaves one error value on the stack, while a successful one leaves
        // nothing to pop.
        lua_pop(L, 1);
    }
}

engine::Routine ReconnectWorld::BackLogin() {
    ReceiveData::ms_NeedCreateNewCharacter = false;
    ReceiveData::ms_MigrationEnd = false;
    ReceiveData::ms_SelectServer = false;
    // From here on UpdateData drops flows, so late messages of the old session cannot set the
    // three flags cleared above.
    ReceiveData::ms_ReconnectLogin = true;
    LoadingUI::CloseLoginLoading();
    LoadingUI::ResetLoginLoading();
    if (ILoadAdapter* loader = ResourceLoader::Adapter()) co_await loader->WaitLoading();
    // Runs between the two waits and before the scene load, when the old session's screens and
    // stores have been torn down.
    CollectScriptGarbage();
    if (ILoadAdapter* loader = ResourceLoader::Adapter()) co_await loader->WaitLoading();
    SendData::GetServerList();
    BootService::LoadScene.Call(VarDefine::Zy_LOGIN_SCENE);
}
