/*
 * Shows one limited package and sells it. The opener sets m_Data and then calls Init, which draws
 * everything through SetData: texts, price, then one cell for each content entry. The price has
 * two forms, a product with a currency name or a plain amount with a currency icon, and the same
 * choice decides which gacha pool supplies the contents. Buy reads m_Data again, checks the limit
 * and the balance, and only then sends the purchase. Refresh redraws nothing, so the texts stay as
 * the last SetData wrote them.
 */
#include "client/ui/shops/WindowItemmallPackage.h"

#include <limits>

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

WindowItemmallPackageItem::WindowItemmallPackageItem(engine::GameObject* item) : m_Item(item) {
    m_Picture.Find(item, "icon", "icon/mask", "rarity", "frame");
    m_Name = UIElement::Get<engine::UIText>(item, "txt_name");
    m_Amount = UIElement::Get<engine::UIText>(item, "txt_amount");
}

// The entry is copied into m_Data because the window passes a pointer into a list that lives only
// during its own SetData.
void WindowItemmallPackageItem::SetData(ILoadAdapter* loader, const GachaInfoData* entry) {
    ZY_HOTFIX("WindowItemmallPackageItem.SetData", loader);
    if (!entry) {
        UIElement::Show(m_Item, false);
        return;
    }
    m_Data = *entry;
    UIElement::Show(m_Item, true);
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* row = items ? items->GetDataByID(static_cast<int32_t>(m_Data.m_GoodsID)) : nullptr;
    if (row) {
        if (!m_Picture.Fill(loader, *row)) return;  // a card clip or card without its card
        ShopCommon::SetText(m_Name.get(), row->m_Name);
    }
    ShopCommon::SetText(m_Amount.get(), engine::Format("{0}", m_Data.m_DropAmount));
}

void WindowItemmallPackage::GetChilds() {
    ZY_HOTFIX("WindowItemmallPackage.GetChilds");
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "window/txt_title");
    m_SaleTime = UIElement::Get<engine::UIText>(root, "window/txt_time");
    m_BuyCount = UIElement::Get<engine::UIText>(root, "window/txt_count");
    m_Scroll = UIElement::Get<engine::ScrollRect>(root, "window/list");
    m_Left = UIElement::Find(root, "window/list/btn_left");
    m_Right = UIElement::Find(root, "window/list/btn_right");
    m_Cells.SetTemplate(UIElement::Find(root, "window/list/viewport/content/item00"));
    m_BtnBuy = UIElement::Get<engine::Button>(root, "window/btn_buy");
    m_CurrencyIcon = UIElement::Get<engine::Image>(root, "window/btn_buy/icon");
    m_CurrencyName = UIElement::Get<engine::UIText>(root, "window/btn_buy/txt_currency");
    m_Price = UIElement::Get<engine::UIText>(root, "window/btn_buy/txt_price");
    // The listeners hold this Ref and test it on each call, so a tap or scroll event that comes
    // after the window is gone does nothing.
    engine::Ref<WindowItemmallPackage> self(this);
    if (engine::Button* b = m_BtnBuy.get()) b->onClick.AddListener([self] { if (self) self->Buy(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
    if (engine::ScrollRect* s = m_Scroll.get())
        s->onValueChanged.AddListener([self](engine::Vector2) { if (self) self->SetItemScrollHint(); });
}

void WindowItemmallPackage::Init() {
    ZY_HOTFIX("WindowItemmallPackage.Init");
    SetData();
}

void WindowItemmallPackage::Refresh(ERefresh, IRefreshData*) { ZY_HOTFIX("WindowItemmallPackage.Refresh"); }

void WindowItemmallPackage::SetData() {
    ZY_HOTFIX("WindowItemmallPackage.SetData");
    if (!m_Data) return;
    const SShelvesInfoData& g = *m_Data;
    ShopCommon::SetText(m_Title.get(), g.m_kGoodsName);
    // Either end of the sale period being set is enough to show the line, but the countdown itself
    // runs to the end time. It is computed once here and does not tick.
    const bool sale = g.m_nSellTimeEnd != 0 || g.m_nSellTimeBegin != 0;
    UIElement::Show(m_SaleTime, sale);
    if (sale)
        ShopCommon::SetText(m_SaleTime.get(), Util::GetTextIndex(ETextIndex::eTI_6103_ItemmallBuyTime) +
                                                  Util::TimeCountDown(g.m_nSellTimeEnd, ShopCommon::Now()));
    const bool limited = g.m_nLimitedType != EShelvesLimitedType::eELT_None;
    UIElement::Show(m_BuyCount, limited);
    // The text takes two numbers, what is left and the limit: with a limit of 5 and 2 purchases it
    // gets 3 and 5.
    if (limited)
        ShopCommon::SetText(m_BuyCount.get(),
                            engine::Format(ShopCommon::LimitText(static_cast<int32_t>(g.m_nLimitedType)),
                                           static_cast<int32_t>(g.m_nLimitedVariable) -
                                               ShopCommon::PurchasesOf(g.m_nGoods_id),
                                           g.m_nLimitedVariable));
    // A product switches the button to its currency name and price; without one, the goods' own
    // price unit supplies the icon and the amount. Exactly one of name and icon is visible.
    const std::shared_ptr<SIAPItemInfo> product = ShopCommon::ProductOf(g);
    UIElement::Show(m_CurrencyName, product != nullptr);
    UIElement::Show(m_CurrencyIcon, product == nullptr);
    if (product) {
        ShopCommon::SetText(m_CurrencyName.get(), product->m_nCurrency);
        ShopCommon::SetText(m_Price.get(), ShopCommon::PriceText(product->m_nPrice));
    } else {
        ShopCommon::LoadIcon(IALoader, m_CurrencyIcon.get(), Util::GetCurrencyIcon(g.m_nGoods_PriceUnit[0]));
        Shows::Item(m_CurrencyIcon.get(), Shows::CurrencyKey(g.m_nGoods_PriceUnit[0]));
        ShopCommon::SetText(m_Price.get(), engine::Format("{0}", g.m_nPrice));
    }
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    ItemmallDB::GachaList entries;
    // The contents must come from the same source as the price: the product's gacha ID if there is
    // a product, else the goods' type value.
    const uint32_t pool = product ? product->m_nGachaID : g.GetGoodsTypeValue();
    if (!mall || !mall->GetGachaItemTypeDataList(pool, entries) || entries.empty()) return;
    for (size_t i = 0; i < entries.size(); ++i) {
        WindowItemmallPackageItem* cell =
            m_Cells.At(i, [](engine::GameObject* go) { return std::make_unique<WindowItemmallPackageItem>(go); });
        if (cell) cell->SetData(IALoader, &entries[i]);
    }
    // Cells left from a longer list are hidden by passing no entry: after five entries, a list of
    // three hides cells 3 and 4.
    for (size_t i = entries.size(); i < m_Cells.size(); ++i) m_Cells[i]->SetData(IALoader, nullptr);
    UIElement::Show(m_Cells.Template(), false);
    // Up to three entries the list is fixed and both arrows are hidden. From the fourth on it
    // scrolls, starting at position 0, which is why only the right arrow is shown at first.
    const bool scrolls = entries.size() > 3;
    if (engine::ScrollRect* s = m_Scroll.get()) {
        s->SetHorizontalNormalizedPosition(0);
        s->SetHorizontal(scrolls);
    }
    UIElement::Show(m_Left, false);
    UIElement::Show(m_Right, scrolls);
}

// Runs on every scroll movement and passes only the left and right arrows, since this list scrolls
// horizontally; the other two hint slots stay null.
void WindowItemmallPackage::SetItemScrollHint() {
    ZY_HOTFIX("WindowItemmallPackage.SetItemScrollHint");
    engine::ScrollRect* s = m_Scroll.get();
    if (!s) return;
    Util::ScrollRectHint(s, s->normalizedPosition(), nullptr, nullptr, m_Left.get(), m_Right.get());
}

void WindowItemmallPackage::Buy() {
    ZY_HOTFIX("WindowItemmallPackage.Buy");
    if (!m_Data || !DB::IsValid()) return;
    const SShelvesInfoData& g = *m_Data;
    // The limit applies only when both its amount and its type are set. This check comes before
    // the balance, so a player who has used up the limit is told so and not sent to buy gems.
    if (g.m_nLimitedVariable != 0 && g.m_nLimitedType != EShelvesLimitedType::eELT_None &&
        ShopCommon::PurchasesOf(g.m_nGoods_id) == static_cast<int32_t>(g.m_nLimitedVariable)) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                         Util::GetTextIndex(ETextIndex::eTI_6107_BuyTimeNotEnough));
        return;
    }
    const uint32_t p = g.m_nPrice;
    const ECurrencyType c = g.m_nGoods_PriceUnit[0];
    const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
    // CheckCurrency takes a signed amount, and a price above 2147483647 would turn negative in the
    // cast. Such a price, like a missing player record, counts as not affordable.
    const bool holds = player && p <= static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) &&
                       player->CheckCurrency(c, static_cast<int32_t>(p));
    if (holds) {
        // The button is switched off before the request goes out, so a second tap while the window
        // closes cannot send another purchase.
        ShopCommon::SetInteractable(m_BtnBuy.get(), false);
        SendData::ItemmallPurchase(static_cast<int32_t>(g.m_nGoods_id), 1);
        CloseBtnClick();
        return;
    }
    if (c == ECurrencyType::eCI_PayGem || c == ECurrencyType::eCI_FreeGem) {
        // The guide gets the shortfall, not the price: a price of 300 with 120 gems held asks for
        // 180. The subtraction is done in 64 bits and capped to fit the signed parameter; without
        // player data the whole price is missing.
        const int64_t missing = static_cast<int64_t>(p) - (player ? player->Diamond() : 0);
        Util::PayGuide(EPayGuide::ePG_Gem,
                       static_cast<int32_t>(std::min<int64_t>(missing, std::numeric_limits<int32_t>::max())));
        return;
    }
    // For other currencies there is no guide, and the message names the full price, not the
    // missing part.
    MessageCenter::ShowSystemMessage(
        ESystemMessageType::eSMT_None,
        engine::Format(Util::GetTextIndex(ETextIndex::eTI_281_ItemNotEnough), ShopCommon::CurrencyName(c), p));
}
