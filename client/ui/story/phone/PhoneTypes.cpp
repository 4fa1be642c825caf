#include "client/ui/story/phone/PhoneTypes.h"

#include "client/ui/story/phone/LiveWindows.h"
#include "client/ui/story/phone/PhoneUI.h"
#include "engine/template/TypeRegistry.h"

void RegisterPhoneTypes() {
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<PhoneUI>("PhoneUI").Base("MainMenu");
        R::Register<WindowLive>("WindowLive").Base("WindowUI");
        R::Register<WindowLiveChange>("WindowLiveChange").Base("WindowUI");
        return true;
    }();
    (void)registered;
}
