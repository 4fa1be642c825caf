/*
 * Tells the template registry which class stands behind each pet screen or window name and which
 * base it has, MainMenu or WindowUI.
 */
#include "client/ui/pet/PetTypes.h"

#include "client/ui/pet/CatChangeUI.h"
#include "client/ui/pet/CatUI.h"
#include "client/ui/pet/WindowCatInfo.h"
#include "client/ui/pet/WindowCatOut.h"
#include "engine/template/TypeRegistry.h"

void RegisterPetTypes() {
    // A function-local static is initialised on the first call only, so calling this again
    // registers nothing twice.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<CatUI>("CatUI").Base("MainMenu");
        R::Register<CatChangeUI>("CatChangeUI").Base("MainMenu");
        R::Register<WindowCatOut>("WindowCatOut").Base("WindowUI");
        R::Register<WindowCatOutInfo>("WindowCatOutInfo").Base("WindowUI");
        R::Register<WindowCatInnerInfo>("WindowCatInnerInfo").Base("WindowUI");
        R::Register<WindowGetWayPetExterior>("WindowGetWayPetExterior").Base("WindowUI");
        return true;
    }();
    (void)registered;
}
