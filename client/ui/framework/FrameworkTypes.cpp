/*
 * Makes the screen framework's classes known by name and lets the loader, the network, the SDK and
 * the stores reach the screens through function slots. A slot's handler looks up the manager or a
 * screen only when it is called, so no screen has to exist while the slots are being filled.
 * Several slots take plain integers that are cast to the screen enums here, so callers have to
 * pass the enums' own numbers.
 */
#include "client/ui/framework/FrameworkTypes.h"

#include "client/assets/LoaderServices.h"
#include "client/boot/GlobalGameState.h"
#include "client/net/NetServices.h"
#include "client/net/sdk/QmSDKCallBackServices.h"
#include "client/store/core/StoreScreens.h"
#include "client/ui/framework/HintUI.h"
#include "client/ui/framework/MainMenu.h"
#include "client/ui/framework/home/BannerLoop.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/WindowCheck.h"
#include "client/ui/framework/WindowCheckItem.h"
#include "client/ui/framework/WindowCheckWithToggle.h"
#include "client/ui/framework/WindowLvUp.h"
#include "client/ui/framework/WindowRoll.h"
#include "client/ui/framework/WindowScreenHint.h"
#include "client/ui/widgets/WidgetTypes.h"
#include "engine/anim/AnimTypes.h"
#include "engine/assets/Texture.h"
#include "engine/effects/EffectTypes.h"
#include "engine/input/InputManager.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/template/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITypes.h"

namespace {

// The strings are the names that data uses, so renaming a class must leave its string unchanged.
void RegisterTypes() {
    using R = engine::TypeRegistry;
    R::Register<UIManager>("UIManager");
    R::Register<MainMenu>("MainMenu");
    ZyUI::RegisterBannerTypes();
    R::Register<GlobalGameState>("GlobalGameState");
    R::Register<WindowUI>("WindowUI");
    R::Register<WindowCheck>("WindowCheck").Base("WindowUI");
    R::Register<WindowCheckWithToggle>("WindowCheckWithToggle").Base("WindowUI");
    R::Register<WindowCheckItem>("WindowCheckItem").Base("WindowUI");
    R::Register<WindowScreenHint>("WindowScreenHint").Base("WindowUI");
    R::Register<WindowLvUp>("WindowLvUp").Base("WindowUI");
    R::Register<WindowRoll>("WindowRoll");
    // HintUI reads these fields with null checks and never assigns them in its own code, so its
    // texts, button and tweens depend on this list; a dropped entry would leave that part of the
    // dialog unused.
    R::Register<HintUI>("HintUI")
        .Field("m_TxtTitle", &HintUI::m_TxtTitle)
        .Field("m_TxtContent", &HintUI::m_TxtContent)
        .Field("m_BtnAdmit", &HintUI::m_BtnAdmit)
        .Field("m_OpenTweener", &HintUI::m_OpenTweener)
        .Field("m_CloseTweener", &HintUI::m_CloseTweener)
        .Method("CloseWindow", &HintUI::CloseWindow);
}

// The caller passes a bare component, so its type is tested here: null or anything but an Image
// returns false and changes nothing. The sprite goes in before the resize, because the native size
// is that of the sprite.
bool ShowSprite(engine::Component* image, const std::shared_ptr<engine::Sprite>& sprite, bool nativeSize) {
    auto* img = dynamic_cast<engine::Image*>(image);
    if (!img) return false;
    img->SetSprite(sprite);
    if (nativeSize) img->SetNativeSize();
    return true;
}

}  // namespace

void RegisterFrameworkTypes() {
    static bool registered = false;
    if (!registered) {
        // Set before the calls, so a nested call would not register the types twice. The slots
        // further down lie outside this guard and get the same handlers on each call.
        registered = true;
        engine::RegisterUITypes();
        engine::RegisterTweenTypes();
        engine::RegisterAnimTypes();
        engine::RegisterEffectTypes();
        engine::RegisterPhysicsTypes();
        engine::RegisterNavTypes();
        engine::RegisterInputTypes();
        RegisterTypes();
        RegisterWidgetTypes();
    }
    UINameService::GetUIName = [](int32_t eui) { return std::string(UIName::GetUIName(eui)); };
    ImageService::SetSprite = &ShowSprite;
    HintUIService::ShowWithErrorLog.Fill(
        [](const std::string& title, const std::string& text) { HintUI::ShowWithErrorLog(title, text); });
    QmSDKCallBackServices::UIManager_GetUI.Fill([](std::string_view name) { return UIManager::GetUI(name) != nullptr; });
    QmSDKCallBackServices::UIManager_LoadUI.Fill([](std::string_view name) { UIManager::LoadUI<ZyUI::UI>(name, true); });
    QmSDKCallBackServices::MessageCenter_ShowSystemMessage.Fill([](int kind, const std::string& text) {
        MessageCenter::ShowSystemMessage(static_cast<ESystemMessageType>(kind), text);
    });
    StoreScreens::OnRefresh.Fill([](int32_t code) { UIManager::OnRefresh(static_cast<ERefresh>(code), nullptr); });
    StoreScreens::HasManager.Fill([] { return static_cast<bool>(UIManager::main); });
    // Only a level-up message carries the id, in a packet marked as an unlock; for other kinds
    // unlockID is dropped and the message goes out without data.
    StoreScreens::AddMessage.Fill([](int32_t type, int32_t unlockID) {
        const auto kind = static_cast<EMessageType>(type);
        if (kind != EMessageType::eMT_LevelUp) {
            MessageCenter::AddMessage(kind, nullptr);
            return;
        }
        LevelUpMessagePacket packet;
        packet.Type = ELevelUpMessageType::eLUMT_UnlockHit;
        packet.UnlockID = unlockID;
        MessageCenter::AddMessage(kind, packet);
    });
    StoreScreens::ShowSystemMessage.Fill([](int32_t kind, const std::string& text) {
        MessageCenter::ShowSystemMessage(static_cast<ESystemMessageType>(kind), text);
    });
    // The player bar the stores refresh (a flow's new record, the recovering keys) is the home screen's.
    StoreScreens::SetPlayerListData.Fill([] {
        if (MainMenu* home = UIManager::GetUI<MainMenu>(UIName::EUI::ui_menu)) home->SetPlayerListData();
    });
    // Reaches ui_date alone, and does nothing while that screen is absent, whereas OnRefresh above
    // hands the code to the screen manager. The data pointer is null, so the screen's Refresh has
    // to work from the code alone.
    StoreScreens::RefreshDateUI.Fill([](int32_t code) {
        if (ZyUI::UI* date = UIManager::GetUI(UIName::GetUIName(UIName::EUI::ui_date)))
            date->Refresh(static_cast<ERefresh>(code), nullptr);
    });
}
