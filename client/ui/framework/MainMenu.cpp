#include "client/ui/framework/MainMenu.h"

#include "engine/core/HotPatch.h"

bool MainMenu::Init(IAsyncRequestLoad* request) {
    ZY_HOTFIX_R("MainMenu.Init", request);
    return true;
}
void MainMenu::Refresh(ERefresh code, IRefreshData* data) { ZY_HOTFIX("MainMenu.Refresh", code, data); }
void MainMenu::SetMenuState() { ZY_HOTFIX("MainMenu.SetMenuState"); }
void MainMenu::UpdateData() { ZY_HOTFIX("MainMenu.UpdateData"); }
void MainMenu::InitLock() { ZY_HOTFIX("MainMenu.InitLock"); }
void MainMenu::UpdateLock() { ZY_HOTFIX("MainMenu.UpdateLock"); }
void MainMenu::LockUIActions() { ZY_HOTFIX("MainMenu.LockUIActions"); }
void MainMenu::ReleaseUIActions() { ZY_HOTFIX("MainMenu.ReleaseUIActions"); }
void MainMenu::TempHideMenu() { ZY_HOTFIX("MainMenu.TempHideMenu"); }
void MainMenu::ResumeHideMenu() { ZY_HOTFIX("MainMenu.ResumeHideMenu"); }
