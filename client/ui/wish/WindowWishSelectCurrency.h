#pragma once
// The currency choice of a draw priced in two currencies: both currencies with
// their prices (one draw, or ten at the discounted price); the choice 0 or 1 goes
// to the opener's handler while the opener still exists, then the window closes.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "client/ui/framework/UIManager.h"
#include "client/ui/framework/UIName.h"
#include "client/ui/framework/WindowUI.h"
#include "engine/core/Ref.h"

class SShelvesInfoData;
namespace engine {
class Button;
class Image;
class UIText;
}  // namespace engine

class WindowWishSelectCurrency : public WindowUI {
public:
    // A handler with what it is bound to: a free function, a plain object, or a
    // component of the scene, which is valid only while its object exists.
    struct Handler {
        std::function<void(const std::any&)> method;
        bool isStatic = false;
        const void* plainTarget = nullptr;
        engine::Ref<engine::Component> target;
    };
    using EventTriggerCurrency1 = Handler;
    using EventTriggerCurrency2 = Handler;

    void GetChilds() override;
    void Init() override;
    void Currency1();
    void Currency2();
    static bool IsDelegateValid(const Handler& handler);
    // Opens the choice for one draw (type 0) or ten (1) of `offer`; the chosen currency
    // goes to the screen's ServerBuyOne or ServerBuyTen while the screen exists.
    template <class Screen>
    static void OpenFor(Screen* screen, std::shared_ptr<SShelvesInfoData> offer, int32_t type);
    const std::any& CarrierObject() const { return m_Carrier; }

    std::shared_ptr<SShelvesInfoData> m_Data;
    int32_t m_Type = 0;
    EventTriggerCurrency1 m_EventTriggerCurrency1;
    EventTriggerCurrency2 m_EventTriggerCurrency2;

    engine::Ref<engine::UIText> m_Content, m_Label[2], m_Price[2];
    engine::Ref<engine::Image> m_Icon[2];
    engine::Ref<engine::Button> m_Button[2];

private:
    void Choose(int32_t choice, const Handler& handler);
    std::any m_Carrier;
};

template <class Screen>
void WindowWishSelectCurrency::OpenFor(Screen* screen, std::shared_ptr<SShelvesInfoData> offer, int32_t type) {
    engine::Ref<Screen> self(screen);
    UIManager::LoadWindowUI<WindowWishSelectCurrency>(
        UIName::EUI::window_wish_selectcurrency, [self, offer, type](WindowWishSelectCurrency* w) {
            w->m_Data = offer;
            w->m_Type = type;
            w->Init();
            Handler h;
            h.target = self.get();
            h.method = [self, type](const std::any& carrier) {
                const int32_t* choice = std::any_cast<int32_t>(&carrier);
                if (!self || !choice) return;
                if (type == 0)
                    self->ServerBuyOne(*choice);
                else
                    self->ServerBuyTen(*choice);
            };
            w->m_EventTriggerCurrency1 = h;
            w->m_EventTriggerCurrency2 = h;
        });
}
