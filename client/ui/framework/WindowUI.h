#pragma once
// The base of every pop-up window. A window opens above the screens, animates in
// ("tweener_open") and out ("tweener_close"), and is destroyed when it closes.
// Its object is made at the root of the current scene; the screen manager's
// open-window list refers to it without owning it.
//
// At its creation (before anything else runs on it) a window binds its optional
// children "tweener_open", "tweener_close" and "space" (a press there is a click
// outside), calls GetChilds, makes its feature-lock gate and takes the global game
// state. Its opener's load callback gives it its data and calls Init.
//
// Lifecycle: opening (m_IsOpened false) -> opened -> closing (m_IsClosing) ->
// destroyed. Only an opened window that is not closing starts closing; one without
// a close animation is destroyed at once from any state. Destruction (by
// DestroyWindow or a scene unload) calls OnDestroyWindowUI and then, unless
// switched off, broadcasts eER_PopUpRefresh.
#include <memory>

#include "client/common/Refresh.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class ILoadAdapter;
class IAsyncRequestLoad;
class IGameState;
class Locker;
namespace engine {
class Tween;
}  // namespace engine

class WindowUI : public engine::Behaviour {
public:
    // --- overridable, in slot order ---
    // Finds the window's elements and binds its buttons; once, at creation.
    virtual void GetChilds();
    // When the window's object is destroyed, before the pop-up broadcast.
    virtual void OnDestroyWindowUI();
    virtual void OnPreLoad(IAsyncRequestLoad* request);
    // Fills the window; called by the opener after it has given the window its data.
    virtual void Init();
    virtual void Refresh(ERefresh code, IRefreshData* data);
    // Plays the open animation from its start.
    virtual void TweenerRun();
    // Closes the window: the close animation when there is one, else at once.
    virtual void CloseBtnClick();
    // A press on the outside area; the base closes the window.
    virtual void ClickWindowOutSide();
    virtual bool IsOpenTweenerEnd();

    bool IsOpened() const { return m_IsOpened; }
    bool IsClosing() const { return m_IsClosing; }
    void SetBtnCD(float seconds);
    bool UIBtnReaction();
    // Hands the window's object to UIManager.OnDestroyWindowUI.
    void DestroyWindow();
    void SetDestroyPopUpNotify(bool on);
    void ActiveNovice();
    void ActiveLock();
    void OnWindowOpenned();
    void OnWindowClosed();

    // --- fields ---
    engine::Ref<engine::Tween> m_OpenTweener;
    engine::Ref<engine::Tween> m_CloseTweener;
    bool m_IsOpened = false;
    bool m_IsClosing = false;
    float m_BtnCD = 1.0f;
    float m_BtnTime = 0;
    std::shared_ptr<Locker> m_Locker;
    bool m_DestroyPopUp = true;
    ILoadAdapter* IALoader = nullptr;
    IGameState* GameState = nullptr;

protected:
    void Awake() final;
    void OnDestroy() final;

private:
    engine::Connection m_OpenEnd, m_CloseEnd;
};

namespace ZyUI {
using ::WindowUI;
}  // namespace ZyUI
