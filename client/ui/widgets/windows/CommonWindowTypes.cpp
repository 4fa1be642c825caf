/*
 * Makes the common windows known to the template registry by name and fills two slots through
 * which other screens open or set them up. Windows are registered with WindowUI as their base,
 * while HelperBtn is registered with its id field. Both slot handlers store their parameter on the
 * window before calling Init.
 */
#include "client/ui/widgets/windows/CommonWindowTypes.h"

#include "client/ui/framework/UIManager.h"
#include "client/common/CommonServices.h"
#include "client/ui/widgets/windows/WindowChangeName.h"
#include "client/ui/widgets/windows/WindowFilter.h"
#include "client/ui/widgets/windows/WindowGetWay.h"
#include "client/ui/widgets/windows/WindowHelper.h"
#include "client/ui/widgets/windows/WindowSystem.h"
#include "client/ui/wish/WishServices.h"
#include "engine/template/TypeRegistry.h"
#if ZY_DEVELOPER_WINDOWS
#include "client/ui/widgets/windows/WindowGM.h"
#endif

void RegisterCommonWindowTypes() {
    // The static's initializer runs on the first call alone, which keeps the registrations from
    // being repeated. The slots below are outside it and are simply filled again with the same
    // handlers.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<WindowFilter>("WindowFilter").Base("WindowUI");
        R::Register<WindowSystem>("WindowSystem").Base("WindowUI");
        R::Register<WindowOption>("WindowOption").Base("WindowUI");
        R::Register<WindowHelper>("WindowHelper").Base("WindowUI");
        R::Register<WindowNotice>("WindowNotice").Base("WindowUI");
        R::Register<WindowChangeName>("WindowChangeName").Base("WindowUI");
        R::Register<WindowSetSelfInfo>("WindowSetSelfInfo").Base("WindowUI");
        R::Register<WindowGetWay>("WindowGetWay").Base("WindowUI");
        R::Register<WindowGetWayItem>("WindowGetWayItem").Base("WindowUI");
        R::Register<WindowGetWayMemory>("WindowGetWayMemory").Base("WindowUI");
        R::Register<WindowGetWayAvatar>("WindowGetWayAvatar").Base("WindowUI");
#if ZY_DEVELOPER_WINDOWS
        // Developer builds only: no release template can name it.
        R::Register<WindowGM>("WindowGM").Base("WindowUI");
#endif
        R::Register<HelperBtn>("HelperBtn").Field("id", &HelperBtn::id);
        return true;
    }();
    (void)registered;
    GuideWindowService::WindowGetWayItem_Init.Fill([](WindowUI* window, int32_t itemID) {
        // The slot passes the base type, so a window of another class is ignored.
        if (auto* w = dynamic_cast<WindowGetWayItem*>(window)) {
            w->m_GetItemID = itemID;
            w->Init();
        }
    });
    WishFilterService::OpenWishAllInfoFilter.Fill([](WishAllInfoUI*) {
        UIManager::LoadWindowUI<WindowFilter>(UIName::EUI::window_filter, [](WindowFilter* w) {
            // The type has to be in place before Init, which takes no arguments.
            w->m_Type = ZyType::EFT_WishAllInfo;
            w->Init();
        });
    });
}
