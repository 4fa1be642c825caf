#include "client/ui/show/ShowTypes.h"

#include "client/ui/show/ShowShopUI.h"
#include "client/ui/show/ShowTeamUI.h"
#include "client/ui/show/ShowUI.h"
#include "engine/template/TypeRegistry.h"

void RegisterShowTypes() {
    static const bool registered = [] {
        engine::TypeRegistry::Register<ShowUI>("ShowUI").Base("MainMenu");
        engine::TypeRegistry::Register<ShowTeamUI>("ShowTeamUI").Base("MainMenu");
        engine::TypeRegistry::Register<ShowShopUI>("ShowShopUI").Base("MainMenu");
        return true;
    }();
    (void)registered;
}
