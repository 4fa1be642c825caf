#include "client/ui/widgets/windows/CommonWindowTypes.h"

#include "client/ui/framework/UIManager.h"
#include "client/ui/widgets/windows/WindowFilter.h"
#include "client/ui/widgets/windows/WindowHelper.h"
#include "client/ui/widgets/windows/WindowSystem.h"
#include "client/ui/wish/WishServices.h"
#include "engine/template/TypeRegistry.h"

void RegisterCommonWindowTypes() {
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<WindowFilter>("WindowFilter").Base("WindowUI");
        R::Register<WindowSystem>("WindowSystem").Base("WindowUI");
        R::Register<WindowOption>("WindowOption").Base("WindowUI");
        R::Register<WindowHelper>("WindowHelper").Base("WindowUI");
        R::Register<WindowNotice>("WindowNotice").Base("WindowUI");
        R::Register<HelperBtn>("HelperBtn").Field("id", &HelperBtn::id);
        return true;
    }();
    (void)registered;
    WishFilterService::OpenWishAllInfoFilter.Fill([](WishAllInfoUI*) {
        UIManager::LoadWindowUI<WindowFilter>(UIName::EUI::window_filter, [](WindowFilter* w) {
            w->m_Type = ZyType::EFT_WishAllInfo;
            w->Init();
        });
    });
}
