#pragma once
// The base of every full screen. A screen lives in the screen manager's stack
// (UIManager) and stays loaded, its canvas disabled, while other screens cover it.
// The abstract operations are implemented once in MainMenu, the home screen and the
// concrete base of every other screen; screens override what they need.
//
// Refresh broadcasts reach a screen only through DelegateRefresh: the manager
// points it at _BaseRefresh (which drops them) when it makes the screen, and at
// Refresh once Init has succeeded. A broadcast in between is lost, not replayed.
#include <cstdint>

#include "client/common/Refresh.h"
#include "client/ui/framework/UIName.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ILoadAdapter;
class IAsyncRequestLoad;

namespace engine {
class Canvas;
class GraphicRaycaster;
class Transform;
}  // namespace engine

namespace ZyUI {

// Its namespace keeps it apart from the OpenSSL type of the same name.
class UI : public engine::Behaviour {
public:
    using ERefresh = ::ERefresh;
    // The refresh delegate: a member of the screen taking a code and a payload (may be null).
    using BaseRefresh = void (UI::*)(ERefresh, IRefreshData*);

    // --- overridable, in slot order ---
    // Adds the assets the screen needs before Init to the batch the manager then submits.
    virtual void OnPreLoad(IAsyncRequestLoad* request);
    // Each time the screen becomes the current top.
    virtual void OnTop();
    // When another screen is pushed over this one or brought above it by name.
    virtual void OnLeaveTop();
    // Asked before the back button closes the top screen.
    virtual bool CheckIsBack();
    // The device back key on the top screen when no window is open.
    virtual void OnBackKey();
    // Fills the screen; false refuses it and the manager destroys it.
    virtual bool Init(IAsyncRequestLoad* request) = 0;
    virtual void Refresh(ERefresh code, IRefreshData* data) = 0;
    // Applies this screen's frame flags to the home screen's persistent frame.
    virtual void SetMenuState() = 0;
    // Reads the screen's data again (brought back to the top by name).
    virtual void UpdateData() = 0;
    virtual void InitLock() = 0;
    virtual void UpdateLock() = 0;
    // Makes the screen ignore input while a tutorial step runs, and undoes it.
    virtual void LockUIActions() = 0;
    virtual void ReleaseUIActions() = 0;

    // --- fields ---
    ILoadAdapter* IALoader = nullptr;  // set by the manager when it makes the screen
    bool m_BgShow = false;             // persistent frame: the home page's main group
    bool m_BotMenuShow = false;        // the bottom menu
    bool m_CurrencyShow = false;       // the currency bar
    bool m_NameLvShow = false;         // the name and level bar
    bool IsInit = false;               // the screen's own flag; the framework leaves it alone
    BaseRefresh DelegateRefresh = &UI::_BaseRefresh;
    float m_BtnCD = 1.5f;   // button cool-down, seconds
    float m_BtnTime = 0;    // real time since start-up of the last accepted press

    void SetMenuShow(bool bg, bool botMenu, bool currency, bool nameLv);
    // The screen's object name is the member name of `eui`.
    bool Equals(UIName::EUI eui) const;
    // The canvas and raycaster on the root, looked up at first use and kept.
    engine::Canvas* GetCanvas();
    engine::GraphicRaycaster* GetGraphicRaycaster();
    engine::Transform* GetTransform() const { return transform(); }

    // The placeholder refresh target until Init has succeeded: drops the broadcast.
    void _BaseRefresh(ERefresh code, IRefreshData* data);
    // Calls the screen through its refresh delegate.
    void InvokeRefresh(ERefresh code, IRefreshData* data) { (this->*DelegateRefresh)(code, data); }

    void SetBtnCD(float seconds);
    // The button gate: true (and the press time kept) once the cool-down has
    // passed since the last accepted press; a refused press changes nothing.
    bool UIBtnReaction();
    bool UIBtnReaction(float coolDown);

private:
    engine::Ref<engine::Canvas> m_Canvas;
    engine::Ref<engine::GraphicRaycaster> m_GraphicRaycaster;
};

}  // namespace ZyUI
