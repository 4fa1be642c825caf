/*
 * Runs a pop-up's life between its open and close animations. Awake binds both tweens and the
 * outside-press area, then lets the subclass find its elements. After that the ends of the tweens
 * drive the state: the open tween's end sets m_IsOpened, and the close tween's end destroys the
 * window. TweenerRun has to be called for a window with an open tween, since Awake leaves that
 * tween stopped at its start. Button presses share one cooldown clock.
 */
#include "client/ui/framework/WindowUI.h"

#include "client/boot/GlobalGameState.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventTrigger.h"

void WindowUI::Awake() {
    engine::Transform* root = transform();
    if (engine::Tween* open = UIElement::Get<engine::Tween>(root, "tweener_open")) {
        m_OpenTweener = open;
        m_OpenEnd = open->onForwardEnd.Add([this] { OnWindowOpenned(); });
        open->SetEnabled(false);
        open->SetDirection(engine::Tween::Direction::Forward);
        open->SetNormalizedTime(0);
    } else {
        // With no open tween no end event will come, so the window counts as opened from the
        // start; otherwise CloseBtnClick would ignore every press on a window that has a close
        // tween.
        m_IsOpened = true;
    }
    if (engine::Tween* close = UIElement::Get<engine::Tween>(root, "tweener_close")) {
        m_CloseTweener = close;
        m_CloseEnd = close->onForwardEnd.Add([this] { OnWindowClosed(); });
        close->SetEnabled(false);
    }
    if (engine::GameObject* go = UIElement::Find(root, "space")) {
        auto* trigger = go->GetComponent<engine::EventTrigger>();
        if (!trigger) trigger = go->AddComponent<engine::EventTrigger>();
        engine::Ref<WindowUI> self(this);
        trigger->AddEntry(engine::EventTriggerType::PointerDown).callback.AddListener([self](engine::BaseEventData*) {
            if (WindowUI* w = self.get()) w->ClickWindowOutSide();
        });
    }
    // Runs after the tweens are bound but before m_Locker and GameState are set, so an override
    // must not use those two.
    GetChilds();
    m_Locker = LockerService::Create.Call(std::shared_ptr<Locker>(), gameObject(), true);
    GameState = GlobalGameState::Instance();
}

// m_DestroyPopUp is read after the hook, so OnDestroyWindowUI can still switch the broadcast off.
void WindowUI::OnDestroy() {
    OnDestroyWindowUI();
    if (m_DestroyPopUp) UIManager::OnRefresh(ERefresh::eER_PopUpRefresh, nullptr);
}

void WindowUI::GetChilds() { ZY_HOTFIX("WindowUI.GetChilds"); }
void WindowUI::OnDestroyWindowUI() { ZY_HOTFIX("WindowUI.OnDestroyWindowUI"); }
void WindowUI::OnPreLoad(IAsyncRequestLoad* request) { ZY_HOTFIX("WindowUI.OnPreLoad", request); }
void WindowUI::Init() { ZY_HOTFIX("WindowUI.Init"); }
void WindowUI::Refresh(ERefresh code, IRefreshData* data) { ZY_HOTFIX("WindowUI.Refresh", code, data); }

void WindowUI::TweenerRun() {
    ZY_HOTFIX("WindowUI.TweenerRun");
    if (engine::Tween* open = m_OpenTweener.get()) {
        open->SetDirection(engine::Tween::Direction::Forward);
        open->SetNormalizedTime(0);
        open->SetEnabled(true);
    }
}

void WindowUI::CloseBtnClick() {
    ZY_HOTFIX("WindowUI.CloseBtnClick");
    engine::Tween* close = m_CloseTweener.get();
    if (!close) {
        DestroyWindow();
        return;
    }
    // A second press during the close animation stops here; without this it would rewind the tween
    // to 0 and delay the destruction.
    if (!m_IsOpened || m_IsClosing) return;
    m_IsClosing = true;
    close->SetDirection(engine::Tween::Direction::Forward);
    close->SetNormalizedTime(0);
    close->SetEnabled(true);
}

void WindowUI::ClickWindowOutSide() {
    ZY_HOTFIX("WindowUI.ClickWindowOutSide");
    CloseBtnClick();
}

bool WindowUI::IsOpenTweenerEnd() {
    ZY_HOTFIX_R("WindowUI.IsOpenTweenerEnd");
    return !m_OpenTweener || m_IsOpened;
}

void WindowUI::SetBtnCD(float seconds) {
    ZY_HOTFIX("WindowUI.SetBtnCD", seconds);
    m_BtnCD = seconds;
}

// A refused press does not restart the wait. With m_BtnCD 1.0 and a press accepted at 10.0 s, one
// at 10.6 s is refused and one at 11.0 s is accepted.
bool WindowUI::UIBtnReaction() {
    ZY_HOTFIX_R("WindowUI.UIBtnReaction");
    const float now = engine::Time::realtimeSinceStartup();
    if (now - m_BtnTime < m_BtnCD) return false;
    m_BtnTime = now;
    return true;
}

void WindowUI::DestroyWindow() {
    ZY_HOTFIX("WindowUI.DestroyWindow");
    // This is the manager's static function, not this class's hook of the same name, which runs
    // from OnDestroy.
    UIManager::OnDestroyWindowUI(gameObject());
}

void WindowUI::SetDestroyPopUpNotify(bool on) {
    ZY_HOTFIX("WindowUI.SetDestroyPopUpNotify", on);
    m_DestroyPopUp = on;
}

void WindowUI::ActiveNovice() {
    ZY_HOTFIX("WindowUI.ActiveNovice");
    if (m_Locker && LockerService::UpdateNovice.Filled()) LockerService::UpdateNovice.Call(m_Locker.get());
}

void WindowUI::ActiveLock() {
    ZY_HOTFIX("WindowUI.ActiveLock");
    if (m_Locker && LockerService::UpdateLock.Filled()) LockerService::UpdateLock.Call(m_Locker.get());
}

void WindowUI::OnWindowOpenned() {
    ZY_HOTFIX("WindowUI.OnWindowOpenned");
    m_IsOpened = true;
}

void WindowUI::OnWindowClosed() {
    ZY_HOTFIX("WindowUI.OnWindowClosed");
    DestroyWindow();
}
