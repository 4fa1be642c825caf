/*
 * Draws the two kinds of item mall cell and starts their purchases. Both read m_Data, which must
 * be set before SetData, and hide themselves when there are no goods, no store or the goods are
 * not being sold. Prices come from one of two sources: a game currency amount on the goods, or the
 * store product found by ShopCommon::ProductOf. A tap on the first kind opens a window for the
 * goods, while the second kind checks the balance, asks for confirmation and then requests the
 * purchase itself.
 */
#include "client/ui/shops/ItemmallCells.h"

#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/shops/WindowItemmall.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

using ShopCommon::SetText;

// Zero stands for a bound that is not set. Callers test this before InsideSell, so goods with one
// bound missing are not hidden by the window test.
bool BothSellBounds(const SShelvesInfoData& g) { return g.m_nSellTimeBegin != 0 && g.m_nSellTimeEnd != 0; }
// Both ends count as inside: with a window from 100 to 200, the times 100 and 200 pass and 201
// does not.
bool InsideSell(const SShelvesInfoData& g, int64_t now) {
    return g.m_nSellTimeBegin <= now && now <= g.m_nSellTimeEnd;
}

}  // namespace

// --- goods cell ---

ItemmallUIItemType1::ItemmallUIItemType1(engine::GameObject* item) : m_Item(item) {
    m_Image = UIElement::Get<engine::Image>(item, "img");
    m_Name = UIElement::Get<engine::UIText>(item, "txt_name");
    m_CurrencyIcon = UIElement::Get<engine::Image>(item, "price/icon");
    m_CurrencyText = UIElement::Get<engine::UIText>(item, "price/txt_currency");
    m_Price = UIElement::Get<engine::UIText>(item, "price/txt_price");
    m_OnSale = UIElement::Find(item, "discount");
    m_OnSaleCurrencyIcon = UIElement::Get<engine::Image>(item, "discount/icon");
    m_OnSaleCurrencyText = UIElement::Get<engine::UIText>(item, "discount/txt_currency");
    m_OldPrice = UIElement::Get<engine::UIText>(item, "discount/txt_old");
    // Tag names count from 1, so m_Tags[0] is tag01.
    for (int k = 0; k < 3; ++k) m_Tags[k] = UIElement::Find(item, engine::Format("tags/tag0{0}", k + 1));
    m_SoldOut = UIElement::Find(item, "sold_out");
    m_Vip = UIElement::Find(item, "vip");
    m_Limit = UIElement::Find(item, "limit");
    m_LimitTime = UIElement::Get<engine::UIText>(item, "txt_time");
    // The button sits on the cell's root object. Its listener holds a plain this pointer, so the
    // cell object must outlive the clicks.
    if (auto* b = item ? item->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener([this] { ClickItem(); });
}

// Drops the goods as well as hiding the cell, so a later SetData keeps it hidden and ClickItem
// does nothing until m_Data is set again.
void ItemmallUIItemType1::Disable() {
    ZY_HOTFIX("ItemmallUIItemType1.Disable");
    UIElement::Show(m_Item, false);
    m_Data.reset();
}

// Draws in layers, and the order matters: the regular price and the sell-window countdown are
// written first, then an active discount replaces them in the same text elements.
void ItemmallUIItemType1::SetData(ILoadAdapter* loader) {
    ZY_HOTFIX("ItemmallUIItemType1.SetData", loader);
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    if (!m_Data || !mall) {
        UIElement::Show(m_Item, false);
        return;
    }
    const SShelvesInfoData& g = *m_Data;
    const int64_t now = ShopCommon::Now();
    // ePT_NULL marks goods for every platform; other values must equal the store's PlatformID. The
    // time window hides goods only when both of its bounds are set.
    if ((g.m_nPlatform_id != EPlatform::ePT_NULL && g.m_nPlatform_id != mall->PlatformID) || g.m_nSell == 0 ||
        (BothSellBounds(g) && !InsideSell(g, now))) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    ShopCommon::LoadIcon(loader, m_Image.get(), g.m_kImage[0]);
    SetText(m_Name.get(), g.m_kGoodsName);

    // Price: game currency shows its icon, other goods their product's currency text.
    const bool currencyPriced = ShopCommon::IsCurrencyPriced(g);
    // Looked up for currency goods too, because the discount part below prefers the product's
    // price as the old price.
    const std::shared_ptr<SIAPItemInfo> product = ShopCommon::ProductOf(g);
    UIElement::Show(m_CurrencyIcon, currencyPriced);
    UIElement::Show(m_CurrencyText, !currencyPriced);
    UIElement::Show(m_OnSaleCurrencyIcon, false);
    UIElement::Show(m_OnSaleCurrencyText, !currencyPriced);
    if (currencyPriced) {
        ShopCommon::LoadCurrencyIcon(loader, m_CurrencyIcon.get(), g.m_nGoods_PriceUnit[0]);
        ShopCommon::LoadCurrencyIcon(loader, m_OnSaleCurrencyIcon.get(), g.m_nGoods_PriceUnit[0]);
        SetText(m_Price.get(), engine::Format("{0}", g.m_nPrice));
    } else if (product) {
        // The currency text goes to both the normal and the discount element, so the discount part
        // has only numbers left to fill in.
        SetText(m_CurrencyText.get(), product->m_nCurrency);
        SetText(m_OnSaleCurrencyText.get(), product->m_nCurrency);
        SetText(m_Price.get(), ShopCommon::PriceText(product->m_nPrice));
    }

    // Limit-time text: only inside the sell window.
    if (g.m_nSellTimeBegin == 0 && g.m_nSellTimeEnd == 0) {
        // Without any sell window there is nothing to count down to, and a text left by goods
        // drawn here earlier must go.
        UIElement::Show(m_LimitTime, false);
    } else if (g.m_nSellTimeBegin <= now && (now < g.m_nSellTimeEnd || g.m_nSellTimeEnd == 0)) {
        UIElement::Show(m_LimitTime, true);
        SetText(m_LimitTime.get(), Util::GetTextIndex(ETextIndex::eTI_6007_LimitBuy) +
                                       Util::TimeCountDown(g.m_nSellTimeEnd, now));
    }

    // Hidden first, so that a reused cell does not keep the discount mark of its former goods.
    UIElement::Show(m_OnSale, false);
    // A discount price of 0 means that there is no discount, whatever the discount times say.
    if (g.m_nOnSale_Price[0] != 0) {
        // Falls back to the goods' own price when there is no store product.
        const int64_t regular = product ? static_cast<int64_t>(product->m_nPrice) : static_cast<int64_t>(g.m_nPrice);
        // Both ends are inclusive. When both times are 0 this is false for any real time, so such
        // a discount is recognised by unbounded alone and gets no countdown.
        const bool inside = g.m_nOnSaleTimeBegin <= now && now <= g.m_nOnSaleTimeEnd;
        const bool unbounded = g.m_nOnSaleTimeBegin == 0 && g.m_nOnSaleTimeEnd == 0;
        if (inside || unbounded) {
            UIElement::Show(m_OnSale, true);
            SetText(m_OldPrice.get(), Util::StrikeThrough(engine::Format("{0}", regular)));
            // Replaces the regular price written above: with a regular price of 500 and a discount
            // price of 300, m_OldPrice shows 500 struck through and m_Price shows 300.
            SetText(m_Price.get(), engine::Format("{0}", g.m_nOnSale_Price[0]));
            if (inside) {
                // The end of the discount takes the place of a sell-window countdown, as both
                // share m_LimitTime.
                UIElement::Show(m_LimitTime, true);
                SetText(m_LimitTime.get(), Util::GetTextIndex(ETextIndex::eTI_6002_ItemallLimitSell) +
                                               Util::TimeCountDown(g.m_nOnSaleTimeEnd, now));
            } else {
                // A discount without time bounds has no end to show, and this also removes a
                // sell-window countdown written above.
                UIElement::Show(m_LimitTime, false);
            }
        }
    }
    // At most one tag shows: type 2 shows m_Tags[1], and a value outside 1 to 3 shows none.
    for (int k = 0; k < 3; ++k) UIElement::Show(m_Tags[k], static_cast<int32_t>(g.m_nTipTextType) == k + 1);
    UIElement::Show(m_Limit, g.m_nLimitedVariable != 0);
    UIElement::Show(m_Vip, g.m_nVIP != 0);
    const int32_t purchases = mall->GetPurchaseTimes(g.m_nGoods_id);
    // A count of -1 is treated as no count and a limit of 0 as no limit; neither is sold out. With
    // a limit of 3, two purchases leave the goods open and the third marks them sold out.
    UIElement::Show(m_SoldOut, purchases != -1 && g.m_nLimitedVariable != 0 &&
                                   purchases >= static_cast<int32_t>(g.m_nLimitedVariable));
}

void ItemmallUIItemType1::ClickItem() {
    ZY_HOTFIX("ItemmallUIItemType1.ClickItem");
    if (!m_Data) return;
    // The callback takes its own shared pointer, since this cell may be disabled or given other
    // goods before the window has loaded.
    std::shared_ptr<SShelvesInfoData> goods = m_Data;
    UIManager::LoadWindowUI<WindowItemmall>(UIName::EUI::window_itemmall, [goods](WindowItemmall* w) {
        // The goods are handed over before Init, so that they are in place when the window sets
        // itself up.
        w->m_Data = goods;
        w->Init();
    });
}

// --- gift-pack cell ---

ItemmallItemType2::ItemmallItemType2(engine::GameObject* item) : m_Item(item) {
    m_Image = UIElement::Get<engine::Image>(item, "img");
    m_BtnBuy = UIElement::Find(item, "btn_buy");
    m_BuyIcon = UIElement::Get<engine::Image>(item, "btn_buy/icon");
    m_BuyUnit = UIElement::Get<engine::UIText>(item, "btn_buy/txt_unit");
    m_BuyPrice = UIElement::Get<engine::UIText>(item, "btn_buy/txt_price");
    m_BtnContinue = UIElement::Find(item, "btn_continue");
    m_ContinueIcon = UIElement::Get<engine::Image>(item, "btn_continue/icon");
    m_ContinueUnit = UIElement::Get<engine::UIText>(item, "btn_continue/txt_unit");
    m_ContinuePrice = UIElement::Get<engine::UIText>(item, "btn_continue/txt_price");
    m_CannotBuy = UIElement::Find(item, "cannot_buy");
    m_Count = UIElement::Find(item, "count");
    m_CountText = UIElement::Get<engine::UIText>(item, "count/txt");
    m_Period = UIElement::Find(item, "period");
    m_PeriodText = UIElement::Get<engine::UIText>(item, "period/txt");
    m_Days = UIElement::Get<engine::UIText>(item, "txt_days");
    // Both buttons lead to the same check; continuing a subscription is requested exactly like a
    // first purchase.
    for (const char* path : {"btn_buy", "btn_continue"})
        if (auto* b = UIElement::Get<engine::Button>(item, path)) b->onClick.AddListener([this] { BuyItemCheck(); });
}

void ItemmallItemType2::Disable() {
    ZY_HOTFIX("ItemmallItemType2.Disable");
    UIElement::Show(m_Item, false);
    m_Data.reset();
}

// Chooses the button first and fills in its price afterwards, because the price part looks at
// which button is showing.
void ItemmallItemType2::SetData(ILoadAdapter* loader) {
    ZY_HOTFIX("ItemmallItemType2.SetData", loader);
    ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    const int64_t now = ShopCommon::Now();
    if (!m_Data || !mall || m_Data->m_nSell == 0 || (BothSellBounds(*m_Data) && !InsideSell(*m_Data, now))) {
        UIElement::Show(m_Item, false);
        return;
    }
    const SShelvesInfoData& g = *m_Data;
    UIElement::Show(m_Item, true);
    ShopCommon::LoadIcon(loader, m_Image.get(), g.m_kImage[0]);
    const int32_t purchases = mall->GetPurchaseTimes(g.m_nGoods_id);
    const int32_t resetTime = mall->GetPurchaseResetTime(g.m_nGoods_id);
    const int32_t expiry = mall->GetSubscriptionExpireTime(static_cast<int32_t>(g.m_nGoods_id));
    // An expiry of -1 means no subscription. The second of expiry itself still counts as
    // subscribed.
    const bool subscribed = expiry != -1 && expiry >= now;
    UIElement::Show(m_Days, subscribed);
    // Started days count in full: 90000 seconds left give 90000 / 86400 + 1 = 2, and the final
    // second still shows 1, never 0.
    if (subscribed)
        SetText(m_Days.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_6006_LastDay), (expiry - now) / 86400 + 1));

    bool showContinue = false;
    // With no purchase count or no reset time there is nothing to hold against the player, so the
    // plain buy button shows.
    if (purchases == -1 || resetTime == -1) {
        UIElement::Show(m_BtnBuy, true);
        UIElement::Show(m_CannotBuy, false);
    } else {
        // A limit of 0 never counts as used up.
        const bool boughtUp = g.m_nLimitedVariable != 0 && purchases >= static_cast<int32_t>(g.m_nLimitedVariable);
        UIElement::Show(m_CannotBuy, boughtUp);
        if (!boughtUp) {
            // With now at 200, a reset time of 100 has passed and gives the buy button. A reset
            // time of 300 gives the continue button to a subscriber and the buy button to others.
            if (resetTime < now) UIElement::Show(m_BtnBuy, true);
            else if (subscribed) showContinue = true;
            else UIElement::Show(m_BtnBuy, true);
            if (showContinue) UIElement::Show(m_BtnBuy, false);
        }
    }
    UIElement::Show(m_BtnContinue, showContinue);

    const bool currencyPriced = ShopCommon::IsCurrencyPriced(g);
    const std::shared_ptr<SIAPItemInfo> product = ShopCommon::ProductOf(g);
    if (showContinue) {
        if (currencyPriced) {
            const CurrencyQueryTable* currencies = QueryDB::Currency();
            // The icon, the amount and the hidden unit text are set together, and only when the
            // currency table has a row for the price unit.
            if (const CurrencyQueryRow* row =
                    currencies ? currencies->GetDataByID(static_cast<int32_t>(g.m_nGoods_PriceUnit[0])) : nullptr) {
                UIElement::Show(m_ContinueIcon, true);
                ShopCommon::LoadIcon(loader, m_ContinueIcon.get(), row->m_CurrencyIcon);
                Shows::Item(m_ContinueIcon.get(), Shows::CurrencyKey(row->ID()));
                UIElement::Show(m_ContinueUnit, false);
                SetText(m_ContinuePrice.get(), engine::Format("{0}", g.m_nPrice));
            }
        } else if (product) {
            SetText(m_ContinuePrice.get(), ShopCommon::PriceText(product->m_nPrice));
            SetText(m_ContinueUnit.get(), product->m_nCurrency);
            UIElement::Show(m_ContinueIcon, false);
            UIElement::Show(m_ContinueUnit, true);
        }
    }
    // Reads the button's active flag rather than a local variable, so this block must stay after
    // the choice above.
    if (m_BtnBuy && m_BtnBuy->activeSelf()) {
        if (currencyPriced) {
            UIElement::Show(m_BuyUnit, false);
            UIElement::Show(m_BuyIcon, true);
            ShopCommon::LoadCurrencyIcon(loader, m_BuyIcon.get(), g.m_nGoods_PriceUnit[0]);
            SetText(m_BuyPrice.get(), engine::Format("{0}", g.m_nPrice));
        } else if (!product) {
            // Goods sold for money cannot be priced without their product, so the whole cell is
            // hidden again and the type value logged. Returning here also skips the count and
            // period parts.
            UIElement::Show(m_Item, false);
            engine::Debug::LogError(engine::Format("Goods_Type_Value{0} No Data", g.GetGoodsTypeValue()));
            return;
        } else {
            SetText(m_BuyUnit.get(), product->m_nCurrency);
            UIElement::Show(m_BuyIcon, false);
            UIElement::Show(m_BuyUnit, true);
            SetText(m_BuyPrice.get(), ShopCommon::PriceText(product->m_nPrice));
        }
    }
    UIElement::Show(m_Count, g.m_nLimitedType != EShelvesLimitedType::eELT_None);
    // The first number is what remains and the second the limit: a limit of 5 with 2 purchases
    // gives 3 and 5. The limit is cast to a signed type before the subtraction.
    if (g.m_nLimitedType != EShelvesLimitedType::eELT_None)
        SetText(m_CountText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_6102_ItemmallAllBuyTime),
                                                  static_cast<int32_t>(g.m_nLimitedVariable) -
                                                      ShopCommon::PurchasesOf(g.m_nGoods_id),
                                                  g.m_nLimitedVariable));
    UIElement::Show(m_Period, g.m_nSellTimeEnd != 0);
    if (g.m_nSellTimeEnd != 0) {
        const engine::DateTime b = Util::ConvertUnixTimeStamp(g.m_nSellTimeBegin);
        const engine::DateTime e = Util::ConvertUnixTimeStamp(g.m_nSellTimeEnd);
        // The text receives the begin date as arguments 0 to 2 and the end date as 3 to 5, each in
        // the order year, month, day.
        const engine::FormatArg args[] = {b.year, b.month, b.day, e.year, e.month, e.day};
        SetText(m_PeriodText.get(), engine::FormatArgs(Util::GetTextIndex(ETextIndex::eTI_6011_Day), args));
    }
}

// Works in stages, each of which can end the purchase: the balance check for game currency, the
// confirmation box, the purchase limit check and finally the request. Nothing is sent before the
// player confirms.
void ItemmallItemType2::BuyItemCheck() {
    ZY_HOTFIX("ItemmallItemType2.BuyItemCheck");
    if (!m_Data || !DB::IsValid()) return;
    const SShelvesInfoData& g = *m_Data;
    std::string priceText;
    if (ShopCommon::IsCurrencyPriced(g)) {
        const ECurrencyType c = g.m_nGoods_PriceUnit[0];
        const int64_t p = g.m_nPrice;
        const CharData* player = DB::Char() ? DB::Char()->GetCharData() : nullptr;
        // The range test comes before the cast, so a price too large for an int counts as not
        // affordable instead of turning into a negative amount.
        const bool holds = player && p <= INT32_MAX && player->CheckCurrency(c, static_cast<int32_t>(p));
        // Both gem kinds lead to the same guide, while gold has its own below. Other currencies go
        // on to the confirmation whatever the balance.
        if ((c == ECurrencyType::eCI_PayGem || c == ECurrencyType::eCI_FreeGem) && !holds) {
            // The guide is told how many gems are lacking: a price of 500 with a Diamond() of 320
            // gives 180. Without player data the whole price counts as lacking, and the cast is
            // capped at INT32_MAX.
            const int64_t missing = p - (player ? player->Diamond() : 0);
            Util::PayGuide(EPayGuide::ePG_Gem, static_cast<int32_t>(std::min<int64_t>(missing, INT32_MAX)));
            return;
        }
        if (c == ECurrencyType::eCI_Gold && !holds) {
            Util::PayGuide(EPayGuide::ePG_Gold, 0);
            return;
        }
        priceText = engine::Format("{0}", g.m_nPrice) + ShopCommon::CurrencyName(c);
    } else {
        // Cash goods: the request alone; the store's payment and the server decide.
        const std::shared_ptr<SIAPItemInfo> product = ShopCommon::ProductOf(g);
        // Without a product there is no price to confirm, so the tap ends here with no message.
        if (!product) return;
        priceText = ShopCommon::PriceText(product->m_nPrice) + product->m_nCurrency;
    }
    // The boxes answer later, when m_Data may be empty or hold other goods. The shared copy keeps
    // the purchase on the goods the player tapped.
    std::shared_ptr<SShelvesInfoData> goods = m_Data;
    Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                          engine::Format(Util::GetTextIndex(ETextIndex::eTI_6023_SureToBuy), priceText),
                          MessageBoxAction([goods](const std::any&) {
                              // The limit check runs inside the confirmation's callback and
                              // receives the request as a callback of its own, so the two steps
                              // come one after the other. Both use an amount of 1.
                              Util::CheckShelveReachMaxNum(goods.get(), 1, MessageBoxAction([goods](const std::any&) {
                                  SendData::ItemmallPurchase(static_cast<int32_t>(goods->m_nGoods_id), 1);
                              }));
                          }));
}

// The last stages of BuyItemCheck alone: the limit check and the request, with neither balance
// check nor confirmation box. A caller that needs those must use BuyItemCheck.
void ItemmallItemType2::BuyItem() {
    ZY_HOTFIX("ItemmallItemType2.BuyItem");
    if (!m_Data) return;
    std::shared_ptr<SShelvesInfoData> goods = m_Data;
    Util::CheckShelveReachMaxNum(goods.get(), 1, MessageBoxAction([goods](const std::any&) {
        SendData::ItemmallPurchase(static_cast<int32_t>(goods->m_nGoods_id), 1);
    }));
}
