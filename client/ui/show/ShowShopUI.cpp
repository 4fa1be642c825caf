/*
 * Draws the show shop and buys from it. Init finds the widgets, prepares the list and calls
 * SetData, which fetches and sorts the goods, selects the first and redraws panel and list; a shop
 * refresh runs SetData again. The list has SetShowShopItemData give a cell its goods and
 * callbacks, and a tapped cell answers through OnItemSelect. SetSelect draws the panel and leaves
 * m_CanBuyNowData for BuyItem, which checks the currency and asks for a Yes before BuyExpert sends
 * the purchase.
 */
#include "client/ui/show/ShowShopUI.h"

#include <algorithm>
#include <map>

#include "client/audio/AudioMgr.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/ShopData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/CharRecords.h"
#include "client/tables/AllAttrQueryTable.h"
#include "client/tables/ExpertQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextQueryTable.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/show/ShowShopRules.h"
#include "client/ui/social/WindowFans.h"
#include "client/ui/widgets/components/TagItem.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {

// Null until the store and its character data exist. Callers then see rank 0 and a balance of 0,
// and BuyItem takes the path for too little currency.
const CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }
int32_t ShowRank() {
    const CharData* me = Player();
    return me ? me->m_ShowRank : 0;
}
// Capped before the cast: a value of 3000000000 becomes 2147483647 instead of a negative number,
// which a player of rank 0 would already meet.
int32_t ClassValue(const ShopInfoData& goods) {
    return static_cast<int32_t>(std::min<uint32_t>(goods.m_nGoods_Class_Value, static_cast<uint32_t>(INT32_MAX)));
}
// Capped like ClassValue, so the price that BuyItem checks and prints is not negative.
int32_t Price(const ShopInfoData& goods) {
    return static_cast<int32_t>(std::min<uint32_t>(goods.m_nPrice, static_cast<uint32_t>(INT32_MAX)));
}
// Asks for the expert itself, not for a sold record. A missing card store reads as not owned.
bool OwnsExpert(int32_t id) { return DB::IsValid() && DB::Card() && DB::Card()->GetExpertdByID(id) != nullptr; }
std::string LimitText(const ShopInfoData& goods) {
    return engine::Format(Util::GetTextIndex(ETextIndex::eTI_5002_ShowLimit), ClassValue(goods));
}

}  // namespace

// --- goods lookups -----------------------------------------------------------------------

std::vector<ShowShopUI::GoodsPtr> ShowShopUI::FetchGoods() {
    std::vector<GoodsPtr> goods;
    if (DB::IsValid() && DB::Itemmall()) DB::Itemmall()->GetTypeShopItems(EShopGoodsClass::eSGC_Show, goods);
    return goods;
}

ECurrencyType ShowShopUI::PriceCurrency(const ShopInfoData& goods) {
    const ECurrencyType unit = goods.m_nGoods_PriceUnit[0];
    return unit == ECurrencyType::eCI_None ? ECurrencyType::eCI_Show : unit;
}

const ZyItemQueryRow* ShowShopUI::ItemOf(const ShopInfoData& goods) {
    const ItemQueryTable* items = QueryDB::Item();
    // An item id of 0 means the goods name no item, so it gives null without a table lookup.
    return items && goods.m_nGoods_itemid ? items->GetDataByID(static_cast<int32_t>(goods.m_nGoods_itemid)) : nullptr;
}

const ZyExpertQueryRow* ShowShopUI::ExpertOf(const ShopInfoData& goods) {
    const ZyItemQueryRow* item = ItemOf(goods);
    const ExpertQueryTable* experts = QueryDB::Expert();
    // The way leads from the goods to the item row and from its m_Value1 to the expert row. A gap
    // at either step gives null, which the drawing code checks for.
    return item && experts ? experts->GetDataByID(item->m_Value1) : nullptr;
}

// A missing record or store counts as not sold. The test is wider than SoldOnce, which the sort
// uses: a count of 2 is sold here, but SoldOnce is false for it.
bool ShowShopUI::IsSold(const ShopInfoData& goods) {
    SShopSoldOutData record;
    return DB::IsValid() && DB::Itemmall() && DB::Itemmall()->GetShopItemSoldInfoFromID(goods.m_nGoods_id, record) &&
           record.m_nSoldItemCount > 0;
}

// --- list cell ---------------------------------------------------------------------------

ShowShopItem::ShowShopItem() = default;
// Defined here, where TagItem.h is included: the header only forward-declares TagItem, and
// destroying the unique_ptrs in m_TagItems needs the complete type.
ShowShopItem::~ShowShopItem() = default;

void ShowShopItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Icon = UIElement::Get<engine::Image>(go, "img_expert");
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    m_Limit = UIElement::Find(go, "limit");
    m_LimitText = UIElement::Get<engine::UIText>(go, "limit/txt");
    m_Select = UIElement::Find(go, "select");
    m_Owned = UIElement::Find(go, "owned");
    m_TagTemplate = UIElement::Find(go, "tags/tag00");
    // The listener reads m_Data when the click comes, so a reused cell reports the goods it holds
    // at that moment.
    if (engine::Button* b = go ? go->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener([this] { ClickSelf(); });
}

// Draws what SetShowShopItemData last put into the cell. The select, owned and limit marks are set
// both on and off, because a reused cell would otherwise keep those of its former goods.
void ShowShopItem::SetView() {
    ZY_HOTFIX("ShowShopItem.SetView");
    ScrollViewCell::SetView();
    engine::GameObject* go = gameObject();
    if (!go) return;
    if (!m_Data) {
        go->SetActive(false);
        return;
    }
    go->SetName(std::to_string(Index));
    const ZyExpertQueryRow* expert = ShowShopUI::ExpertOf(*m_Data);
    if (!expert) return;
    ShopCommon::LoadIcon(IALoader, m_Icon.get(), expert->m_Icon);
    ShopCommon::SetText(m_Name.get(), expert->m_Name);
    FanView::DrawTags(m_TagItems, m_TagTemplate.get(), *expert);
    // The screen is asked on each draw and the cell stores no flag, so redrawing the list is
    // enough to move the mark.
    UIElement::Show(m_Select.get(), IsSelected && IsSelected(m_Data->m_nGoods_id));
    // Owned from elsewhere counts here, unlike in the top panel.
    if (ShowShopUI::IsSold(*m_Data) || OwnsExpert(expert->ID())) {
        UIElement::Show(m_Owned.get(), true);
        UIElement::Show(m_Limit.get(), false);
    } else {
        UIElement::Show(m_Owned.get(), false);
        // With a class value of 5, rank 4 is gated and rank 5 is not.
        const bool gated = ShowRank() < ClassValue(*m_Data);
        UIElement::Show(m_Limit.get(), gated);
        if (gated) ShopCommon::SetText(m_LimitText.get(), LimitText(*m_Data));
    }
    go->SetActive(true);
}

void ShowShopItem::ClickSelf() {
    if (OnSelect && m_Data) OnSelect(m_Data);
}

// --- the screen --------------------------------------------------------------------------

bool ShowShopUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("ShowShopUI.Init");
    SetMenuShow(false, true, true, false);
    // The order matters: InitShowShop needs the list that GetChilds finds, and SetData resizes and
    // fills the list that InitShowShop has set up.
    GetChilds();
    InitShowShop();
    SetData();
    return true;
}

void ShowShopUI::SetMenuState() {
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

void ShowShopUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("ShowShopUI.Refresh", static_cast<int32_t>(code));
    if (code == ERefresh::eER_Shop) SetData();
}

void ShowShopUI::GetChilds() {
    // The lookup runs once. A second pass would add the button listeners again, and one tap would
    // then call BuyItem twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_CurrencyText = UIElement::Get<engine::UIText>(root, "screen/currency/txt");
    m_CurrencyIcon = UIElement::Get<engine::Image>(root, "screen/currency/icon");
    m_GetWayBtn = UIElement::Get<engine::Button>(root, "screen/currency/btn_getway");
    m_Top = UIElement::Find(root, "screen/top");
    m_ExpertImg = UIElement::Get<engine::Image>(root, "screen/top/img_expert");
    m_ExpertName = UIElement::Get<engine::UIText>(root, "screen/top/txt_name");
    for (size_t i = 0; i < kPanelTags; ++i) {
        // Tag objects are numbered from 0, tag00 to tag05, so the index goes into the name
        // unchanged.
        m_AttrSlots[i] = UIElement::Find(root, engine::Format("screen/top/tags/tag0{0}", i));
        m_AttrImages[i] = UIElement::Get<engine::Image>(root, engine::Format("screen/top/tags/tag0{0}/img", i));
        m_Attrs[i] = UIElement::Get<engine::UIText>(root, engine::Format("screen/top/tags/tag0{0}/txt", i));
    }
    // The main type objects are numbered from 1: index 0 holds type1 and index 3 holds type4.
    // SetSelect uses the same shift.
    for (size_t k = 0; k < m_MainTypes.size(); ++k)
        m_MainTypes[k] = UIElement::Find(root, engine::Format("screen/top/main/type{0}", k + 1));
    m_ValueText = UIElement::Get<engine::UIText>(root, "screen/top/main/txt_value");
    m_InfoText = UIElement::Get<engine::UIText>(root, "screen/top/txt_info");
    m_BuyBtn = UIElement::Get<engine::Button>(root, "screen/top/btn_buy");
    m_BuyText = UIElement::Get<engine::UIText>(root, "screen/top/btn_buy/txt");
    m_BuyIcon = UIElement::Get<engine::Image>(root, "screen/top/btn_buy/icon");
    m_Limit = UIElement::Find(root, "screen/top/limit");
    m_LimitText = UIElement::Get<engine::UIText>(root, "screen/top/limit/txt");
    m_Owned = UIElement::Find(root, "screen/top/owned");
    m_List = UIElement::Get<ScrollView>(root, "screen/list");
    // The callbacks test this Ref before they call the screen, instead of going through a bare
    // pointer.
    engine::Ref<ShowShopUI> self(this);
    if (engine::Button* b = m_BuyBtn.get()) b->onClick.AddListener([self] { if (self) self->BuyItem(); });
    if (engine::Button* b = m_GetWayBtn.get()) b->onClick.AddListener([] { Util::OpenWindowGetWay(ECurrencyType::eCI_Show); });
    Util::SetScreenSize("screen", transform());
}

void ShowShopUI::InitShowShop() {
    ZY_HOTFIX("ShowShopUI.InitShowShop");
    // Fetched here for the list's starting size. The order does not matter yet, since SetData
    // fetches again and sorts before it redraws the list.
    m_ShopInfoData = FetchGoods();
    ScrollView* list = m_List.get();
    if (!list) return;
    list->Init<ShowShopItem>(static_cast<int>(m_ShopInfoData.size()));
    engine::Ref<ShowShopUI> self(this);
    list->RegisterDataSetter([self](int i, ScrollViewCell* cell) {
        if (self) self->SetShowShopItemData(i, cell);
    });
}

void ShowShopUI::SetData() {
    ZY_HOTFIX("ShowShopUI.SetData");
    m_ShopInfoData = FetchGoods();
    SortDatas();
    // Must follow the sort, so that the front is the goods with the lowest key: one not sold yet,
    // if there is any. The check for empty is needed because front() on an empty vector is
    // undefined.
    if (!m_ShopInfoData.empty()) m_NowInfoData = m_ShopInfoData.front();
    SetSelect();
    if (ScrollView* list = m_List.get()) {
        // The new count has to be set before SetData, so that the redraw works on the current
        // number of goods.
        list->ResizeContent(static_cast<int>(m_ShopInfoData.size()));
        list->SetData();
    }
}

void ShowShopUI::SortDatas() {
    // The sort rules want a pointer to a record, so each record found is copied into this map,
    // which outlives the sort. A pointer to the lambda's own local would dangle, and map entries
    // stay in place when others are added.
    std::map<uint32_t, SShopSoldOutData> records;
    ShowShopRules::SortDatas(m_ShopInfoData, [&records](uint32_t id) -> const SShopSoldOutData* {
        SShopSoldOutData record;
        if (!DB::IsValid() || !DB::Itemmall() || !DB::Itemmall()->GetShopItemSoldInfoFromID(id, record)) return nullptr;
        return &(records[id] = record);
    });
}

// Only fills in the cell's fields; the drawing is left to ShowShopItem::SetView.
void ShowShopUI::SetShowShopItemData(int index, ScrollViewCell* cell) {
    auto* item = dynamic_cast<ShowShopItem*>(cell);
    if (!item) return;
    if (index < 0 || index >= static_cast<int>(m_ShopInfoData.size())) {
        // A null m_Data makes SetView hide the cell, where it would otherwise still show the goods
        // it held before.
        item->m_Data = nullptr;
        return;
    }
    engine::Ref<ShowShopUI> self(this);
    item->IALoader = IALoader;
    item->OnSelect = [self](const GoodsPtr& g) { if (self) self->OnItemSelect(g); };
    item->IsSelected = [self](uint32_t id) { return self && self->IsItemSelected(id); };
    item->m_Data = m_ShopInfoData[static_cast<size_t>(index)];
    item->Index = index;
}

void ShowShopUI::OnItemSelect(const GoodsPtr& goods) {
    ZY_HOTFIX("ShowShopUI.OnItemSelect");
    // A tap on the goods already selected changes nothing, so the panel and the list are not drawn
    // again.
    if (!goods || (m_NowInfoData && m_NowInfoData == goods)) return;
    m_NowInfoData = goods;
    SetSelect();
    // The whole list is redrawn so that the old cell loses its mark and the new one gains it. The
    // count is the same, so no resize is needed.
    if (ScrollView* list = m_List.get()) list->SetData();
}

// Compares ids and not pointers, so the answer also holds for another object with the same goods
// id.
bool ShowShopUI::IsItemSelected(uint32_t goodsID) const { return m_NowInfoData && m_NowInfoData->m_nGoods_id == goodsID; }

void ShowShopUI::SetSelect() {
    ZY_HOTFIX("ShowShopUI.SetSelect");
    // Hidden before the lookup, so that goods without an expert row do not leave the former
    // expert's panel on screen.
    UIElement::Show(m_Top.get(), false);
    const ShopInfoData* goods = m_NowInfoData.get();
    const ZyExpertQueryRow* expert = goods ? ExpertOf(*goods) : nullptr;
    if (!expert) return;
    UIElement::Show(m_Top.get(), true);
    ShopCommon::LoadIcon(IALoader, m_ExpertImg.get(), expert->m_Icon);
    ShopCommon::SetText(m_ExpertName.get(), expert->m_Name);

    // Abilities up to the first 0, then personalities up to the first 0, in six slots.
    const AllAttrQueryTable* attrs = QueryDB::AllAttr();
    // Both loops below share this counter. Three abilities and two personalities fill slots 0 to
    // 4, and the last loop then hides slot 5, which may still be visible from the former expert.
    size_t slot = 0;
    auto fill = [&](EAllAttrType type, int32_t num) {
        // Once all six slots are filled, further tags are dropped; without this check the writes
        // would run past the arrays.
        if (slot >= kPanelTags) return;
        UIElement::Show(m_AttrSlots[slot].get(), true);
        if (attrs) {
            if (engine::Image* image = m_AttrImages[slot].get()) image->SetColor(attrs->GetAttrColorByTypeID(type, num));
            ShopCommon::SetText(m_Attrs[slot].get(), attrs->GetAttrTxtByTypeID(type, num));
        }
        ++slot;
    };
    for (EZyAbilityType a : expert->GetAbilitys()) {
        if (static_cast<int32_t>(a) == 0) break;
        fill(EAllAttrType::eAA_AbilityType, static_cast<int32_t>(a));
    }
    for (EZyPersonalityType p : expert->GetPersonalitys()) {
        if (static_cast<int32_t>(p) == 0) break;
        fill(EAllAttrType::eAA_PersonalityType, static_cast<int32_t>(p));
    }
    for (; slot < kPanelTags; ++slot) UIElement::Show(m_AttrSlots[slot].get(), false);

    // The value on the panel is that of the expert at level 1, taken from a temporary record, so
    // the player need not own the expert.
    const ExpertData level1(expert->ID(), 1);
    // A main type of 3 shows only the object at index 2. A value outside 1 to 4 hides all four.
    for (size_t k = 0; k < m_MainTypes.size(); ++k)
        UIElement::Show(m_MainTypes[k].get(), static_cast<int32_t>(expert->m_MainType) == static_cast<int32_t>(k + 1));
    ShopCommon::SetText(m_ValueText.get(), std::to_string(level1.Value));
    const TextQueryTable* texts = QueryDB::Text();
    const auto* info = texts ? texts->GetDataByID(expert->m_CharacterInfo) : nullptr;
    // A missing text row writes an empty string, which clears the text of the former expert.
    ShopCommon::SetText(m_InfoText.get(), info ? info->m_txt : std::string());

    const ECurrencyType currency = PriceCurrency(*goods);
    ShopCommon::LoadIcon(IALoader, m_BuyIcon.get(), Util::GetCurrencyIcon(currency));
    Shows::Item(m_BuyIcon.get(), Shows::CurrencyKey(currency));
    Shows::Item(m_BuyIcon.get(), Shows::CurrencyKey(currency));
    ShopCommon::SetText(m_BuyText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_4504_Exchange), goods->m_nPrice));
    const CharData* me = Player();
    // The currency serves as an index into the player's balances. If it lies beyond the array, or
    // there is no player, the balance shows as 0.
    const int32_t have = me && static_cast<size_t>(currency) < me->Currency.size() ? me->Currency[static_cast<size_t>(currency)] : 0;
    ShopCommon::SetText(m_CurrencyText.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_101_HaveNum), have));
    Shows::Count(m_CurrencyText.get(), Shows::CurrencyKey(currency));
    ShopCommon::LoadIcon(IALoader, m_CurrencyIcon.get(), Util::GetCurrencyIcon(currency));
    Shows::Item(m_CurrencyIcon.get(), Shows::CurrencyKey(currency));
    Shows::Item(m_CurrencyIcon.get(), Shows::CurrencyKey(currency));

    // Starts as true and is cleared below for sold or gated goods. BuyItem looks at this flag and
    // not at the widgets, so a new case that forbids buying has to clear it too.
    m_CanBuyNowData = true;
    // Sold is tested before the rank, so goods already bought show the owned mark and no limit,
    // whatever the player's rank is now.
    if (IsSold(*goods)) {
        UIElement::Show(m_Owned.get(), true);
        UIElement::Show(m_BuyBtn.get(), false);
        UIElement::Show(m_Limit.get(), false);
        m_CanBuyNowData = false;
        return;
    }
    UIElement::Show(m_Owned.get(), false);
    // The same test as in the list cell, turned round: rank 5 opens goods with a class value of 5.
    const bool open = ShowRank() >= ClassValue(*goods);
    UIElement::Show(m_Limit.get(), !open);
    UIElement::Show(m_BuyBtn.get(), open);
    if (!open) {
        ShopCommon::SetText(m_LimitText.get(), LimitText(*goods));
        m_CanBuyNowData = false;
    }
}

void ShowShopUI::BuyItem() {
    ZY_HOTFIX("ShowShopUI.BuyItem");
    if (!m_NowInfoData || !m_CanBuyNowData) return;
    const ECurrencyType currency = PriceCurrency(*m_NowInfoData);
    const int32_t price = Price(*m_NowInfoData);
    const CharData* me = Player();
    // The currency is checked before the box opens, so the question only appears when
    // CheckCurrency accepts the price.
    if (me && me->CheckCurrency(currency, price)) {
        AudioMgr::PlayOneShot("ui126");
        const ZyExpertQueryRow* expert = ExpertOf(*m_NowInfoData);
        CheckMessageArg arg;
        arg.BtnType = 1;
        arg.Title = ETextIndex::eTI_10201_System;
        arg.Content = engine::Format(Util::GetTextIndex(ETextIndex::eTI_5001_Hire), expert ? expert->m_Name : std::string());
        engine::Ref<ShowShopUI> self(this);
        // Nothing is sent yet; the purchase waits in this delegate for the Yes.
        arg.OnYesDelegate = MessageBoxAction(this, [self](const std::any&) { if (self) self->BuyExpert(); });
        Util::CheckMessageBox(arg);
        return;
    }
    // Also reached when there is no player data.
    AudioMgr::PlayOneShot("ui007");
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                     engine::Format(Util::GetTextIndex(ETextIndex::eTI_281_ItemNotEnough),
                                                    ShopCommon::CurrencyName(currency), price));
    Util::OpenWindowGetWay(ECurrencyType::eCI_Show);
}

void ShowShopUI::BuyExpert() {
    ZY_HOTFIX("ShowShopUI.BuyExpert");
    if (!m_NowInfoData) return;
    // Sends a purchase of one and changes nothing on screen. The owned mark appears when SetSelect
    // or a cell is next drawn with a sold record in the store.
    SendData::ShopPurchase(static_cast<int32_t>(m_NowInfoData->m_nGoods_id), 1);
}
