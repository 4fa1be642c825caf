/*
 * Enters three UI classes in the type registry under a name and a base name, then installs the
 * callback that copies an item and a channel pointer into a WindowLive.
 */
#include "client/ui/story/phone/PhoneTypes.h"

#include "client/ui/story/live/LiveServices.h"
#include "client/ui/story/phone/LiveWindows.h"
#include "client/ui/story/phone/PhoneUI.h"
#include "engine/template/TypeRegistry.h"

void RegisterPhoneTypes() {
    // The static's initializer runs once, so a repeated call registers nothing twice.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<PhoneUI>("PhoneUI").Base("MainMenu");
        R::Register<WindowLive>("WindowLive").Base("WindowUI");
        R::Register<WindowLiveChange>("WindowLiveChange").Base("WindowUI");
        return true;
    }();
    (void)registered;
    // The live scene's gift button opens window_live through its registration point.
    LiveSceneService::WindowLive_SetData.Fill([](WindowUI* window, const ZyItemQueryRow* item, const ChannelQueryRow* channel) {
        if (auto* live = dynamic_cast<WindowLive*>(window)) {
            live->m_MainItemData = item;
            live->m_EventData = channel;
        }
    });
}
