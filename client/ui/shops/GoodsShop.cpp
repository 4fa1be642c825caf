/*
 * Holds the rules and drawing that goods shops share: whether a goods is on sale or sold out, the
 * order of the list, and how a cell and the detail panel show one goods. A screen calls
 * FindElements first, because the panel methods draw into the Refs it fills. Each new cell passes
 * through Wire, which sends its taps to OnItemSelect and lets it ask whether its goods is the one
 * in m_NowInfoData. Cells draw from their own m_Data: ShowItem or ShowCardView picks the view, and
 * ShowPrice fills in the rest.
 */
#include "client/common/Shows.h"
#include "client/ui/shops/GoodsShop.h"

#include <algorithm>
#include <map>

#include "client/common/Util.h"
#include "client/common/UtilEnums.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ETextIndex.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace GoodsShop {

// An item id of 0 counts as no item and is not looked up. A missing table also gives null, so
// callers have to test the result.
const ZyItemQueryRow* ItemOf(const ShopInfoData& goods) {
    const ItemQueryTable* items = QueryDB::Item();
    return items && goods.m_nGoods_itemid ? items->GetDataByID(static_cast<int32_t>(goods.m_nGoods_itemid)) : nullptr;
}

bool IsCardItem(const ZyItemQueryRow& item) {
    return item.m_Type == EZyItemType::eIT_CardClip || item.m_Type == EZyItemType::eIT_Card;
}

// Accepts null so that the result of ItemOf can be passed straight in. m_Value1 is read as a card
// id for the two card types alone; other items give null whatever it holds.
const ZyCardQueryRow* CardOf(const ZyItemQueryRow* item) {
    const CardQueryTable* cards = QueryDB::Card();
    return item && IsCardItem(*item) && cards && item->m_Value1 ? cards->GetDataByID(item->m_Value1) : nullptr;
}

std::string CurrencyIconOf(const ShopInfoData& goods) {
    // The first price unit alone decides the icon.
    const ECurrencyType unit = goods.m_nGoods_PriceUnit[0];
    if (unit == ECurrencyType::eCI_None) return {};
    const CurrencyQueryTable* table = QueryDB::Currency();
    const CurrencyQueryRow* row = table ? table->GetDataByID(static_cast<int32_t>(unit)) : nullptr;
    return row ? row->m_CurrencyIcon : std::string();
}

int32_t Price(const ShopInfoData& goods) {
    // The clamp comes before the cast, so a price of 3000000000 becomes 2147483647 instead of a
    // negative number.
    return static_cast<int32_t>(std::min<uint32_t>(goods.m_nPrice, static_cast<uint32_t>(INT32_MAX)));
}

bool IsOnSale(const ShopInfoData& goods, uint32_t now) {
    if (goods.m_nSell != 1) return false;
    // No window means on sale at any time. With one bound at 0 the strict test below still
    // applies: begin 0 and end 500 is on sale at 499 but not at 500, while a begin time with end 0
    // does not pass.
    if (goods.m_nSellTimeBegin == 0 && goods.m_nSellTimeEnd == 0) return true;
    return goods.m_nSellTimeBegin < now && now < goods.m_nSellTimeEnd;
}

bool IsSoldOut(const ShopInfoData& goods, const SShopSoldOutData* record) {
    if (!record || record->m_nLimitType == EShelvesLimitedType::eELT_None) return false;
    // Taken in signed 64 bits so that overselling gives a small negative number instead of
    // wrapping: a limit of 5 with 7 sold leaves -2, which counts as sold out.
    const int64_t left = static_cast<int64_t>(goods.m_nLimitedVariable) - record->m_nSoldItemCount;
    return left < 1;
}

std::vector<GoodsPtr> OrderGoods(const std::vector<GoodsPtr>& goods, uint32_t now, const SoldLookup& sold) {
    std::vector<GoodsPtr> list;
    list.reserve(goods.size());
    // Null entries are dropped before the sort, because the comparator dereferences both sides.
    for (const GoodsPtr& g : goods)
        if (g) list.push_back(g);
    std::stable_sort(list.begin(), list.end(),
                     [](const GoodsPtr& a, const GoodsPtr& b) { return a->m_nGoods_index < b->m_nGoods_index; });
    std::vector<GoodsPtr> runs[4];
    for (const GoodsPtr& g : list) {
        if (!IsOnSale(*g, now)) continue;
        // A non-zero end time is what makes a goods time-limited here.
        const bool limited = g->m_nSellTimeEnd != 0;
        // An empty lookup gives no record, and a goods without a record is never sold out.
        const bool out = IsSoldOut(*g, sold ? sold(g->m_nGoods_id) : nullptr);
        // The sum is the run's place in the result: time-limited and sold out is 0 + 1 = run 1,
        // unlimited and available is 2 + 0 = run 2. Goods arrive in index order, so each run keeps
        // that order without another sort.
        runs[(limited ? 0 : 2) + (out ? 1 : 0)].push_back(g);
    }
    std::vector<GoodsPtr> result;
    result.reserve(list.size());
    for (auto& run : runs) result.insert(result.end(), run.begin(), run.end());
    return result;
}

const SShopSoldOutData* SoldRecord(uint32_t goodsID, SShopSoldOutData& record) {
    // The result points at the caller's own record, so it is valid only while that variable lives.
    // DB::IsValid is tested before the store is asked for.
    return DB::IsValid() && DB::Itemmall() && DB::Itemmall()->GetShopItemSoldInfoFromID(goodsID, record) ? &record : nullptr;
}

std::vector<GoodsPtr> OrderStoreGoods(const std::vector<GoodsPtr>& goods, uint32_t now) {
    // OrderGoods works with pointers to records, so they need a home that outlasts each lookup. A
    // std::map does not move its elements when others are added, which keeps earlier pointers
    // valid.
    std::map<uint32_t, SShopSoldOutData> records;
    return OrderGoods(goods, now, [&records](uint32_t id) -> const SShopSoldOutData* {
        SShopSoldOutData record;
        return SoldRecord(id, record) ? &(records[id] = record) : nullptr;
    });
}

bool IsSoldOutInStore(const ShopInfoData& goods) {
    SShopSoldOutData record;
    return IsSoldOut(goods, SoldRecord(goods.m_nGoods_id, record));
}

}  // namespace GoodsShop

// --- cell -----------------------------------------------------------------------------

GoodsShopCell::GoodsShopCell(engine::GameObject* cell, ILoadAdapter* loader) : m_Item(cell), IALoader(loader) {
    m_Price = UIElement::Get<engine::UIText>(cell, "price/txt");
    m_PriceIcon = UIElement::Get<engine::Image>(cell, "price/icon");
    m_Name = UIElement::Get<engine::UIText>(cell, "txt_name");
    m_CardType = UIElement::Find(cell, "card");
    m_ItemType = UIElement::Find(cell, "item");
    m_Use = UIElement::Find(cell, "use");
    m_SoldOut = UIElement::Find(cell, "soldout");
    m_TimeLimit = UIElement::Find(cell, "timelimit");
    m_Clip = UIElement::Find(cell, "card/img_bg/clip");
    m_MainImg = UIElement::Get<engine::Image>(cell, "card/img_bg/img_card");
    m_FrameImg = UIElement::Get<engine::Image>(cell, "card/img_frame");
    m_AttrImg = UIElement::Get<engine::Image>(cell, "card/img_attr");
    m_ImgBG = UIElement::Get<engine::Image>(cell, "card/img_bg/img_bg");
    m_StarItem = UIElement::Find(cell, "card/stars/star00");
    UIElement::Show(m_StarItem, false);
    m_ItemImg = UIElement::Get<engine::Image>(cell, "item/icon");
    // The listener holds a plain this pointer, so the cell object must stay at its address for as
    // long as the button can be clicked.
    if (auto* b = cell ? cell->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener([this] { Click(); });
}

void GoodsShopCell::Click() {
    // A leftover cell has its m_Data cleared by FillCells, so a tap on it selects nothing.
    if (OnSelect && m_Data) OnSelect(m_Data);
}

void GoodsShopCell::ShowItem(const ZyItemQueryRow& item) {
    UIElement::Show(m_ItemType, true);
    UIElement::Show(m_CardType, false);
    ShopCommon::LoadIcon(IALoader, m_ItemImg.get(), item.m_Icon);
}

void GoodsShopCell::ShowCardView(const ZyItemQueryRow& item) {
    UIElement::Show(m_ItemType, false);
    UIElement::Show(m_CardType, true);
    UIElement::Show(m_Clip, item.m_Type == EZyItemType::eIT_CardClip);
}

void GoodsShopCell::ShowCard(const ZyCardQueryRow& card, const char* art) {
    ShopCommon::LoadIcon(IALoader, m_MainImg.get(), card.m_Lv1Icon + art);
    Shows::CardArt(m_MainImg.get(), &card);
    ShopCommon::LoadIcon(IALoader, m_FrameImg.get(), std::string(card.GetRareFrameImgName(ERareFromType::eRF_Type2)));
    ShopCommon::LoadIcon(IALoader, m_AttrImg.get(), Util::GetBaseAttrDataTypeIcon(card.m_MaxType));
    // Star marks are kept between draws and reused. All are turned off and hidden first, so a card
    // with fewer stars than the one drawn before shows no extra marks.
    for (auto& star : m_Stars)
        if (star) {
            star->SetIsOnWithoutNotify(false);
            UIElement::Show(star, false);
        }
    CardData record(card.ID(), 100);
    record.CaculateMaxLv();
    // The kind's slots, the player's own card's stars lit.
    const int32_t lit = ShopCommon::OwnedStars(card.ID());
    // Slots run up to MaxStar, and clones are made only when the pool is too short. With MaxStar 5
    // and 2 owned stars, slots 0 and 1 are lit and 2 to 4 are shown unlit.
    for (int32_t n = 0; n < record.MaxStar; ++n) {
        if (static_cast<size_t>(n) >= m_Stars.size()) {
            engine::GameObject* go = ShopCommon::CloneCell(m_StarItem.get());
            if (!go) break;
            m_Stars.emplace_back(go->GetComponent<engine::Toggle>());
        }
        if (engine::Toggle* star = m_Stars[static_cast<size_t>(n)].get()) {
            UIElement::Show(star, true);
            // Set without notifying, because drawing a star is not a user's toggle change.
            star->SetIsOnWithoutNotify(n < lit);
        }
    }
}

// Reads m_Data without a test, so the caller must have checked that the cell has goods.
void GoodsShopCell::ShowPrice(const ZyItemQueryRow& item, ETextIndex nameText, bool soldOut) {
    ShopCommon::SetText(m_Name.get(), engine::Format(Util::GetTextIndex(nameText), item.m_Name, m_Data->m_nGoods_Num));
    ShopCommon::SetText(m_Price.get(), engine::Format("{0}", m_Data->m_nPrice));
    const std::string icon = GoodsShop::CurrencyIconOf(*m_Data);
    if (!icon.empty()) ShopCommon::LoadIcon(IALoader, m_PriceIcon.get(), icon);
    UIElement::Show(m_Item, true);
    // IsSelected is set by Wire; a cell that was not wired simply shows no selection mark.
    UIElement::Show(m_Use, IsSelected && IsSelected(m_Data->m_nGoods_id));
    UIElement::Show(m_SoldOut, soldOut);
}

// --- the screen -----------------------------------------------------------------------

engine::GameObject* GoodsShopUI::FindElements(ECurrencyType currency) {
    // The guard keeps the listeners from being added twice, which would run each action twice per
    // tap. It also means that the currency of the first call stays bound to the where-to-get
    // button.
    if (m_Found) return nullptr;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_CurrencyText = UIElement::Get<engine::UIText>(root, "currency/txt");
    m_CurrencyIcon = UIElement::Get<engine::Image>(root, "currency/icon");
    m_GetWayButton = UIElement::Get<engine::Button>(root, "currency/btn_getway");
    m_TopItem = UIElement::Find(root, "top/item");
    m_TopCard = UIElement::Find(root, "top/card");
    m_TitleText = UIElement::Get<engine::UIText>(root, "top/name");
    m_HaveText = UIElement::Get<engine::UIText>(root, "top/have/txt");
    m_InfoText = UIElement::Get<engine::UIText>(root, "top/txt");
    // Element names count from 1 and the array from 0, so m_Attrs[0] is txt_attr1.
    for (int i = 0; i < 4; ++i) m_Attrs[i] = UIElement::Get<engine::UIText>(root, engine::Format("top/card/card_attr/txt_attr{0}", i + 1));
    m_CardImage = UIElement::Get<engine::Image>(root, "top/card/img_bg/img_card");
    m_CardBG = UIElement::Get<engine::Image>(root, "top/card/img_bg/img_bg");
    m_CardFrame = UIElement::Get<engine::Image>(root, "top/card/img_frame");
    m_ItemImage = UIElement::Get<engine::Image>(root, "top/item/img_item");
    m_ItemNumText = UIElement::Get<engine::UIText>(root, "top/item/num");
    m_OffTime = UIElement::Get<engine::UIText>(root, "top/off_time");
    m_BuyButton = UIElement::Get<engine::Button>(root, "top/btn_get");
    m_BuyText = UIElement::Get<engine::UIText>(root, "top/btn_get/txt");
    m_BuyIcon = UIElement::Get<engine::Image>(root, "top/btn_get/img");
    m_RefreshButton = UIElement::Get<engine::Button>(root, "refresh_btn");
    // The listeners capture a Ref and test it before use, so a click that arrives when the screen
    // is gone does nothing.
    engine::Ref<GoodsShopUI> self(this);
    if (engine::Button* b = m_GetWayButton.get()) b->onClick.AddListener([currency] { Util::OpenWindowGetWay(currency); });
    if (engine::Button* b = m_RefreshButton.get()) b->onClick.AddListener([self] { if (self) self->RefreshShop(); });
    if (engine::Button* b = m_BuyButton.get()) b->onClick.AddListener([self] { if (self) self->BuyItem(); });
    for (int i = 0; i < 6; ++i) {
        // Toggle names count from 0, unlike the attribute texts: toggle00 to toggle05. The index i
        // is also the sort type handed to ChangeSort.
        m_Toggles[i] = UIElement::Get<engine::Toggle>(root, engine::Format("toggles/toggle0{0}", i));
        if (engine::Toggle* t = m_Toggles[i].get())
            t->onValueChanged.AddListener([self, i](bool) { if (self) self->ChangeSort(i); });
    }
    return UIElement::Find(root, "scrollview/viewport/content/item00");
}

void GoodsShopUI::ChangeSort(int32_t k) {
    engine::Toggle* t = k >= 0 && k < 6 ? m_Toggles[k].get() : nullptr;
    // Changing category fires the event for the toggle going off as well as the one going on. The
    // isOn test drops the first, and the comparison with m_SortType avoids rebuilding the list for
    // the category already shown.
    if (!t || !t->isOn() || k == m_SortType) return;
    m_SortType = k;
    SetData(true);
}

// Compares ids rather than pointers, so the mark survives when the same goods comes back as a new
// object.
bool GoodsShopUI::IsItemSelected(uint32_t goodsID) const { return m_NowInfoData && m_NowInfoData->m_nGoods_id == goodsID; }

void GoodsShopUI::Wire(GoodsShopCell& cell) {
    engine::Ref<GoodsShopUI> self(this);
    cell.OnSelect = [self](const std::shared_ptr<ShopInfoData>& g) { if (self) self->OnItemSelect(g); };
    cell.IsSelected = [self](uint32_t id) { return self && self->IsItemSelected(id); };
}

void GoodsShopUI::ShowPanelGoods(const ShopInfoData& goods, const ZyItemQueryRow& item, ETextIndex amountText,
                                 EBackgroundFromType background) {
    const bool isCard = GoodsShop::IsCardItem(item);
    UIElement::Show(m_TopItem, !isCard);
    UIElement::Show(m_TopCard, isCard);
    if (!isCard) {
        ShopCommon::SetText(m_ItemNumText.get(), engine::Format(Util::GetTextIndex(amountText), goods.m_nGoods_Num));
        ShopCommon::LoadIcon(IALoader, m_ItemImage.get(), item.m_Icon);
        return;
    }
    CardData card(item.m_Value1, 1);
    for (int i = 0; i < 4; ++i) {
        // Array places 0 to 3 map to the attribute types with values 1 to 4; a type the card has
        // no value for shows 0.
        const auto* v = card.BaseAttr.Find(static_cast<EBaseAttrDataType>(i + 1));
        ShopCommon::SetText(m_Attrs[i].get(), engine::Format("{0}", v ? *v : 0));
    }
    if (const ZyCardQueryRow* row = GoodsShop::CardOf(&item)) {
        ShopCommon::LoadIcon(IALoader, m_CardImage.get(), row->m_Lv1Icon + "_6");
        Shows::CardArt(m_CardImage.get(), row);
        ShopCommon::LoadIcon(IALoader, m_CardBG.get(), Util::GetCardBackGround(background, &card));
        ShopCommon::LoadIcon(IALoader, m_CardFrame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Shop)));
    }
}

void GoodsShopUI::ShowPanelPrice(const ShopInfoData& goods, ETextIndex exchangeText, ETextIndex offTimeText, int64_t now) {
    ShopCommon::SetText(m_BuyText.get(), engine::Format(Util::GetTextIndex(exchangeText), goods.m_nPrice));
    const std::string icon = GoodsShop::CurrencyIconOf(goods);
    if (!icon.empty()) ShopCommon::LoadIcon(IALoader, m_BuyIcon.get(), icon);
    std::string offTime;
    // Widened to 64 bits before subtracting, so an end time already past gives a negative value
    // that the test below can reject.
    const int64_t left = int64_t{goods.m_nSellTimeEnd} - now;
    // With 93784 seconds left the text gets 1 day, 2 hours and 3 minutes. Leftover seconds are
    // dropped, so the last minute reads as all zeros. Otherwise offTime stays empty and clears the
    // text of the goods shown before.
    if (goods.m_nSellTimeEnd > 0 && left > 0)
        offTime = engine::Format(Util::GetTextIndex(offTimeText), left / 86400, (left % 86400) / 3600, (left % 3600) / 60);
    ShopCommon::SetText(m_OffTime.get(), offTime);
}
