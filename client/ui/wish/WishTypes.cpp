/*
 * Ties the wish screens to the rest of the client by name and by callback. RegisterWishTypes
 * enters their classes in the type registry, then fills two service slots, through which other
 * code can open the shop or set up the new-card window without including these headers.
 */
#include "client/ui/wish/WishTypes.h"

#include "client/common/CommonServices.h"
#include "client/ui/wish/PuzzleGachaUI.h"
#include "client/ui/wish/WindowGetCard.h"
#include "client/ui/wish/WindowWishSelectCurrency.h"
#include "client/ui/wish/WishInfoUI.h"
#include "client/ui/wish/WishPerformanceUI.h"
#include "client/ui/wish/WishServices.h"
#include "client/ui/wish/WishShopUI.h"
#include "client/ui/wish/WishUI.h"
#include "client/ui/framework/UIManager.h"
#include "engine/template/TypeRegistry.h"

void RegisterWishTypes() {
    // The static initialiser runs the registrations on the first call only; the Fill calls below
    // it run on each call.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        R::Register<WishUI>("WishUI").Base("MainMenu");
        R::Register<WishPerformanceUI>("WishPerformanceUI").Base("MainMenu");
        R::Register<WishAllInfoUI>("WishAllInfoUI").Base("MainMenu");
        R::Register<WishLimitInfoUI>("WishLimitInfoUI").Base("MainMenu");
        R::Register<WindowWishSelectCurrency>("WindowWishSelectCurrency").Base("WindowUI");
        R::Register<WindowGetCard>("WindowGetCard").Base("WindowUI");
        R::Register<PuzzleGachaUI>("PuzzleGachaUI").Base("MainMenu");
        R::Register<WishShopUI>("WishShopUI").Base("MainMenu");
        return true;
    }();
    (void)registered;
    WishShopService::OpenWishShop.Fill([] { UIManager::LoadUI<WishShopUI>(UIName::EUI::ui_wish_shop, true); });
    GuideWindowService::WindowGetCard_Init.Fill([](WindowUI* w, bool showFrame) {
        // A null window or one of another class fails the cast and is left alone. The frame flag
        // is stored before Init runs.
        if (auto* window = dynamic_cast<WindowGetCard*>(w)) {
            window->m_ShowFrame = showFrame;
            window->Init();
        }
    });
}
