/*
 * Makes four mini-game screens known to the type registry by name, each with MainMenu as its base,
 * and connects the message game's input service to its screen.
 */
#include "client/ui/stage/minigames/MiniGameTypes.h"

#include "client/ui/stage/minigames/MainStageBulletScreenUI.h"
#include "client/ui/stage/minigames/MainStageOptionUI.h"
#include "client/ui/stage/minigames/MainStageRandomUI.h"
#include "client/ui/stage/minigames/MainStageSelectionUI.h"
#include "client/ui/stage/MiniGameServices.h"
#include "engine/template/TypeRegistry.h"

void RegisterMiniGameTypes() {
    // The static initialiser runs the registrations on the first call only; a later call skips
    // them but fills the service below again.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<MainStageSelectionUI>("MainStageSelectionUI").Base("MainMenu");
        R::Register<MainStageOptionUI>("MainStageOptionUI").Base("MainMenu");
        R::Register<MainStageRandomUI>("MainStageRandomUI").Base("MainMenu");
        R::Register<MainStageBulletScreenUI>("MainStageBulletScreenUI").Base("MainMenu");
        return true;
    }();
    (void)registered;
    MiniGameService::SetBulletScreenInputs.Fill([](ZyUI::UI* game, const ZyMainMapQueryRow* stage, int32_t teamTotalScore,
                                                   std::function<void(int32_t)> updateScore,
                                                   std::function<void(int32_t)> endGame, std::function<void()> endPerformance) {
        // A null game or one of another type fails the cast and is left untouched.
        if (auto* ui = dynamic_cast<MainStageBulletScreenUI*>(game))
            ui->SetInputs(stage, teamTotalScore, std::move(updateScore), std::move(endGame), std::move(endPerformance));
    });
}
