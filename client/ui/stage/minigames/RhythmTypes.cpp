/*
 * Registers the rhythm game's types by name and fills the hook that hands a base score and an end
 * callback to MainStageMusicUI. The static flag limits only the registrations to one run; the hook
 * is filled on each call.
 */
#include "client/ui/stage/minigames/RhythmTypes.h"

#include "client/ui/stage/minigames/BeatNodes.h"
#include "client/ui/stage/minigames/MainStageComboUI.h"
#include "client/ui/stage/minigames/MainStageMusicUI.h"
#include "client/ui/stage/MiniGameServices.h"
#include "client/ui/stage/minigames/MusicGameExecute.h"
#include "engine/template/TypeRegistry.h"

void RegisterRhythmTypes() {
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        BeatNodes::Register();
        R::Register<MainStageMusicUI>("MainStageMusicUI").Base("MainMenu");
        R::Register<MainStageComboUI>("MainStageComboUI").Base("MainMenu");
        R::Register<MusicGameExecute>("MusicGameExecute");
        return true;
    }();
    (void)registered;
    MiniGameService::SetMusicInputs.Fill([](ZyUI::UI* ui, int32_t baseScore, std::function<void()> endPerformance) {
        // Any other screen, or null, fails the cast, and the callback is then dropped.
        if (auto* game = dynamic_cast<MainStageMusicUI*>(ui)) {
            game->BaseScore = static_cast<float>(baseScore);
            game->EndPerformance = std::move(endPerformance);
        }
    });
}
