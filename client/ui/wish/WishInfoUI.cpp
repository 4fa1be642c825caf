/*
 * Builds the two pool lists from the gacha entries of an offer, resolving each entry from goods id
 * to item row to card row. WishAllInfoUI collects the item rows in m_ItemQueryRows and lets the
 * scroll view ask for them by index, while WishLimitInfoUI clones one cell per rate-up entry. Both
 * read the offer from m_Data, which has to be set before Init, or the lists stay empty.
 */
#include "client/common/Shows.h"
#include "client/ui/wish/WishInfoUI.h"

#include "client/assets/RequestAsset.h"
#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/player/CardDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/wish/WindowGetCard.h"
#include "client/ui/wish/WishServices.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace {
// Only items of type eIT_Card lead to a card, with m_Value1 as the card id. A null item, another
// item type or a missing table gives null, so callers can chain CardOf(ItemOf(id)) and test once.
const ZyCardQueryRow* CardOf(const ZyItemQueryRow* item) {
    const CardQueryTable* cards = QueryDB::Card();
    return item && item->m_Type == EZyItemType::eIT_Card && cards ? cards->GetDataByID(item->m_Value1) : nullptr;
}
const ZyItemQueryRow* ItemOf(uint32_t id) {
    const ItemQueryTable* items = QueryDB::Item();
    return items ? items->GetDataByID(static_cast<int32_t>(id)) : nullptr;
}
// The listener keeps a Ref and tests it on each click, so a click that comes after the screen is
// gone does nothing.
void BindBack(MainMenu* screen, engine::Button* b) {
    engine::Ref<MainMenu> self(screen);
    if (b) b->onClick.AddListener([self] { if (self) self->BackBtnClick(); });
}
}  // namespace

void WishAllInfoItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_BGImg = UIElement::Get<engine::Image>(go, "bg");
    m_MainImg = UIElement::Get<engine::Image>(go, "bg/card");
    m_FrameImg = UIElement::Get<engine::Image>(go, "frame");
    m_ImgAttr = UIElement::Get<engine::Image>(go, "attr");
    m_CardName = UIElement::Get<engine::UIText>(go, "txt_name");
    m_Get = UIElement::Find(go, "get");
}

// A cell is filled again and again with different rows, so both outcomes set its state: no card
// puts it to sleep, and a card ends in Wakeup, which undoes an earlier Sleep.
void WishAllInfoItem::SetView() {
    ScrollViewCell::SetView();
    const ZyCardQueryRow* card = CardOf(ItemQueryRow);
    if (!card) {
        Sleep();
        return;
    }
    ShopCommon::LoadIcon(IALoader, m_MainImg.get(), engine::Format("{0}_1", card->m_Lv1Icon));
    Shows::CardArt(m_MainImg.get(), card);
    ShopCommon::LoadIcon(IALoader, m_FrameImg.get(), std::string(card->GetRareFrameImgName(ERareFromType::eRF_Type2)));
    ShopCommon::LoadIcon(IALoader, m_BGImg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, card));
    ShopCommon::LoadIcon(IALoader, m_ImgAttr.get(), Util::GetBaseAttrDataTypeIcon(card->m_MaxType));
    ShopCommon::SetText(m_CardName.get(), card->m_Name);
    const CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    // The mark shows when the player's card store holds a card with this id; without a store it is
    // hidden.
    UIElement::Show(m_Get, cards && cards->GetCardByID(card->m_Id));
    Wakeup();
}

// Queues the art of every card in the pool, before any filter is applied, under the same "{0}_1"
// name that WishAllInfoItem::SetView loads later. The two names must stay equal for the preload to
// help.
void WishAllInfoUI::OnPreLoad(IAsyncRequestLoad* request) {
    ZY_HOTFIX("WishAllInfoUI.OnPreLoad");
    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    const ItemmallDB::GachaList* entries = nullptr;
    if (!request || !m_Data || !mall || !mall->GetGachaGroupDataList(m_Data->GetGoodsTypeValue(), 1, entries) || !entries) return;
    for (const auto& e : *entries)
        if (const ZyCardQueryRow* card = CardOf(ItemOf(e.m_GoodsID)))
            request->Add(engine::Format("{0}_1", card->m_Lv1Icon), LoadingType::UIIcon);
}

bool WishAllInfoUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("WishAllInfoUI.Init");
    SetMenuShow(false, true, false, false);
    engine::GameObject* root = gameObject();
    m_WishAllInfoScrollView = UIElement::Get<ScrollView>(root, "screen/list");
    m_SortBtn = UIElement::Get<engine::Button>(root, "screen/btn_sort");
    m_BtnBack = UIElement::Get<engine::Button>(root, "screen/btn_back");
    m_BtnTop = UIElement::Find(root, "screen/list/btn_top");
    m_BtnBot = UIElement::Find(root, "screen/list/btn_bot");
    engine::Ref<WishAllInfoUI> self(this);
    if (ScrollView* s = m_WishAllInfoScrollView.get())
        s->onValueChanged.AddListener([self](engine::Vector2 p) { if (self) self->SetScrollBtn(p); });
    if (engine::Button* b = m_SortBtn.get()) b->onClick.AddListener([self] { if (self) self->OpenFilter(EFT_WishAllInfo); });
    BindBack(this, m_BtnBack.get());
    Util::SetScreenSize("screen", transform());
    // InitWishAllInfo must come before SetData, since it sets up the filter, the cell type and the
    // data setter that SetData relies on. The rows are therefore collected twice while the screen
    // opens.
    InitWishAllInfo();
    SetData();
    return true;
}

void WishAllInfoUI::SetMenuState() {
    SetMenuShow(false, true, false, false);
    MainMenu::SetMenuState();
}

void WishAllInfoUI::Refresh(ERefresh, IRefreshData*) {}

// Starts from an empty map, so a filter chosen earlier is lost. GetDataAfterSort reads these
// lists, so their keys, lengths and flag order must stay in step with it.
void WishAllInfoUI::InitFilter() {
    m_WishAllInfoFilter.clear();
    m_WishAllInfoFilter[0] = {true, false, false};
    m_WishAllInfoFilter[1] = {true, true, true, true};
    m_WishAllInfoFilter[2] = {true, false, true, true, true};
}

void WishAllInfoUI::InitWishAllInfo() {
    InitFilter();
    GetWishAllInfo();
    if (ScrollView* s = m_WishAllInfoScrollView.get()) {
        s->Init<WishAllInfoItem>(static_cast<int>(m_ItemQueryRows.size()));
        engine::Ref<WishAllInfoUI> self(this);
        s->RegisterDataSetter([self](int i, ScrollViewCell* c) { if (self) self->SetWishAllInfoItem(i, c); });
    }
}

// Clears the rows first, so a missing offer or store leaves an empty list and not the old one.
// Items that are not cards are dropped here, which keeps the row count equal to the number of
// cells to show.
void WishAllInfoUI::GetWishAllInfo() {
    m_ItemQueryRows.clear();
    if (!m_Data) return;
    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    if (!mall) return;
    const ItemmallDB::GachaList* entries = nullptr;
    ItemmallDB::GachaList list;
    // GetDataAfterSort works on this copy; if the lookup fails, the list it gets is empty.
    if (mall->GetGachaGroupDataList(m_Data->GetGoodsTypeValue(), 1, entries) && entries) list = *entries;
    for (const auto& e : mall->GetDataAfterSort(m_WishAllInfoFilter, list)) {
        const ZyItemQueryRow* item = ItemOf(e.m_GoodsID);
        if (item && item->m_Type == EZyItemType::eIT_Card) m_ItemQueryRows.push_back(item);
    }
}

// Collects the rows again with the current filter, then resizes the content before refilling the
// cells, so that the indexes asked for match the new count. Call it after m_WishAllInfoFilter
// changes.
void WishAllInfoUI::SetData() {
    ZY_HOTFIX("WishAllInfoUI.SetData");
    GetWishAllInfo();
    if (ScrollView* s = m_WishAllInfoScrollView.get()) {
        s->ResizeContent(static_cast<int>(m_ItemQueryRows.size()));
        s->SetData();
    }
}

void WishAllInfoUI::SetWishAllInfoItem(int index, ScrollViewCell* c) {
    auto* cell = static_cast<WishAllInfoItem*>(c);
    if (!cell) return;
    // An index past the rows clears the cell's row, and SetView then puts the cell to sleep. With
    // 5 rows, index 4 is the last one filled and index 5 sleeps.
    if (index < 0 || index >= static_cast<int>(m_ItemQueryRows.size())) {
        cell->ItemQueryRow = nullptr;
    } else {
        cell->IALoader = IALoader;
        cell->ItemQueryRow = m_ItemQueryRows[static_cast<size_t>(index)];
    }
    cell->SetView();
}

void WishAllInfoUI::OpenFilter(int32_t filterType) {
    if (filterType == EFT_WishAllInfo) WishFilterService::OpenWishAllInfoFilter.Call(this);
}

void WishAllInfoUI::SetScrollBtn(engine::Vector2 position) {
    Util::ScrollRectHint(m_WishAllInfoScrollView.get(), position, m_BtnTop.get(), m_BtnBot.get(), nullptr, nullptr);
}

// The click listener captures the raw this pointer, so the item must stay alive at the same
// address for as long as its button can be clicked.
GachaLimitItem::GachaLimitItem(engine::GameObject* cell, ILoadAdapter* loader, int32_t itemID)
    : IALoader(loader), m_Data(itemID), m_Item(cell) {
    m_Btn = cell ? cell->GetComponent<engine::Button>() : nullptr;
    m_BGImg = UIElement::Get<engine::Image>(cell, "bg");
    m_MainImg = UIElement::Get<engine::Image>(cell, "bg/card");
    m_FrameImg = UIElement::Get<engine::Image>(cell, "frame");
    m_CardName = UIElement::Get<engine::UIText>(cell, "txt_name");
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { ChangeImg(); });
}

// Resolves the item id to a card and hides the cell if there is none; ChangeImg then ignores taps
// because m_CardData is null. The art loaded here is the first one, which agrees with m_IsEvolve
// starting as false.
void GachaLimitItem::SetData() {
    m_CardData = CardOf(ItemOf(static_cast<uint32_t>(m_Data)));
    if (!m_CardData) {
        UIElement::Show(m_Item, false);
        return;
    }
    const ZyCardQueryRow& card = *m_CardData;
    UIElement::Show(m_Item, true);
    ShopCommon::LoadIcon(IALoader, m_MainImg.get(), card.m_Lv1Icon + "_6");
    Shows::CardArt(m_MainImg.get(), &card);
    ShopCommon::LoadIcon(IALoader, m_FrameImg.get(), std::string(card.GetRareFrameImgName(ERareFromType::eRF_Shop)));
    ShopCommon::LoadIcon(IALoader, m_BGImg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, &card));
    ShopCommon::SetText(m_CardName.get(), ShopCommon::CardTitle(WishCardArt::CharacterName(card), card.m_Name));
}

// m_IsEvolve tells which art is on display, so each tap loads the other one and flips the flag:
// the first tap loads m_Lv2Icon, the second goes back to m_Lv1Icon.
void GachaLimitItem::ChangeImg() {
    if (!m_CardData) return;
    if (m_IsEvolve) {
        ShopCommon::LoadIcon(IALoader, m_MainImg.get(), m_CardData->m_Lv1Icon + "_6");
        Shows::CardArt(m_MainImg.get(), m_CardData);
        m_IsEvolve = false;
    } else {
        ShopCommon::LoadIcon(IALoader, m_MainImg.get(), m_CardData->m_Lv2Icon + "_6");
        Shows::CardArt(m_MainImg.get(), m_CardData);
        m_IsEvolve = true;
    }
}

void WishLimitInfoUI::FindChilds() {
    engine::GameObject* root = gameObject();
    m_Card00 = UIElement::Find(root, "screen/list/viewport/content/card00");
    m_Cards.clear();
    m_BackBtn = UIElement::Get<engine::Button>(root, "screen/btn_back");
    BindBack(this, m_BackBtn.get());
    Util::SetScreenSize("screen", transform());
}

bool WishLimitInfoUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("WishLimitInfoUI.Init");
    // The children must be found first, because SetData clones its cells from m_Card00.
    FindChilds();
    SetMenuShow(true, false, false, false);
    SetData();
    return true;
}

void WishLimitInfoUI::SetMenuState() {
    SetMenuShow(true, false, false, false);
    MainMenu::SetMenuState();
}

void WishLimitInfoUI::Refresh(ERefresh, IRefreshData*) {}

void WishLimitInfoUI::SetData() {
    ZY_HOTFIX("WishLimitInfoUI.SetData");
    if (!m_Data) return;
    const ItemmallDB* mall = DB::IsValid() ? DB::Itemmall() : nullptr;
    ItemmallDB::GachaList entries;
    if (mall) mall->GetGachaItemTypeDataList(m_Data->GetGoodsTypeValue(), entries);
    for (const auto& e : entries) {
        // Only entries with m_ExclusiveID 1 get a cell, the same test by which WishPage decides
        // whether to show the button to this screen.
        if (e.m_ExclusiveID != 1) continue;
        engine::GameObject* copy = ShopCommon::CloneCell(m_Card00.get());
        // Every cell comes from the same template, so one failed clone ends the loop.
        if (!copy) break;
        m_Cards.push_back(std::make_unique<GachaLimitItem>(copy, IALoader, static_cast<int32_t>(e.m_GoodsID)));
        // Activation comes before SetData, which may hide the cell again when the item is not a
        // card; the other way round, that cell would reappear.
        copy->SetActive(true);
        m_Cards.back()->SetData();
    }
    // The template is only a source for copies and is hidden once they are made.
    UIElement::Show(m_Card00, false);
}
