#include "client/ui/cards/CardTypes.h"

#include "client/ui/cards/WindowCardDiscuss.h"
#include "engine/template/TypeRegistry.h"

void RegisterCardTypes() {
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<WindowCardDiscuss>("WindowCardDiscuss").Base("WindowUI");
        R::Register<WindowCardReport>("WindowCardReport").Base("WindowUI");
        return true;
    }();
    (void)registered;
}
