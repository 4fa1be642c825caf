/*
 * Sells extra plays of one collection stage, either for the stage's collection item or for gems.
 * The opener sets m_MainMapQueryRow and then calls Init; SetData reads the stores afresh and
 * writes the texts, and the two buy methods read them again at the click, so a purchase goes by
 * the current holdings and not by what was drawn. The buy methods only send a request or open the
 * pay guide. They change no store themselves, and the new numbers appear when Refresh receives
 * eER_Menu_Map.
 */
#include "client/ui/stage/WindowCollectionItem.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ItemmallData.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Selectable.h"

namespace {
int32_t Held(int32_t itemID) {
    if (!DB::IsValid() || !DB::Item()) return 0;
    auto item = DB::Item()->GetItem(itemID);
    return item ? item->Amount : 0;
}
int32_t BuyTimesMax() {
    int32_t n = 0;
    // A missing table or parameter gives 0, whatever the failed lookup left in n.
    if (const ParameterQueryTable* p = QueryDB::Param(); !p || !p->GetIntValue(EParamIndex::e127_CollectionItemBuyTimesMax, n))
        n = 0;
    return n;
}
// The first goods of the extra-plays shelf; null when the group is missing or empty.
ItemmallDB::GoodsPtr PriceEntry() {
    ItemmallDB::GoodsList goods;
    if (!DB::IsValid() || !DB::Itemmall() ||
        !DB::Itemmall()->GetShelvesItems(EShelvesGoodsClass::eSHC_Pay,
                                         static_cast<uint32_t>(EItemmallBuyType::eIB_ActivityTimes), goods) ||
        goods.empty())
        return nullptr;
    return goods.front();
}
int32_t Gems() {
    const CharData* c = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    return c ? c->Diamond() : 0;
}
bool CanPay(ECurrencyType unit, int64_t cost) {
    const CharData* c = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    // A cost beyond any balance is never affordable.
    return c && cost <= INT32_MAX && c->CheckCurrency(unit, static_cast<int32_t>(cost));
}
// Gems still lacking for a cost: 300 with 120 held gives 180, and 100 with 120 held gives 0. The
// subtraction is done in 64 bits and clamped, so a huge cost cannot wrap when narrowed.
int32_t Missing(int64_t cost) {
    const int64_t m = cost - Gems();
    return static_cast<int32_t>(std::clamp<int64_t>(m, 0, INT32_MAX));
}
}  // namespace

void WindowCollectionItem::GetChilds() {
    ZY_HOTFIX("WindowCollectionItem.GetChilds");
    engine::GameObject* root = gameObject();
    m_ItemText = UIElement::Get<engine::UIText>(root, "window/content/item");
    m_TimesText = UIElement::Get<engine::UIText>(root, "window/content/times");
    m_BuyOneButton = UIElement::Get<engine::Button>(root, "window/buttons/button_buyone");
    m_BuyOneCostText = UIElement::Get<engine::UIText>(root, "window/buttons/button_buyone/cost");
    m_BuyMultipleButton = UIElement::Get<engine::Button>(root, "window/buttons/button_buymultiple");
    m_BuyMultipleText = UIElement::Get<engine::UIText>(root, "window/buttons/button_buymultiple/text");
    m_BuyMultipleCostText = UIElement::Get<engine::UIText>(root, "window/buttons/button_buymultiple/cost");
    // The listeners hold a reference that they test before use, so a click that arrives after the
    // window is gone does nothing.
    engine::Ref<WindowCollectionItem> self(this);
    if (engine::Button* b = m_BuyOneButton.get()) b->onClick.AddListener([self] { if (self) self->BuyOne(); });
    if (engine::Button* b = m_BuyMultipleButton.get()) b->onClick.AddListener([self] { if (self) self->BuyMultiple(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close"))
        b->onClick.AddListener([self] { if (self) self->CloseBtnClick(); });
}

void WindowCollectionItem::Init() {
    ZY_HOTFIX("WindowCollectionItem.Init");
    SetData();
}

void WindowCollectionItem::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("WindowCollectionItem.Refresh", code);
    if (code == ERefresh::eER_Menu_Map) SetData();
}

// Writes the two header lines first and the button texts after them. The count on the
// several-times button follows the same rule as BuyMultiple; change both together or the label and
// the request will differ.
void WindowCollectionItem::SetData() {
    ZY_HOTFIX("WindowCollectionItem.SetData");
    const ZyMainMapQueryRow* stage = m_MainMapQueryRow;
    if (!stage) return;
    const int32_t held = Held(stage->m_CollectionItemID);
    const int32_t n = BuyTimesMax();
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* item = items ? items->GetDataByID(stage->m_CollectionItemID) : nullptr;
    // Without a row for the collection item there is no name to show, so the line tells the gem
    // balance instead.
    if (item)
        ShopCommon::SetText(m_ItemText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_2182_ItemExchangeTimes),
                                                             item->m_Name, held, item->m_Name));
    else
        ShopCommon::SetText(m_ItemText.get(),
                            engine::Format(Util::GetTextIndex(ETextIndex::eTI_2186_DiamondBuyTimes), Gems()));
    const StageDB* s = DB::IsValid() ? DB::Stage() : nullptr;
    const StageCompleteData* done = s ? s->GetCompleteStageData(stage->ID()) : nullptr;
    // A stage with no completion record has no play count of its own yet, so the full limit from
    // the table is shown.
    ShopCommon::SetText(m_TimesText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_2183_StagePlayTimes),
                                                          done ? done->DailyPlayTimes() : stage->m_TimeLimit));
    ItemmallDB::GoodsPtr price = PriceEntry();
    // With no goods on the shelf the header lines are already up to date, but the button texts
    // stay as they were.
    if (!price) return;
    const std::string multiple = Util::GetTextIndex(ETextIndex::eTI_2187_BuyTimes);
    if (held > 0 && item) {
        // Never offers more than the player can pay for: a maximum of 10 with 3 items held gives
        // 3, and with 25 held gives 10.
        const int32_t times = std::min(n, held);
        ShopCommon::SetText(m_BuyOneCostText.get(),
                            engine::Format(Util::GetTextIndex(ETextIndex::eTI_2184_UseItems), 1, item->m_Name));
        ShopCommon::SetText(m_BuyMultipleText.get(), engine::Format(multiple, times));
        ShopCommon::SetText(m_BuyMultipleCostText.get(),
                            engine::Format(Util::GetTextIndex(ETextIndex::eTI_2184_UseItems), times, item->m_Name));
        return;
    }
    const std::string gems = Util::GetTextIndex(ETextIndex::eTI_2185_UseDiamonds);
    ShopCommon::SetText(m_BuyOneCostText.get(), engine::Format(gems, price->m_nPrice));
    ShopCommon::SetText(m_BuyMultipleText.get(), engine::Format(multiple, n));
    // Multiplied in 64 bits so that a large price times the count does not overflow.
    ShopCommon::SetText(m_BuyMultipleCostText.get(), engine::Format(gems, int64_t{n} * int64_t{price->m_nPrice}));
}

void WindowCollectionItem::BuyOne() {
    ZY_HOTFIX("WindowCollectionItem.BuyOne");
    const ZyMainMapQueryRow* stage = m_MainMapQueryRow;
    ItemmallDB::GoodsPtr price = PriceEntry();
    // The price entry is required even when the item pays, which matches SetData: without it no
    // cost is drawn.
    if (!stage || !price) return;
    // One held item is enough to take the exchange path, and gems are not looked at then.
    if (Held(stage->m_CollectionItemID) >= 1) {
        SendData::ExchangeAdditionalTimes(stage->ID(), 1);
        return;
    }
    const int64_t cost = price->m_nPrice;
    if (CanPay(price->m_nGoods_PriceUnit[0], cost))
        SendData::BuyAdditionalTimes(stage->ID(), 1);
    else
        Util::PayGuide(EPayGuide::ePG_Gem, Missing(cost));
}

// Spends either items or gems in one request and never mixes them. With a maximum of 10 and 3
// items held it exchanges 3; with none held it buys 10 for ten times the price, or opens the pay
// guide with the shortfall.
void WindowCollectionItem::BuyMultiple() {
    ZY_HOTFIX("WindowCollectionItem.BuyMultiple");
    const ZyMainMapQueryRow* stage = m_MainMapQueryRow;
    ItemmallDB::GoodsPtr price = PriceEntry();
    if (!stage || !price) return;
    const int32_t n = BuyTimesMax();
    const int32_t held = Held(stage->m_CollectionItemID);
    if (held >= 1) {
        SendData::ExchangeAdditionalTimes(stage->ID(), std::min(n, held));
        return;
    }
    const int64_t cost = int64_t{n} * int64_t{price->m_nPrice};
    if (CanPay(price->m_nGoods_PriceUnit[0], cost))
        SendData::BuyAdditionalTimes(stage->ID(), n);
    else
        Util::PayGuide(EPayGuide::ePG_Gem, Missing(cost));
}
