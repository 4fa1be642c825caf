#pragma once
// The home screen ui_menu and the concrete base of every other full screen.
// This holds the base parts the screen framework relies on: the abstract
// operations of ZyUI::UI given their base behaviour, and the two hooks with which the
// screen manager hides and restores the persistent frame. The home screen's
// own work (the persistent frame, its panels, lock set-up, input lock, the
// navigation buttons) is added here by the home screen; until then a screen
// deriving from MainMenu overrides what it needs and the frame hooks do nothing.
#include "client/ui/framework/UI.h"

class MainMenu : public ZyUI::UI {
public:
    bool Init(IAsyncRequestLoad* request) override;
    void Refresh(ERefresh code, IRefreshData* data) override;
    void SetMenuState() override;
    void UpdateData() override;
    void InitLock() override;
    void UpdateLock() override;
    void LockUIActions() override;
    void ReleaseUIActions() override;

    // The screen manager hides the persistent frame with the top screen, and restores it.
    virtual void TempHideMenu();
    virtual void ResumeHideMenu();
};

namespace ZyUI {
using ::MainMenu;
}  // namespace ZyUI
