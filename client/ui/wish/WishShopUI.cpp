/*
 * Runs the exchange shop: fills a grid of goods, shows the selected card in a detail panel and
 * sends the purchase. The selection is a pair, m_NowSelectCard and m_NowInfoData, which the cells,
 * the panel and the buy button read. SetData rebuilds the grid for the current tab and reuses its
 * cells; a click on a cell sets the pair and comes back through SetSelectCard, which redraws the
 * panel and then the grid. Currency updates arrive through Refresh and run SetData again.
 * GetChilds must have run before the widgets are used, so Init and SetData both call it.
 */
#include "client/common/Shows.h"
#include "client/ui/wish/WishShopUI.h"

#include <string>

#include "client/audio/AudioMgr.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/wish/WishRules.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

using CT = ECurrencyType;

// Entry 0 of the goods' pool, or nothing (logged when the gacha is unknown).
const GachaInfoData* FirstEntry(const SShelvesInfoData& goods, std::vector<GachaInfoData>& pool, bool log) {
    pool.clear();
    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    const uint32_t gacha = goods.GetGoodsTypeValue();
    if (!mall || !mall->GetGachaItemTypeDataList(gacha, pool) || pool.empty()) {
        if (log) engine::Debug::LogError(engine::Format("m_nGoods_Type_Value:{0} not found!", gacha));
        return nullptr;
    }
    // Points into the caller's pool, so the entry is valid only while that vector lives and is not
    // refilled.
    return &pool.front();
}
const ZyItemQueryRow* ItemRow(uint32_t id) {
    const ItemQueryTable* items = QueryDB::Item();
    return items ? items->GetDataByID(static_cast<int32_t>(id)) : nullptr;
}
const ZyCardQueryRow* CardRow(int32_t id) {
    const CardQueryTable* cards = QueryDB::Card();
    return cards ? cards->GetDataByID(id) : nullptr;
}
bool IsCardItem(const ZyItemQueryRow& item) {
    return item.m_Type == EZyItemType::eIT_CardClip || item.m_Type == EZyItemType::eIT_Card;
}
std::string CurrencyIcon(CT c) {
    const CurrencyQueryTable* table = QueryDB::Currency();
    const CurrencyQueryRow* row = table ? table->GetDataByID(static_cast<int32_t>(c)) : nullptr;
    return row ? row->m_CurrencyIcon : std::string();
}
std::string CardName(const ZyCardQueryRow& card) {
    return ShopCommon::CardTitle(card);
}
// Reads as false when the card store is not there, so a card then counts as not owned.
bool Owned(const ZyCardQueryRow& card) { return DB::IsValid() && DB::Card() && DB::Card()->GetCardByID(card.m_Id); }

}  // namespace

namespace WishShopRules {

bool Keeps(int32_t sort, const SShelvesInfoData& goods) {
    std::vector<GachaInfoData> pool;
    const GachaInfoData* entry = FirstEntry(goods, pool, true);
    if (!entry) return false;
    const ZyItemQueryRow* item = ItemRow(entry->m_GoodsID);
    if (!item) return false;
    // Goods that give no card have no lead to sort by, so they appear under tab 0 and tab 5 only.
    if (!IsCardItem(*item)) return sort == 0 || sort == 5;
    const ZyCardQueryRow* card = CardRow(item->m_Value1);
    if (!card) return false;
    if (sort == 0) return true;
    // The tab number is compared directly with the card's lead number, so tabs 1 to 4 must keep
    // the order of those numbers.
    if (sort >= 1 && sort <= 4) return card->m_CardType == ECharType::ECT_Man && card->m_CharTypeNum == sort;
    if (sort == 5) return card->m_CardType != ECharType::ECT_Man;
    return false;
}

// 99 stays 99 and 300 reads 3. The icon is chosen elsewhere by the same limit of 99, so the two
// must change together or a 3 would appear beside the icon for single points.
int32_t ShownPrice(uint32_t price) { return static_cast<int32_t>(price > 99 ? price / 100 : price); }

}  // namespace WishShopRules

// --- cell ---

GachaShopItem::GachaShopItem(engine::GameObject* root) : m_Item(root) {
    m_BGImg = UIElement::Get<engine::Image>(root, "bg");
    m_MainImg = UIElement::Get<engine::Image>(root, "bg/card");
    m_FrameImg = UIElement::Get<engine::Image>(root, "frame");
    m_AttrImg = UIElement::Get<engine::Image>(root, "attr");
    m_CardName = UIElement::Get<engine::UIText>(root, "txt_name");
    m_Get = UIElement::Find(root, "get");
    m_Clip = UIElement::Find(root, "clip");
    m_Use = UIElement::Find(root, "use");
    m_Price = UIElement::Get<engine::UIText>(root, "price/txt_price");
    m_PriceIcon = UIElement::Get<engine::Image>(root, "price/icon");
    m_StarItem = UIElement::Find(root, "stars/star");
    // The star is only a template: it stays hidden, and SetData clones it as cards need more
    // marks.
    UIElement::Show(m_StarItem, false);
    m_Btn = root ? root->GetComponent<engine::Button>() : nullptr;
    // Captures the bare cell pointer, so the cell must keep its address while the button can fire;
    // the shop holds each cell by unique_ptr for that reason as well as ownership.
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { ClickSelf(); });
}

// Retires a cell the current tab does not need but keeps its widgets and cloned stars, so a later
// SetData can fill it again.
void GachaShopItem::Disable() {
    m_Data.reset();
    UIElement::Show(m_Item, false);
}

void GachaShopItem::SetData(ILoadAdapter* loader) {
    ZY_HOTFIX("GachaShopItem.SetData");
    std::vector<GachaInfoData> pool;
    const GachaInfoData* entry = m_Data ? FirstEntry(*m_Data, pool, false) : nullptr;
    const ZyItemQueryRow* item = entry ? ItemRow(entry->m_GoodsID) : nullptr;
    const ZyCardQueryRow* card = item ? CardRow(item->m_Value1) : nullptr;
    // Hides the cell when any link from goods to entry, item or card row is missing. The cell
    // still takes its place in the shop's list, so cell i goes on matching kept goods i.
    if (!card) {
        UIElement::Show(m_Item, false);
        return;
    }
    m_CardData = card;
    UIElement::Show(m_Item, true);
    UIElement::Show(m_Clip, item->m_Type == EZyItemType::eIT_CardClip);
    UIElement::Show(m_Get, Owned(*card));
    // A scratch card made just to learn how many stars this kind can reach; the player's own card
    // is not touched.
    CardData maxed(card->m_Id, 100);
    maxed.CaculateMaxLv();
    // A negative maximum would turn into a huge count as size_t, so it is raised to 0 first.
    const size_t stars = static_cast<size_t>(std::max(0, maxed.MaxStar));
    // The slots are the kind's; the lit ones the player's own card's, as the team screens show
    // it (a card not yet owned comes at one star).
    const auto lit = static_cast<size_t>(ShopCommon::OwnedStars(card->m_Id));
    // Clones only the marks not yet made: a cell with three stars that gets a five-star card makes
    // two more. With five slots and two lit, marks 0 and 1 are on and 2 to 4 are off but visible.
    for (size_t i = 0; i < stars; ++i) {
        if (i >= m_Stars.size()) {
            engine::GameObject* go = m_StarItem ? Util::NewElement(m_StarItem.get()) : nullptr;
            if (!go) break;
            m_Stars.emplace_back(go->GetComponent<engine::Toggle>());
        }
        if (engine::Toggle* t = m_Stars[i].get()) {
            t->SetIsOnWithoutNotify(i < lit);
            UIElement::Show(t, true);
        }
    }
    // A reused cell hides the marks it made for a card of more stars.
    for (size_t i = stars; i < m_Stars.size(); ++i) UIElement::Show(m_Stars[i], false);
    ShopCommon::LoadIcon(loader, m_MainImg.get(), engine::Format("{0}_1", card->m_Lv1Icon));
    Shows::CardArt(m_MainImg.get(), card);
    ShopCommon::LoadIcon(loader, m_FrameImg.get(), std::string(card->GetRareFrameImgName(ERareFromType::eRF_Type2)));
    ShopCommon::LoadIcon(loader, m_AttrImg.get(), Util::GetBaseAttrDataTypeIcon(card->m_MaxType));
    ShopCommon::LoadIcon(loader, m_BGImg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, card));
    ShopCommon::SetText(m_CardName.get(), CardName(*card));
    std::shared_ptr<SShelvesInfoData> goods;
    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    // m_Data is set here, since a card was found through it. The goods are looked up again by id
    // for the price; when the shelf no longer has them, the price and the selection mark stay as
    // they were.
    if (!mall || !mall->GetShelvesItemFromID(m_Data->m_nGoods_id, goods) || !goods) return;
    const CT c = goods->m_nGoods_PriceUnit[0];
    const uint32_t price = goods->m_nPrice;
    CT icon = c;
    int32_t shown = static_cast<int32_t>(price);
    // Only exchange points are shown in hundreds; a price in another currency keeps its full
    // number and its own icon.
    if (c == CT::eCI_CardExchange) {
        shown = WishShopRules::ShownPrice(price);
        icon = price > 99 ? CT::eCI_CardExchangeMax : CT::eCI_CardExchange;
    }
    ShopCommon::SetText(m_Price.get(), std::to_string(shown));
    ShopCommon::LoadIcon(loader, m_PriceIcon.get(), CurrencyIcon(icon));
    WishShopUI* shop = UIManager::GetUI<WishShopUI>(UIName::EUI::ui_wish_shop);
    // The mark is set only when a cell is filled, so a new selection has to refill the grid to
    // move it.
    UIElement::Show(m_Use, shop && shop->m_NowSelectCard && shop->m_NowSelectCard->m_Id == card->m_Id);
}

void GachaShopItem::ClickSelf() {
    WishShopUI* shop = UIManager::GetUI<WishShopUI>(UIName::EUI::ui_wish_shop);
    if (!shop) return;
    // The goods go in before SetSelectCard, because the panel it redraws takes its price and
    // amount from m_NowInfoData.
    shop->m_NowInfoData = m_Data;
    shop->SetSelectCard(m_CardData);
}

// --- screen ---

void WishShopUI::GetChilds() {
    // Runs once: a second pass would add the listeners again, and one click on the buy button
    // would send two purchases.
    if (m_Found) return;
    m_Found = true;
    using engine::Image;
    using engine::UIText;
    engine::GameObject* root = gameObject();
    m_Currency1 = UIElement::Get<UIText>(root, "top/currency/txt_1");
    m_Currency100 = UIElement::Get<UIText>(root, "top/currency/txt_100");
    m_Currency1Icon = UIElement::Get<Image>(root, "top/currency/icon_1");
    m_Currency100Icon = UIElement::Get<Image>(root, "top/currency/icon_100");
    for (int i = 0; i < 4; ++i) m_Attrs[i] = UIElement::Get<UIText>(root, "detail/attrs/attr" + std::to_string(i + 1));
    m_Name = UIElement::Get<UIText>(root, "detail/txt_name");
    m_Have = UIElement::Get<UIText>(root, "detail/txt_have");
    m_Info = UIElement::Get<UIText>(root, "detail/txt_info");
    m_MainImgBG = UIElement::Get<Image>(root, "detail/bg");
    m_MainImg = UIElement::Get<Image>(root, "detail/bg/card");
    m_FrameImg = UIElement::Get<Image>(root, "detail/frame");
    m_Buy = UIElement::Get<engine::Button>(root, "detail/btn_buy");
    m_GetIcon = UIElement::Get<Image>(root, "detail/btn_buy/icon");
    m_BuyPrice = UIElement::Get<UIText>(root, "detail/btn_buy/txt_price");
    m_BuyNum = UIElement::Get<UIText>(root, "detail/txt_num");
    m_Item00 = UIElement::Find(root, "list/viewport/content/item00");
    // The listeners hold a Ref and test it, so an event that comes after the screen is destroyed
    // does nothing.
    engine::Ref<WishShopUI> self(this);
    for (int i = 0; i < 6; ++i) {
        // The tab names run from 00 to 05, and the index is also the sort value that ChangeSort
        // casts and Keeps compares.
        m_Toggles[i] = UIElement::Get<engine::Toggle>(root, engine::Format("tabs/{0:d2}", i));
        if (engine::Toggle* t = m_Toggles[i].get())
            t->onValueChanged.AddListener([self, i](bool) { if (self) self->ChangeSort(i); });
    }
    if (engine::Button* b = m_Buy.get()) b->onClick.AddListener([self] { if (self) self->Buy(); });
    Util::SetScreenSize("top", transform());
}

bool WishShopUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("WishShopUI.Init");
    GetChilds();
    SetMenuShow(false, true, true, false);
    m_SortType = ZyType::ECardSortType3::ECS3_all;
    // Passes false so that a selection already made is kept; with none, SetData still picks the
    // first goods.
    SetData(false);
    return true;
}

void WishShopUI::SetMenuState() {
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

void WishShopUI::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("WishShopUI.Refresh", code);
    if (code == ERefresh::eER_UpdateNewCard)
        OnUpdateNewCard(data);
    else if (code == ERefresh::eER_UpdateCurrency)
        SetData(false);
}

void WishShopUI::OnUpdateNewCard(IRefreshData* data) {
    // Null data and data of another type both end up null here and are ignored.
    auto* card = dynamic_cast<CardUpdateData*>(data);
    if (!card) return;
    // The window gets its own copy, so it does not depend on how long the refresh data lives.
    Util::OpenWindowGetCard(std::make_shared<CardUpdateData>(*card), {}, true);
}

void WishShopUI::SetData(bool bSort) {
    ZY_HOTFIX("WishShopUI.SetData", bSort);
    GetChilds();
    const CharData* player = DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr;
    const size_t c7 = static_cast<size_t>(CT::eCI_CardExchange);
    // Guards against a missing player and a currency list too short for this slot; both read as 0
    // points.
    const int32_t a = player && c7 < player->Currency.size() ? player->Currency[c7] : 0;
    // One balance is split over two labels: 1234 points show as 34 singles and 12 hundreds.
    ShopCommon::SetText(m_Currency1.get(), std::to_string(a % 100));
    ShopCommon::SetText(m_Currency100.get(), std::to_string(a / 100));
    ShopCommon::LoadIcon(IALoader, m_Currency1Icon.get(), CurrencyIcon(CT::eCI_CardExchange));
    ShopCommon::LoadIcon(IALoader, m_Currency100Icon.get(), CurrencyIcon(CT::eCI_CardExchangeMax));
    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    std::vector<std::shared_ptr<SShelvesInfoData>> goods;
    // Without shelf data the points above are already updated, but the grid and the selection stay
    // as they are.
    if (!mall || !mall->GetShelvesItems(EShelvesGoodsClass::eSHC_Exchange, 0, goods)) return;
    std::vector<std::shared_ptr<SShelvesInfoData>> kept;
    for (const auto& g : goods)
        if (g && WishShopRules::Keeps(static_cast<int32_t>(m_SortType), *g)) kept.push_back(g);
    for (size_t i = 0; i < kept.size(); ++i) {
        if (i >= m_Items.size()) {
            engine::GameObject* go = m_Item00 ? Util::NewElement(m_Item00.get()) : nullptr;
            if (!go) break;
            m_Items.push_back(std::make_unique<GachaShopItem>(go));
        }
        GachaShopItem& cell = *m_Items[i];
        cell.m_Data = kept[i];
        // Selects before any cell is filled, so the first cell and those after it draw their
        // selection mark from the new choice. A tab that keeps no goods never gets here and leaves
        // the old selection.
        if (i == 0 && (!m_NowSelectCard || bSort)) {
            std::vector<GachaInfoData> pool;
            const GachaInfoData* entry = FirstEntry(*kept[0], pool, false);
            if (const ZyItemQueryRow* item = entry ? ItemRow(entry->m_GoodsID) : nullptr) {
                // Goods that give no card leave the selection as it was.
                if (IsCardItem(*item))
                    if (const ZyCardQueryRow* card = CardRow(item->m_Value1)) m_NowSelectCard = card;
                m_NowInfoData = kept[0];
                SetTopCardData();
            }
        }
        cell.SetData(IALoader);
    }
    // Cells beyond the kept goods are switched off, not destroyed: going from eight goods to five
    // disables cells 5 to 7 for reuse.
    for (size_t i = kept.size(); i < m_Items.size(); ++i) m_Items[i]->Disable();
    UIElement::Show(m_Item00, false);
    // Checked again at the end because the balance may have changed while the selection did not.
    ShowBuyReady();
}

void WishShopUI::ShowBuyReady() {
    // Faded, not locked: a click still says which points are short.
    const SShelvesInfoData* g = m_NowInfoData.get();
    // Tests the full stored price, as Buy does, not the shortened number on the label. With
    // nothing selected the button shows as not ready.
    UIElement::ShowReady(m_Buy.get(), g && WishRules::CanPay(g->m_nGoods_PriceUnit[0], static_cast<int32_t>(g->m_nPrice)));
}

void WishShopUI::SetTopCardData() {
    ZY_HOTFIX("WishShopUI.SetTopCardData");
    if (!m_NowSelectCard) return;
    const ZyCardQueryRow& card = *m_NowSelectCard;
    // A fresh card built from the id, so the four attributes shown are the kind's and not those of
    // the player's own card.
    CardData base(card.m_Id, 1);
    for (int i = 0; i < 4; ++i) {
        // Attribute ids start at 1 while the labels start at 0; an attribute the card lacks reads
        // 0.
        const int32_t* v = base.BaseAttr.Find(static_cast<EBaseAttrDataType>(i + 1));
        ShopCommon::SetText(m_Attrs[i].get(), std::to_string(v ? *v : 0));
    }
    ShopCommon::SetText(m_Name.get(), CardName(card));
    const CardData* owned = DB::IsValid() && DB::Card() ? DB::Card()->GetCardByID(card.m_Id) : nullptr;
    ShopCommon::SetText(m_Have.get(), owned ? std::to_string(owned->Num) : std::string("0"));
    ShopCommon::SetText(m_Info.get(), card.m_MsgStr);
    ShopCommon::LoadIcon(IALoader, m_MainImg.get(), engine::Format("{0}_6", card.m_Lv1Icon));
    Shows::CardArt(m_MainImg.get(), &card);
    ShopCommon::LoadIcon(IALoader, m_MainImgBG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, &card));
    ShopCommon::LoadIcon(IALoader, m_FrameImg.get(), std::string(card.GetRareFrameImgName(ERareFromType::eRF_Shop)));
    // Stays 0 when there are no goods or their pool has no entry, so the label still gets a
    // number.
    uint32_t amount = 0;
    std::vector<GachaInfoData> pool;
    if (m_NowInfoData)
        if (const GachaInfoData* entry = FirstEntry(*m_NowInfoData, pool, false)) amount = entry->m_DropAmount;
    ShopCommon::SetText(m_BuyNum.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_4054_Amount), amount));
    const uint32_t price = m_NowInfoData ? m_NowInfoData->m_nPrice : 0;
    ShopCommon::SetText(m_BuyPrice.get(), std::to_string(WishShopRules::ShownPrice(price)));
    ShopCommon::LoadIcon(IALoader, m_GetIcon.get(), CurrencyIcon(price > 99 ? CT::eCI_CardExchangeMax : CT::eCI_CardExchange));
    ShowBuyReady();
}

void WishShopUI::SetSelectCard(const ZyCardQueryRow* card) {
    // Choosing the card already selected stops here and spares a redraw of the panel and the whole
    // grid.
    if (!card || (m_NowSelectCard && m_NowSelectCard->m_Id == card->m_Id)) return;
    m_NowSelectCard = card;
    // The panel is drawn first, then the grid, with false so that SetData does not put the first
    // goods back as the selection.
    SetTopCardData();
    SetData(false);
}

void WishShopUI::ChangeSort(int32_t num) {
    if (num < 0 || num > 5) return;
    engine::Toggle* t = m_Toggles[num].get();
    // A toggle also reports being switched off. Going from tab 0 to tab 2 can raise both events,
    // and only the one for tab 2, which is on, gets past this test.
    if (!t || !t->isOn() || num == static_cast<int32_t>(m_SortType)) return;
    m_SortType = static_cast<ZyType::ECardSortType3>(num);
    // The sort type must be stored before this call, which filters by it; true moves the selection
    // to the first goods of the new tab.
    SetData(true);
}

void WishShopUI::Buy() {
    ZY_HOTFIX("WishShopUI.Buy");
    if (!m_NowInfoData) return;
    const SShelvesInfoData& g = *m_NowInfoData;
    // Checked on each click, since the button is only faded when points are short and can still be
    // pressed.
    if (!WishRules::CanPay(g.m_nGoods_PriceUnit[0], static_cast<int32_t>(g.m_nPrice))) {
        AudioMgr::PlayOneShot("ui007");
        MessageCenter::ShowSystemMessage(
            ESystemMessageType::eSMT_None,
            engine::Format(Util::GetTextIndex(ETextIndex::eTI_4009_NotEnough),
                           ShopCommon::CurrencyName(g.m_nPrice > 99 ? CT::eCI_CardExchangeMax : CT::eCI_CardExchange)));
        return;
    }
    AudioMgr::PlayOneShot("ui126");
    // Only sends the request: no points are taken and no card is added here. The screen changes
    // when Refresh is told of new currency or a new card.
    SendData::GachaShopExchange(static_cast<int32_t>(g.m_nGoods_id));
}
