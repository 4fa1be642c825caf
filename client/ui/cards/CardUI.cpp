/*
 * Draws the tabbed card screen and the cells of its card list. Init finds the widgets, sets up the
 * filters and lists, then calls SetData, which picks the page from m_Page and rebuilds that page
 * alone. Each list page copies filtered results from the card store into a vector, resizes its
 * scroll view, and lets a setter hand entry i to a cell as it is needed. The decompose page also
 * keeps the player's choices in m_DecomposeData, apart from the list, so they outlast a redraw or
 * a filter change until they are cleared or sent.
 */
#include "client/common/Shows.h"
#include "client/ui/cards/CardUI.h"

#include <algorithm>
#include "client/assets/RequestAsset.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/CardData.h"
#include "client/store/player/StageDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/cards/CardDetailUI.h"
#include "client/ui/framework/TextLookup.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/windows/WindowFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

using EUI = UIName::EUI;

// --- list cell ---

CardPageCardStarItem::CardPageCardStarItem(engine::GameObject* go)
    : m_Item(go), m_Light(UIElement::Find(go, "star00_light")) {}

// The two flags are separate: a star can be shown but unlit, which marks a level the card can
// reach and has not yet reached.
void CardPageCardStarItem::SetStar(bool shown, bool lit) {
    UIElement::Show(m_Item, shown);
    UIElement::Show(m_Light, lit);
}

// The star template stays hidden and serves only as the source that SetView clones, so the cell
// starts with no stars of its own.
void CardPageCardItem::Init(engine::GameObject* go) {
    ScrollViewCell::Init(go);
    m_Card = UIElement::Get<engine::Image>(go, "img_bg/img_card");
    m_Frame = UIElement::Get<engine::Image>(go, "img_frame");
    m_Bg = UIElement::Get<engine::Image>(go, "img_bg");
    m_Lv = UIElement::Get<engine::UIText>(go, "txt_lv");
    m_Attr = UIElement::Get<engine::Image>(go, "img_attr");
    m_Name = UIElement::Get<engine::UIText>(go, "txt_name");
    m_StarTemplate = UIElement::Find(go, "stars/star00");
    UIElement::Show(m_StarTemplate, false);
    if (auto* button = go->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OpenDetailUI(); });
}

// Draws whatever SetCardItem last put in the cell. A cell with no card sleeps and returns early,
// and one with a card is woken only after all its parts are set.
void CardPageCardItem::SetView() {
    ScrollViewCell::SetView();
    const ::CardData* card = CardData;
    if (!card) {
        Sleep();
        return;
    }
    if (engine::GameObject* go = gameObject()) go->SetName(engine::Format("{0}", Index));
    if (const ZyCardQueryRow* row = card->data) {
        // The evolved art needs both flags: an evolved card whose IsShowEvolve is off keeps its
        // first icon. OnPreLoad applies the same test, so change both together.
        const bool evolved = card->IsEvolve && card->IsShowEvolve;
        ShopCommon::LoadIcon(IALoader, m_Card.get(), engine::Format("{0}_1", evolved ? row->m_Lv2Icon : row->m_Lv1Icon));
        Shows::CardArt(m_Card.get(), row);
        ShopCommon::LoadIcon(IALoader, m_Frame.get(), std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type2)));
        ShopCommon::LoadIcon(IALoader, m_Attr.get(), Util::GetBaseAttrDataTypeIcon(row->m_MaxType));
        ShopCommon::SetText(m_Name.get(), row->m_Name);
    } else {
        // A held card the table lacks: its texts only.
        ShopCommon::SetText(m_Name.get(), "");
    }
    ShopCommon::LoadIcon(IALoader, m_Bg.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type3, card));
    ShopCommon::SetText(m_Lv.get(), engine::Format(UIText(ETextIndex::eTI_232_LvValue), card->Lv));
    // Stars are cloned on demand and kept, because cells are reused for other cards. With MaxStar
    // 5 and Star 3, stars 0 to 2 are lit and 3 and 4 are shown unlit.
    for (int32_t i = 0; i < card->MaxStar; ++i) {
        if (static_cast<size_t>(i) >= m_Stars.size()) {
            engine::GameObject* star = Util::NewElement(m_StarTemplate.get());
            if (!star) break;
            m_Stars.emplace_back(star);
        }
        m_Stars[static_cast<size_t>(i)].SetStar(true, i < card->Star);
    }
    // Hides stars left from an earlier card: after a five-star card, one with MaxStar 4 hides
    // index 4. The max with 0 keeps a negative MaxStar from becoming a huge unsigned index.
    for (size_t i = static_cast<size_t>(std::max(card->MaxStar, 0)); i < m_Stars.size(); ++i) m_Stars[i].SetStar(false, false);
    Wakeup();
}

void CardPageCardItem::OpenDetailUI() {
    ZY_HOTFIX("CardPageCardItem.OpenDetailUI");
    if (!CardData || UIManager::IsExistUI(EUI::ui_card_detail)) return;
    // The ID is captured instead of the card pointer, since the callback may run after this cell
    // has been given another card. The callback looks the card up again by that ID.
    const int32_t id = CardData->ID;
    UIManager::LoadUI<CardDetailUI>(EUI::ui_card_detail, false, [id](CardDetailUI* ui) {
        CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
        ui->cardData = cards ? cards->GetCardByID(id) : nullptr;
        UIManager::SetUI(ui);
    });
}

// --- screen ---

CardUI::CardFilter CardUI::InitialFilter() {
    // Every character on: a page that opened hiding one lead's cards would drop team members
    // from the list (and the detail screen, which pages through it, could not page from them).
    return CardFilter{{0, {true, false, false}}, {1, {true, true, true, true}}, {2, {true, true, true, true, true}}};
}

// Maps way 1 to 4 onto the four lock-card parameters, so way 3 reads kParams[2], the e08 entry. A
// way outside that range keeps the current value, and with no parameter table the result is 0.
int32_t CardUI::TutorialCardOf(int32_t way, int32_t current) {
    if (way < 1 || way > 4) return current;
    static constexpr EParamIndex kParams[] = {EParamIndex::e06_NoviceLockCard1, EParamIndex::e07_NoviceLockCard2,
                                              EParamIndex::e08_NoviceLockCard3, EParamIndex::e09_NoviceLockCard4};
    int32_t id = 0;
    if (const ParameterQueryTable* params = QueryDB::Param()) params->GetIntValue(kParams[way - 1], id);
    return id;
}

// Queues the icons the card cells will ask for, covering every held card that has a table row,
// whatever the filters say. The names are built as in SetView; if the two drift apart, the
// preloaded icons no longer match those drawn.
void CardUI::OnPreLoad(IAsyncRequestLoad* request) {
    if (!request || !DB::IsValid() || !DB::Card()) return;
    for (const auto& [id, card] : DB::Card()->Cards()) {
        const ZyCardQueryRow* row = card ? card->data : nullptr;
        if (!row) continue;
        const bool evolved = card->IsEvolve && card->IsShowEvolve;
        request->AddIcon(engine::Format("{0}_1", evolved ? row->m_Lv2Icon : row->m_Lv1Icon));
        request->AddIcon(std::string(row->GetRareFrameImgName(ERareFromType::eRF_Type2)));
    }
    for (int32_t a = 1; a <= 4; ++a) request->AddIcon(Util::GetBaseAttrDataTypeIcon(static_cast<EBaseAttrDataType>(a)));
    for (const char* bg : {"cardbg_small_1", "cardbg_small_2", "cardbg_small_3", "cardbg_small_4", "cardbg_smallR_1",
                           "cardbg_smallR_2", "cardbg_smallR_3", "cardbg_smallR_4"})
        request->AddIcon(bg);
}

// The order matters: widgets come first because the lists are read from them, and filters come
// before SetData because the page builders pass them to the card store.
bool CardUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("CardUI.Init");
    SetMenuShow(false, true, true, false);
    GetChilds();
    GetTeamChilds();
    m_CardFilter = InitialFilter();
    m_ComposeFilter = InitialFilter();
    m_DecomposeFilter = InitialFilter();
    if (ScrollView* list = m_CardList.get()) {
        // Until this flag is set, SetPageCardData fills its vector but leaves the scroll view
        // alone, so ResizeContent is not called on a list without Init. The compose and decompose
        // flags work the same way.
        m_CardListMade = true;
        list->Init<CardPageCardItem>(static_cast<int>(m_PageCardData.size()));
        engine::Ref<CardUI> self(this);
        list->RegisterDataSetter([self](int i, ScrollViewCell* cell) { if (self) self->SetCardItem(i, cell); });
    }
    if (ScrollView* list = m_ComposeList.get()) {
        m_ComposeListMade = true;
        list->Init<CardPageComposeItem>(static_cast<int>(m_PageComposeData.size()));
        engine::Ref<CardUI> self(this);
        list->RegisterDataSetter([self](int i, ScrollViewCell* cell) { if (self) self->SetCardPageComposeItem(i, cell); });
    }
    if (ScrollView* list = m_DecomposeList.get()) {
        m_DecomposeListMade = true;
        list->Init<CardPageDecomposeItem>(static_cast<int>(m_PageDecomposeData.size()));
        engine::Ref<CardUI> self(this);
        list->RegisterDataSetter([self](int i, ScrollViewCell* cell) { if (self) self->SetCardPageDecomposeItem(i, cell); });
    }
    // Comes last because it draws the current page into the lists prepared above.
    SetData();
    return true;
}

// Finds the widgets by path and wires the buttons. Missing toggles and buttons are skipped, and
// the listeners check their reference to the screen before using it.
void CardUI::GetChilds() {
    engine::GameObject* root = gameObject();
    engine::Ref<CardUI> self(this);
    // The position in this array is cast to ECardUIPageType and is also the index SetData uses for
    // m_Tabs, so the order must match the enum.
    static constexpr const char* kTabs[] = {"screen/tabs/team", "screen/tabs/card", "screen/tabs/compose", "screen/tabs/decompose"};
    for (int32_t i = 0; i < 4; ++i) {
        m_Tabs[i] = UIElement::Get<engine::Toggle>(root, kTabs[i]);
        if (engine::Toggle* t = m_Tabs[i].get())
            t->onValueChanged.AddListener([self, i](bool on) { if (self) self->SetPage(on, static_cast<ECardUIPageType>(i)); });
    }
    m_CardList = UIElement::Get<ScrollView>(root, "screen/page_card/list");
    // The position here is the filter kind understood by FilterOf and FilterRefresh: 0 for cards,
    // 1 for compose, 2 for decompose. It is not the page number, as the team page has no filter.
    static constexpr const char* kFilters[] = {"screen/page_card/btn_filter", "screen/page_compose/btn_filter",
                                               "screen/page_decompose/btn_filter"};
    for (int32_t k = 0; k < 3; ++k)
        if (auto* b = UIElement::Get<engine::Button>(root, kFilters[k]))
            b->onClick.AddListener([self, k] { if (self && self->UIBtnReaction()) self->OpenFilter(k); });
    m_ComposeList = UIElement::Get<ScrollView>(root, "screen/page_compose/list");
    m_ComposeEmpty = UIElement::Find(root, "screen/page_compose/empty");
    m_DecomposeList = UIElement::Get<ScrollView>(root, "screen/page_decompose/list");
    m_DecomposeEmpty = UIElement::Find(root, "screen/page_decompose/empty");
    m_SelectText = UIElement::Get<engine::UIText>(root, "screen/page_decompose/txt_select");
    m_HeldText = UIElement::Get<engine::UIText>(root, "screen/page_decompose/txt_held");
    m_PreviewText = UIElement::Get<engine::UIText>(root, "screen/page_decompose/txt_preview");
    m_SelectAllLabel = UIElement::Find(root, "screen/page_decompose/btn_selectall/select");
    m_CancelAllLabel = UIElement::Find(root, "screen/page_decompose/btn_selectall/cancel");
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/page_decompose/btn_selectall"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->PageDeComposeSelect(); });
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/page_decompose/btn_confirm"))
        b->onClick.AddListener([self] { if (self && self->UIBtnReaction()) self->DeCompose(); });
    Util::SetScreenSize("screen", root->transform());
}

// The flags repeat those in Init and are set before the base class runs, so it works with this
// screen's values.
void CardUI::SetMenuState() {
    ZY_HOTFIX("CardUI.SetMenuState");
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

// m_Page is stored before SetData, which reads it to choose both the tab and the page to draw.
void CardUI::SetPage(ECardUIPageType page) {
    ZY_HOTFIX("CardUI.SetPage", static_cast<int32_t>(page));
    m_Page = static_cast<int32_t>(page);
    CloseWindowTeamTweener();
    SetData();
}

// Toggle listener: a tab being switched off also reports a change, and ignoring it leaves the page
// choice to the tab switched on.
void CardUI::SetPage(bool isOn, ECardUIPageType page) {
    if (isOn) SetPage(page);
}

// Draws the page in m_Page and ignores numbers outside 0 to 3, which would overrun m_Tabs. If the
// page has no toggle, it is drawn directly.
void CardUI::SetData() {
    ZY_HOTFIX("CardUI.SetData");
    if (m_Page < 0 || m_Page > 3) return;
    if (engine::Toggle* t = m_Tabs[m_Page].get(); t && !t->isOn()) {
        // Turning the tab on comes back here through SetPage.
        t->SetIsOn(true);
        // The nested call has already drawn the page by now, so going on would build it a second
        // time.
        return;
    }
    switch (static_cast<ECardUIPageType>(m_Page)) {
        case ECardUIPageType::ENP_Team: SetPageTeamData(); break;
        case ECardUIPageType::ENP_Card: SetPageCardData(); break;
        case ECardUIPageType::ENP_Compose: SetPageComposeData(); break;
        case ECardUIPageType::ENP_Decompose: SetPageDecomposeData(); break;
        default: break;
    }
}

// Returns the live map, not a copy. An edit through it shows only once the page is rebuilt, which
// FilterRefresh does for the same kind.
CardUI::CardFilter* CardUI::FilterOf(int32_t kind) {
    switch (kind) {
        case 0: return &m_CardFilter;
        case 1: return &m_ComposeFilter;
        case 2: return &m_DecomposeFilter;
        default: return nullptr;
    }
}

// Rebuilds the list for this kind without touching m_Page, so the open tab stays as it is.
void CardUI::FilterRefresh(int32_t kind) {
    ZY_HOTFIX("CardUI.FilterRefresh", kind);
    switch (kind) {
        case 0: SetPageCardData(); break;
        case 1: SetPageComposeData(); break;
        case 2: SetPageDecomposeData(); break;
        default: break;
    }
}

// The window is set up in the load callback, where m_Type is assigned before Init so that the kind
// is in place when Init runs.
void CardUI::OpenFilter(int32_t kind) {
    ZY_HOTFIX("CardUI.OpenFilter", kind);
    UIManager::LoadWindowUI<WindowFilter>(EUI::window_filter, [kind](WindowFilter* w) {
        if (!w) return;
        w->m_Type = kind;
        w->Init();
    });
}

// Refreshes the tutorial card ID and hands it to the next SetPageCardData through m_DisturbCardID.
// Without stage data the way counts as 0, which leaves the ID unchanged.
void CardUI::ChangeAllSort() {
    ZY_HOTFIX("CardUI.ChangeAllSort");
    const StageDB* stage = DB::IsValid() ? DB::Stage() : nullptr;
    m_DisturbCardID = TutorialCardOf(stage ? stage->WayType() : 0, m_DisturbCardID);
    SetPageCardData();
}

// m_PageCardData holds bare pointers taken from m_PageCardHold, so the two must be rebuilt
// together, with entries in the same order. Without a card store both stay empty and the list
// shrinks to nothing.
void CardUI::SetPageCardData() {
    ZY_HOTFIX("CardUI.SetPageCardData");
    m_PageCardData.clear();
    m_PageCardHold.clear();
    if (DB::IsValid() && DB::Card()) m_PageCardHold = DB::Card()->GetAllCardsAfterFilter(m_CardFilter, m_DisturbCardID);
    for (const auto& c : m_PageCardHold) m_PageCardData.push_back(c.get());
    if (ScrollView* list = m_CardList.get(); list && m_CardListMade) {
        list->ResizeContent(static_cast<int>(m_PageCardData.size()));
        list->SetData();
    }
    // The ID counts for one rebuild only; later ones pass 0 unless ChangeAllSort sets it again.
    m_DisturbCardID = 0;
}

// Hands entry `index` to a cell. An index past the data clears the card, so that SetView puts the
// cell to sleep instead of drawing a stale pointer.
void CardUI::SetCardItem(int index, ScrollViewCell* c) {
    auto* cell = dynamic_cast<CardPageCardItem*>(c);
    if (!cell) return;
    if (index < 0 || index >= static_cast<int>(m_PageCardData.size())) {
        cell->CardData = nullptr;
        return;
    }
    cell->IALoader = IALoader;
    cell->CardData = m_PageCardData[static_cast<size_t>(index)];
    cell->Index = index;
}

// The back and card codes redraw the page that is open, while the team code rebuilds the team page
// whichever tab is on. For a new card the data is copied into a shared object, so the window does
// not depend on the caller's. Null data fails the cast and opens nothing.
void CardUI::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("CardUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_BackRefresh:
        case ERefresh::eER_CardRefresh: SetData(); break;
        case ERefresh::eER_TeamRefresh: SetPageTeamData(); break;
        case ERefresh::eER_UpdateNewCard:
            if (auto* card = dynamic_cast<CardUpdateData*>(data))
                Util::OpenWindowGetCard(std::make_shared<CardUpdateData>(*card), {}, true);
            break;
        default: break;
    }
}

// --- compose and decompose pages ---

void CardUI::SetPageComposeData() {
    // Same pattern as the card page, but the vector holds the store's clip entries themselves, so
    // no separate hold list is needed.
    ZY_HOTFIX("CardUI.SetPageComposeData");
    m_PageComposeData.clear();
    if (DB::IsValid() && DB::Card()) m_PageComposeData = DB::Card()->GetAllClipAfterFilter(m_ComposeFilter);
    if (ScrollView* list = m_ComposeList.get(); list && m_ComposeListMade) {
        list->ResizeContent(static_cast<int>(m_PageComposeData.size()));
        list->SetData();
    }
    UIElement::Show(m_ComposeEmpty, m_PageComposeData.empty());
}

// Past the end of the data the clip is reset, which drops the cell's hold on the entry it showed
// before.
void CardUI::SetCardPageComposeItem(int index, ScrollViewCell* c) {
    auto* cell = dynamic_cast<CardPageComposeItem*>(c);
    if (!cell) return;
    if (index < 0 || index >= static_cast<int>(m_PageComposeData.size())) {
        cell->m_ClipData.reset();
        return;
    }
    cell->IALoader = IALoader;
    cell->m_ClipData = m_PageComposeData[static_cast<size_t>(index)];
    cell->Index = index;
}

// Adds up the chosen copies and the material they give. Two copies at 10 each and three at 5 each
// return {5, 35}. The cast to 64 bits comes before the multiplication, so a large product is not
// cut to 32 bits. A choice with no row adds copies but no material.
std::pair<int32_t, int64_t> CardUI::DecomposeTotals(const std::vector<DecomposeData>& choices) {
    int32_t copies = 0;
    int64_t material = 0;
    for (const DecomposeData& d : choices) {
        copies += d.m_Num;
        if (d.data) material += static_cast<int64_t>(d.data->m_DecomposeNum) * d.m_Num;
    }
    return {copies, material};
}

// Builds the list to send from the current holdings, leaving the choices themselves unchanged.
// With 4 copies held, a choice of 5 becomes min(5, 3) = 3; with 1 held, or with the card gone, the
// choice is dropped.
std::vector<DecomposeData> CardUI::DecomposeRequest(const std::vector<DecomposeData>& choices, const CardDB& cards) {
    std::vector<DecomposeData> out;
    for (const DecomposeData& d : choices) {
        if (d.m_Num < 1) continue;
        // A choice made before the copies changed never takes the last copy.
        const ::CardData* held = cards.GetCardByID(d.m_ID);
        if (!held || held->Num - 1 < 1) continue;
        DecomposeData entry = d;
        entry.m_Num = std::min(d.m_Num, held->Num - 1);
        out.push_back(entry);
    }
    return out;
}

// Rebuilds the list and all the labels around it, so it is also the redraw to call after a change
// to the choices alone.
void CardUI::SetPageDecomposeData() {
    ZY_HOTFIX("CardUI.SetPageDecomposeData");
    m_PageDecomposeData.clear();
    m_PageDecomposeHold.clear();
    if (DB::IsValid() && DB::Card()) m_PageDecomposeHold = DB::Card()->GetAllDecomposeCardsAfterFilter(m_DecomposeFilter);
    for (const auto& c : m_PageDecomposeHold) m_PageDecomposeData.push_back(c.get());
    if (ScrollView* list = m_DecomposeList.get(); list && m_DecomposeListMade) {
        list->ResizeContent(static_cast<int>(m_PageDecomposeData.size()));
        list->SetData();
    }
    // Totals come from all choices, including cards the current filter hides, so the count can
    // exceed what the visible cells add up to.
    const auto [copies, material] = DecomposeTotals(m_DecomposeData);
    ShopCommon::SetText(m_SelectText.get(), engine::Format(UIText(ETextIndex::eTI_3003_CardSelect), copies));
    ShopCommon::SetText(m_PreviewText.get(), engine::Format("+{0}", material));
    // Both start at 0, so the held amount reads 0 when the item store or the item itself is not
    // there.
    int32_t dustID = 0, held = 0;
    if (const ParameterQueryTable* params = QueryDB::Param()) params->GetIntValue(EParamIndex::e308_StarUpItem, dustID);
    if (DB::IsValid() && DB::Item())
        if (auto item = DB::Item()->GetItemsByID(EZyItemType::eIT_Evolve, dustID)) held = item->Amount;
    ShopCommon::SetText(m_HeldText.get(), std::to_string(held));
    // The two labels share one button and are never shown together. The limit of one copy matches
    // the test in PageDeComposeSelect, so the label agrees with what a press will do.
    UIElement::Show(m_SelectAllLabel, copies < 1);
    UIElement::Show(m_CancelAllLabel, copies > 0);
    UIElement::Show(m_DecomposeEmpty, m_PageDecomposeData.empty());
}

void CardUI::SetCardPageDecomposeItem(int index, ScrollViewCell* c) {
    auto* cell = dynamic_cast<CardPageDecomposeItem*>(c);
    if (!cell) return;
    if (index < 0 || index >= static_cast<int>(m_PageDecomposeData.size())) {
        cell->m_CardData = nullptr;
        return;
    }
    const ::CardData* card = m_PageDecomposeData[static_cast<size_t>(index)];
    cell->IALoader = IALoader;
    cell->m_CardData = card;
    cell->Index = index;
    // Reset before the search because the cell is reused; a card without a choice would otherwise
    // keep the number of the card shown there before.
    cell->m_SelectNum = 0;
    for (const DecomposeData& d : m_DecomposeData)
        if (d.m_ID == card->ID) cell->m_SelectNum = d.m_Num;
}

// Sets the count for a card and does not add to it: calling with 2 and then 3 leaves 3. Updating
// in place keeps one entry per card, which the totals rely on. A count of 0 stays as an entry,
// adds nothing to the totals and is skipped by DecomposeRequest.
void CardUI::AddDeCompose(const ::CardData& card, int32_t count, bool redraw) {
    bool found = false;
    for (DecomposeData& d : m_DecomposeData)
        if (d.m_ID == card.ID) {
            d.m_Num = count;
            found = true;
            break;
        }
    if (!found) m_DecomposeData.emplace_back(card, count);
    if (redraw) SetPageDecomposeData();
}

// With nothing chosen, picks all but one copy of each listed card, so 4 held gives 3. Otherwise it
// clears every choice, including those on cards the filter hides.
void CardUI::PageDeComposeSelect() {
    ZY_HOTFIX("CardUI.PageDeComposeSelect");
    if (DecomposeTotals(m_DecomposeData).first < 1) {
        // Passes false for redraw so the page is rebuilt once at the end, not once per card. A
        // rebuild here would also replace the vector this loop is walking.
        for (const ::CardData* card : m_PageDecomposeData) AddDeCompose(*card, card->Num - 1, false);
    } else {
        m_DecomposeData.clear();
    }
    SetPageDecomposeData();
}

// The choices pass through DecomposeRequest at the moment of sending, so the counts fit the copies
// held now and not those held when the player chose. They are cleared afterwards, so the next draw
// starts from zero and the same choices are not sent twice.
void CardUI::DeCompose() {
    ZY_HOTFIX("CardUI.DeCompose");
    std::vector<DecomposeData> request;
    if (DB::IsValid() && DB::Card()) request = DecomposeRequest(m_DecomposeData, *DB::Card());
    SendData::DeComposeCards(request);
    m_DecomposeData.clear();
}
