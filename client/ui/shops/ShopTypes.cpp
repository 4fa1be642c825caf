/*
 * Makes the shop, welfare and cat screens known to the type registry by name, and fills the
 * service slots through which other parts of the client drive some of these windows. The registry
 * part runs once per process, while the pet types and the slots below it are handled on every
 * call. The slots take the base WindowUI or plain data, so their callers need not know the
 * concrete window classes. Call it before a template that names one of these types is built.
 */
#include "client/ui/shops/ShopTypes.h"

#include "client/common/CommonServices.h"
#include "client/ui/shops/ItemmallUI.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/shops/FundUI.h"
#include "client/ui/shops/ItemmallMenuItem.h"
#include "client/ui/shops/RechargeShopUI.h"
#include "client/ui/shops/WindowItemmall.h"
#include "client/ui/shops/WindowItemmallCurrency.h"
#include "client/ui/shops/WindowItemmallPackage.h"
#include "client/ui/shops/WindowRechargeReward.h"
#include "client/ui/shops/WindowRewardBuff.h"
#include "client/ui/shops/WindowPass.h"
#include "client/ui/shops/WindowLuckyTree.h"
#include "client/ui/shops/ExchangeActivityUI.h"
#include "client/ui/shops/OnlineRewardUI.h"
#include "client/ui/shops/SquareupUI.h"
#include "client/ui/shops/WindowDailyDraw.h"
#include "client/ui/events/TaskServices.h"
#include "client/ui/pet/CatControl.h"
#include "client/ui/pet/CatGraphic.h"
#include "client/ui/pet/PetTypes.h"
#include "client/ui/pet/WindowCat.h"
#include "client/ui/pet/WindowCatBuy.h"
#include "client/ui/pet/WindowCatRecord.h"
#include "engine/template/TypeRegistry.h"

void RegisterShopTypes() {
    // The initializer of a local static runs only on the first call, and the language makes that
    // hold across threads too, so no type is registered twice.
    static const bool registered = [] {
        using R = engine::TypeRegistry;
        // The strings are the names templates use, so renaming a C++ class must leave its string
        // alone. Base names the parent type by the same kind of string.
        R::Register<ItemmallUI>("ItemmallUI").Base("MainMenu");
        R::Register<WindowItemmall>("WindowItemmall").Base("WindowUI");
        R::Register<WindowItemmallPackage>("WindowItemmallPackage").Base("WindowUI");
        R::Register<WindowItemmallCurrency>("WindowItemmallCurrency").Base("WindowUI");
        R::Register<RechargeShopUI>("RechargeShopUI").Base("MainMenu");
        R::Register<WindowRechargeReward>("WindowRechargeReward").Base("WindowUI");
        R::Register<FundUI>("FundUI").Base("MainMenu");
        R::Register<WindowRewardBuff>("WindowRewardBuff").Base("WindowUI");
        R::Register<WindowRewardBuffItem>("WindowRewardBuffItem").Base("WindowUI");
        R::Register<WindowCatBuy>("WindowCatBuy").Base("WindowUI");
        R::Register<WindowCat>("WindowCat").Base("WindowUI");
        R::Register<WindowCatRecord>("WindowCatRecord").Base("WindowUI");
        R::Register<CatGraphic>("CatGraphic");
        using C = CatControl;
        // Each property ties a serialized field name to a setter and a getter; a template's value
        // under another spelling would not reach the control.
        R::Register<CatControl>("CatControl")
            .Property("m_AreaTypes", &C::SetAreaTypesField, &C::AreaTypesField)
            .Property("m_WalkNodes", &C::SetWalkNodesField, &C::WalkNodesField)
            .Property("m_JumpNodes", &C::SetJumpNodesField, &C::JumpNodesField)
            .Property("m_JumpMap", &C::SetJumpMapField, &C::JumpMapField)
            .Property("m_InnerRewardNodes", &C::SetInnerRewardNodesField, &C::InnerRewardNodesField)
            .Property("m_OutDoorNodeIndex", &C::SetOutDoorNodeIndexField, &C::OutDoorNodeIndexField);
        R::Register<WindowPass>("WindowPass").Base("WindowUI");
        R::Register<WindowLuckyTree>("WindowLuckyTree").Base("WindowUI");
        R::Register<WindowLuckyTreeReward>("WindowLuckyTreeReward").Base("WindowUI");
        R::Register<WindowLuckyTreeRule>("WindowLuckyTreeRule").Base("WindowUI");
        R::Register<SquareupUI>("SquareupUI").Base("MainMenu");
        R::Register<ExchangeActivityUI>("ExchangeActivityUI").Base("MainMenu");
        R::Register<OnlineRewardUI>("OnlineRewardUI").Base("MainMenu");
        R::Register<WindowDailyDraw>("WindowDailyDraw").Base("WindowUI");
        R::Register<WindowDailyEnergy>("WindowDailyEnergy").Base("WindowUI");
        R::Register<WindowExchange>("WindowExchange").Base("WindowUI");
        return true;
    }();
    (void)registered;
    // Outside the static, so this call and the fills below repeat whenever the function is called
    // and must tolerate it; a repeated Fill hands over an equivalent function.
    RegisterPetTypes();
    // The cast gives null for a null window or one of another class, and the call then does
    // nothing.
    TaskScreenService::WindowCat_SetToggleOn.Fill([](WindowUI* window, bool pet) {
        if (auto* w = dynamic_cast<WindowCat*>(window)) w->SetToggleOn(pet);
    });
    GuideWindowService::WindowItemmallCurrency_Init.Fill([](WindowUI* window) {
        if (auto* w = dynamic_cast<WindowItemmallCurrency*>(window)) w->Init();
    });
    // Only stores the goods and does not call Init, unlike the package slot below, so the data has
    // to arrive before the window first draws from it.
    HomeScreenService::WindowItemmall_SetData.Fill([](WindowUI* window, std::shared_ptr<SShelvesInfoData> goods) {
        if (auto* w = dynamic_cast<WindowItemmall*>(window)) w->m_Data = std::move(goods);
    });
    NoticeServices::WindowItemmallPackage_Open.Fill(
        [](std::shared_ptr<SShelvesInfoData> goods, std::function<void()> taken) {
            // The callback copies goods and taken, because it may run after this function has
            // returned. The order inside matters: Init reads m_Data, so the goods is set first,
            // and taken reports only once the window is ready. An empty taken is allowed.
            UIManager::LoadWindowUI<WindowItemmallPackage>(UIName::EUI::window_itemmallpackage,
                                                           [goods, taken](WindowItemmallPackage* w) {
                                                               w->m_Data = goods;
                                                               w->Init();
                                                               if (taken) taken();
                                                           });
        });
}
