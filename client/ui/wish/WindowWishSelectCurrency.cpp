/*
 * Fills a two-button window with the label, icon and price of each currency of an offer, and
 * reports which button was tapped. OpenFor sets m_Data and m_Type before it calls Init, and
 * installs the handlers afterwards. A tap runs Currency1 or Currency2, and both go through Choose,
 * which calls the matching handler and then closes the window.
 */
#include "client/ui/wish/WindowWishSelectCurrency.h"

#include "client/common/Util.h"
#include "client/store/items/ItemmallData.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/wish/WishRules.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

void WindowWishSelectCurrency::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Content = UIElement::Get<engine::UIText>(root, "window/txt_content");
    for (int i = 0; i < 2; ++i) {
        const std::string b = engine::Format("window/btn_currency{0}", i + 1);
        m_Button[i] = UIElement::Get<engine::Button>(root, b);
        m_Label[i] = UIElement::Get<engine::UIText>(root, b + "/text");
        m_Icon[i] = UIElement::Get<engine::Image>(root, b + "/icon");
        m_Price[i] = UIElement::Get<engine::UIText>(root, b + "/txt_price");
    }
    engine::Ref<WindowWishSelectCurrency> self(this);
    if (engine::Button* b = m_Button[0].get()) b->onClick.AddListener([self] { if (self) self->Currency1(); });
    if (engine::Button* b = m_Button[1].get()) b->onClick.AddListener([self] { if (self) self->Currency2(); });
}

void WindowWishSelectCurrency::Init() {
    ZY_HOTFIX("WindowWishSelectCurrency.Init", m_Type);
    if (!m_Data) return;
    const SShelvesInfoData& d = *m_Data;
    const CurrencyQueryTable* currencies = QueryDB::Currency();
    // Both slots of m_nGoods_PriceUnit are read here without a size check, so the offer must carry
    // at least two price units.
    for (int i = 0; i < 2; ++i) {
        const CurrencyQueryRow* row =
            currencies ? currencies->GetDataByID(static_cast<int32_t>(d.m_nGoods_PriceUnit[static_cast<size_t>(i)])) : nullptr;
        ShopCommon::SetText(m_Label[i].get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_4041_Buy),
                                                             ShopCommon::CurrencyName(d.m_nGoods_PriceUnit[static_cast<size_t>(i)])));
        if (row) ShopCommon::LoadIcon(IALoader, m_Icon[i].get(), row->m_CurrencyIcon);
        // Type 0 shows the one-draw price; every other value shows the ten-draw price, and the
        // title below splits the same way.
        const int32_t price = m_Type == 0 ? WishRules::OneDrawPrice(d, i) : WishRules::TenDrawPrice(d, i);
        ShopCommon::SetText(m_Price[i].get(), engine::Format("{0}", price));
    }
    ShopCommon::SetText(m_Content.get(),
                        engine::Format(Util::GetTextIndex(m_Type == 0 ? ETextIndex::eTI_4042_BuyOne : ETextIndex::eTI_4043_BuyTen),
                                       d.m_kGoodsName));
}

void WindowWishSelectCurrency::Currency1() { Choose(0, m_EventTriggerCurrency1); }
void WindowWishSelectCurrency::Currency2() { Choose(1, m_EventTriggerCurrency2); }

void WindowWishSelectCurrency::Choose(int32_t choice, const Handler& handler) {
    ZY_HOTFIX("WindowWishSelectCurrency.Choose", choice);
    // The std::any holds exactly an int32_t, and a handler must cast to that type; the one from
    // OpenFor ignores anything else.
    m_Carrier = choice;
    if (IsDelegateValid(handler)) handler.method(m_Carrier);
    // CarrierObject() has a value only while the handler runs. The window closes even when the
    // handler was not valid.
    m_Carrier.reset();
    UIManager::OnDestroyWindowUI(gameObject());
}

// A static or plain-object handler passes on its flag alone. Otherwise the target component must
// still exist and have a game object, so a handler with only a method set is rejected.
bool WindowWishSelectCurrency::IsDelegateValid(const Handler& handler) {
    if (!handler.method) return false;
    if (handler.isStatic) return true;
    if (handler.plainTarget) return true;
    const engine::Component* target = handler.target.get();
    return target && target->gameObject();
}
