/*
 * Adds the two screens to the type registry with MainMenu as their base, from a function-local
 * static whose lambda runs on the first call only.
 */
#include "client/ui/events/TaskTypes.h"

#include "client/ui/events/BookmarkUI.h"
#include "client/ui/events/StepUI.h"
#include "engine/template/TypeRegistry.h"

void RegisterTaskTypes() {
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<BookmarkUI>("BookmarkUI").Base("MainMenu");
        R::Register<StepUI>("StepUI").Base("MainMenu");
        return true;
    }();
    (void)registered;
}
