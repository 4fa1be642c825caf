#include "client/ui/stage/minigames/MiniGameTypes.h"

#include "client/ui/stage/minigames/MainStageOptionUI.h"
#include "client/ui/stage/minigames/MainStageRandomUI.h"
#include "client/ui/stage/minigames/MainStageSelectionUI.h"
#include "engine/template/TypeRegistry.h"

void RegisterMiniGameTypes() {
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<MainStageSelectionUI>("MainStageSelectionUI").Base("MainMenu");
        R::Register<MainStageOptionUI>("MainStageOptionUI").Base("MainMenu");
        R::Register<MainStageRandomUI>("MainStageRandomUI").Base("MainMenu");
        return true;
    }();
    (void)registered;
}
