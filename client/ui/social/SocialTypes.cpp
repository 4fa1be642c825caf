/*
 * Connects the social screens to the rest of the client. It registers their classes under string
 * names with the names of their bases, then fills service slots so that callers elsewhere can open
 * a window or reach the notebook without naming its class. The window slots share one pattern:
 * load the window, set its fields in the load callback, then call Init, so the fields are in place
 * when Init runs.
 */
#include "client/ui/social/SocialTypes.h"

#include "client/store/player/PlayerServices.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/social/FansUI.h"
#include "client/ui/social/FavorWindows.h"
#include "client/ui/social/GiftUI.h"
#include "client/ui/social/MailWindows.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/social/StarTraining.h"
#include "client/ui/social/WindowFans.h"
#include "client/store/player/CharRecords.h"
#include "client/ui/stage/StageServices.h"
#include "client/ui/widgets/windows/CommonWindowServices.h"
#include "client/ui/wish/WishServices.h"
#include "engine/template/TypeRegistry.h"

void RegisterSocialTypes() {
    // The initialiser of a static local runs once, so the types are registered on the first call
    // only. The Fill calls below are outside it and run on each call, putting the same handlers in
    // again.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<NotebookUI>("NotebookUI").Base("MainMenu");
        R::Register<WindowMail>("WindowMail").Base("WindowUI");
        R::Register<WindowGetAllMail>("WindowGetAllMail").Base("WindowUI");
        R::Register<WindowFavorValue>("WindowFavorValue").Base("WindowUI");
        R::Register<WindowFavorLevel>("WindowFavorLevel").Base("WindowUI");
        R::Register<WindowSelectTrainingTime>("WindowSelectTrainingTime").Base("WindowUI");
        R::Register<WindowGetSalary>("WindowGetSalary").Base("WindowUI");
        R::Register<FansUI>("FansUI").Base("MainMenu");
        R::Register<WindowFans>("WindowFans").Base("WindowUI");
        R::Register<GiftUI>("GiftUI").Base("MainMenu");
        return true;
    }();
    (void)registered;
    NotebookTrainingService::SetPageTrainingFriendData.Fill([](ZyUI::UI* screen) {
        // The slot takes a general screen; one that is null or not a notebook gives a null cast
        // and is ignored.
        if (auto* notebook = dynamic_cast<NotebookUI*>(screen)) notebook->SetPageTrainingFriendData();
    });
    // The new-card window clears the notebook's flag when it closes after its last card.
    WishNotebookService::ClearGetCardLoading.Fill([] {
        if (auto* notebook = UIManager::GetUI<NotebookUI>(UIName::EUI::ui_notebook)) notebook->m_IsGetCardLoading = false;
    });
    // The story map's route button opens the main-actor page.
    StageWindowService::OpenWindowFans.Fill([](const CharStateQueryRow* row) {
        // The row is captured as a plain pointer and used once the window has loaded, so it must
        // still be valid then.
        UIManager::LoadWindowUI<WindowFans>(UIName::EUI::window_fans, [row](WindowFans* w) {
            w->m_PageType = 1;
            w->m_StateData = row;
            w->Init();
        });
    });
    FavorWindowService::OpenFavorValue.Fill([](int32_t charID, int32_t favor) {
        UIManager::LoadWindowUI<WindowFavorValue>(UIName::EUI::window_favor_value, [charID, favor](WindowFavorValue* w) {
            w->m_CharID = charID;
            w->m_Favor = favor;
            w->Init();
        });
    });
    FavorWindowService::OpenFavorLevel.Fill([] {
        UIManager::LoadWindowUI<WindowFavorLevel>(UIName::EUI::window_favor_lv, [](WindowFavorLevel* w) { w->Init(); });
    });
}
