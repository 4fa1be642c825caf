/*
 * Puts the show screens and the figure into the type registry by name, and fills the
 * ShowGame_SetStage slot that ShowUI::OnEnterShow calls. Through that slot the show screen can
 * hand a stage to the game screen without including ShowGameUI.
 */
#include "client/ui/show/ShowTypes.h"

#include "client/ui/show/ShowEndUI.h"
#include "client/ui/show/ShowFigure.h"
#include "client/ui/show/ShowGameUI.h"
#include "client/ui/show/ShowScreens.h"
#include "client/ui/show/ShowShopUI.h"
#include "client/ui/show/ShowTeamUI.h"
#include "client/ui/show/ShowUI.h"
#include "engine/template/TypeRegistry.h"

// The static's initialiser does the work, so it runs on the first call and later calls change
// nothing.
void RegisterShowTypes() {
    static const bool registered = [] {
        engine::TypeRegistry::Register<ShowUI>("ShowUI").Base("MainMenu");
        engine::TypeRegistry::Register<ShowTeamUI>("ShowTeamUI").Base("MainMenu");
        engine::TypeRegistry::Register<ShowShopUI>("ShowShopUI").Base("MainMenu");
        engine::TypeRegistry::Register<ShowGameUI>("ShowGameUI").Base("MainMenu");
        engine::TypeRegistry::Register<ShowEndUI>("ShowEndUI").Base("MainMenu");
        engine::TypeRegistry::Register<ShowFigure>("ShowFigure")
            .Property("m_SkeletonName", &ShowFigure::SetSkeletonName, &ShowFigure::skeletonName);
        ShowScreenService::ShowGame_SetStage.Fill(
            [](ZyUI::UI* ui, std::shared_ptr<ShowData> show, const EntertainmentStageQueryRow* row) {
                // A screen of another type, or a null offer or row, gives false, and OnEnterShow
                // then destroys the loaded screen.
                auto* game = dynamic_cast<ShowGameUI*>(ui);
                if (!game || !show || !row) return false;
                game->m_ShowInfo = std::move(show);
                game->m_QueryData = row;
                return true;
            });
        return true;
    }();
    (void)registered;
}
