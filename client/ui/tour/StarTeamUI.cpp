/*
 * Lets the player edit the three-card star arena team. All edits happen on a working copy,
 * m_Picker.m_Team, which SetData loads from the stored team. Taps on slots and list rows go to the
 * picker, and then the slots, the totals and the card list are redrawn from its state. The list is
 * built in two steps, the filtered cards and then the positions of those to show, and rows are
 * filled through a callback as the list needs them. ChangeTeam sends the working copy, while Back
 * simply leaves.
 */
#include "client/ui/tour/StarTeamUI.h"

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/TeamDB.h"
#include "client/store/social/PVPDB.h"
#include "client/tables/PVPQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/gestures/PressGestures.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

// --- list row and slot ---------------------------------------------------------------

void StarTeamWindowTeamItem::Init(engine::GameObject* item) {
    ScrollViewCell::Init(item);
    Bind(item);
    // The row has no owner until the screen first fills it, and the Ref turns false once the
    // screen is gone; both cases ignore the tap.
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { if (m_Owner) Select(); });
    if (!item) return;
    // The tap stays the button's; the press only shows and hides the values.
    LongPress* press = item->GetComponent<LongPress>();
    // A LongPress already on the template keeps its own lead time; only one added here gets
    // kPressLead.
    if (!press) {
        press = item->AddComponent<LongPress>();
        press->m_LeadTime = kPressLead;
    }
    m_Press = press->AddLongPress([this](const engine::PointerEventData&) {
        if (m_Owner && m_CardData && UIManager::IsTopUI(UIName::EUI::ui_star_team)) m_Owner->ShowTeamCardValue(m_CardData);
    });
    // Unlike the press, the release does not ask whether this screen is on top, so the values also
    // close when another screen has opened during the press.
    m_PressEnd = press->AddLongPressEnd([this](const engine::PointerEventData&) {
        if (m_Owner) m_Owner->CloseTeamCardValue();
    });
}

void StarTeamWindowTeamItem::SetView() {
    // A row without a card gets a blank look, because m_Look still holds the marks of the last
    // card it showed.
    Draw(m_Loader, m_Card, m_Card ? TeamSetting::TeamCardCell::Look::OfRow(m_Look) : TeamSetting::TeamCardCell::Look{});
}

void StarTeamWindowTeamItem::Select() {
    ZY_HOTFIX("StarTeamWindowTeamItem.Select");
    // Covered rows and taps under another screen are ignored.
    if (!m_Owner || !m_CardData || !m_Look.m_CanUse || !UIManager::IsTopUI(UIName::EUI::ui_star_team)) return;
    // Index is the card's position in m_WindowTeamData, not the row number on screen.
    m_Owner->SelectMember(m_CardData->ID, Index);
}

StarTeamCard::StarTeamCard(StarTeamUI* owner, engine::GameObject* item, int32_t loc) : m_Loc(loc) {
    Bind(item);
    engine::Ref<StarTeamUI> ref(owner);
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([ref, loc] { if (ref) ref->ChangeLoc(loc); });
}

// --- the screen -----------------------------------------------------------------------

StarTeamUI::~StarTeamUI() = default;

bool StarTeamUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("StarTeamUI.Init");
    SetMenuShow(false, false, true, false);
    // The widgets have to be found first, as SetData draws into the slots, the totals and the
    // list.
    GetChilds();
    SetData();
    return true;
}

void StarTeamUI::SetMenuState() {
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void StarTeamUI::Refresh(ERefresh code, IRefreshData*) {
    // The stored team comes back on a rank refresh; unsaved edits are lost.
    if (code == ERefresh::eER_StarRank) SetData();
}

void StarTeamUI::GetChilds() {
    // Running this twice would double the listeners and replace the slots.
    if (m_Found) return;
    m_Found = true;
    // One entry per slot, 0 for an empty one. SetTopTeamData indexes the team by slot without a
    // size check, so it must keep three entries.
    m_Picker.m_Team.assign(3, 0);
    engine::GameObject* root = gameObject();
    // Object names count from 1 but positions from 0: i = 0 binds "slot01" and reports position 0
    // to ChangeLoc.
    for (size_t i = 0; i < m_Slots.size(); ++i)
        m_Slots[i] = std::make_unique<StarTeamCard>(
            this, UIElement::Find(root, engine::Format("screen/team/slot0{0}/card", i + 1)), static_cast<int32_t>(i));
    m_List = UIElement::Get<ScrollView>(root, "screen/list");
    m_Empty = UIElement::Find(root, "screen/list/empty");
    for (size_t k = 0; k < m_AttrTotals.size(); ++k)
        m_AttrTotals[k] = UIElement::Get<engine::UIText>(root, engine::Format("screen/attrs/attr0{0}/number", k + 1));
    m_MainType1 = UIElement::Get<engine::Image>(root, "screen/main/type1");
    m_MainType2 = UIElement::Get<engine::Image>(root, "screen/main/type2");
    engine::Ref<StarTeamUI> self(this);
    if (ScrollView* list = m_List.get()) {
        list->Init<StarTeamWindowTeamItem>(0);
        // The static_cast holds because the list was initialised with StarTeamWindowTeamItem just
        // above; the two types must change together.
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            if (self) self->SetStarTeamWindowTeamItem(*static_cast<StarTeamWindowTeamItem*>(c), i);
        });
    }
    for (int i = 1; i <= 5; ++i) {
        engine::Toggle* t = UIElement::Get<engine::Toggle>(root, engine::Format("screen/filter/toggle0{0}", i));
        // A toggle that is not found still takes its place in the vector, so the later ones keep
        // the positions from which KeyFromToggles works out the key.
        m_KeyToggles.emplace_back(t);
        if (t) t->onValueChanged.AddListener([self](bool) { if (self) self->SetBotTeamFilter(); });
    }
    m_SortToggle = UIElement::Get<engine::Toggle>(root, "screen/filter/sort");
    if (engine::Toggle* t = m_SortToggle.get()) t->onValueChanged.AddListener([self](bool on) { if (self) self->ChangeBotTeamSort(on); });
    std::array<engine::UIText*, 4> values{};
    for (size_t k = 0; k < values.size(); ++k)
        values[k] = UIElement::Get<engine::UIText>(root, engine::Format("screen/value/attr0{0}/number", k + 1));
    m_ValuePanel.Bind(UIElement::Find(root, "screen/value"), values);
    m_ValuePanel.CloseTeamCardValue();
    m_OkBtn = UIElement::Get<engine::Button>(root, "screen/ok_btn");
    if (engine::Button* b = m_OkBtn.get()) b->onClick.AddListener([self] { if (self) self->ChangeTeam(); });
    m_CancelBtn = UIElement::Get<engine::Button>(root, "screen/cancel_btn");
    if (engine::Button* b = m_CancelBtn.get()) b->onClick.AddListener([self] { if (self) self->Back(); });
    Util::SetScreenSize("screen", transform());
}

std::vector<int32_t> StarTeamUI::StoredTeam() {
    TeamDB* teams = DB::IsValid() ? DB::Team() : nullptr;
    const TeamData* team = teams ? teams->GetTeamData(kTeamKind) : nullptr;
    std::vector<int32_t> ids = team ? team->GetTeamIDList() : std::vector<int32_t>{};
    // Always three entries: a stored team of one card, 12, becomes 12, 0, 0, a longer one is cut,
    // and a missing store or team gives three zeros.
    ids.resize(3, 0);
    return ids;
}

void StarTeamUI::SetData() {
    ZY_HOTFIX("StarTeamUI.SetData");
    ZyDB::PVPDB* arena = DB::IsValid() ? DB::PVP() : nullptr;
    const PVPQueryTable* table = QueryDB::PVP();
    // Without the store, the table or the current arena's row, the two attribute icons stay as
    // they are, but the team is still loaded.
    if (const PVPQueryRow* row = arena && table ? table->GetDataByID(arena->m_NowPVP) : nullptr) {
        int32_t a = 1, b = 1;
        row->GetMax2Attr(a, b);
        ShopCommon::LoadIcon(IALoader, m_MainType1.get(), Util::GetStageAttrIcon(static_cast<EBaseAttrDataType>(a)));
        ShopCommon::LoadIcon(IALoader, m_MainType2.get(), Util::GetStageAttrIcon(static_cast<EBaseAttrDataType>(b)));
    }
    // Both draws below read the working team, so it is replaced first. The rest of the picker's
    // state is not reset here.
    m_Picker.m_Team = StoredTeam();
    SetTopTeamData();
    SetBotTeamData();
}

void StarTeamUI::SetTopTeamData() {
    CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    for (size_t k = 0; k < m_Slots.size(); ++k) {
        StarTeamCard* slot = m_Slots[k].get();
        const int32_t id = m_Picker.m_Team[k];
        // An empty slot, or a card no longer in the store, is drawn with a null card.
        if (slot) slot->Draw(IALoader, id > 0 && cards ? cards->GetCardByID(id) : nullptr, {});
    }
    const std::array<int32_t, 4> totals = TeamSetting::AttrTotals(m_Picker.m_Team);
    // The stored team is read anew on each draw, so the colour of each total compares the edited
    // team with what is stored now.
    const std::array<int32_t, 4> stored = TeamSetting::AttrTotals(StoredTeam());
    for (size_t k = 0; k < totals.size(); ++k) {
        engine::UIText* t = m_AttrTotals[k].get();
        ShopCommon::SetText(t, engine::Format("{0}", totals[k]));
        if (t) t->SetColor(TeamSetting::TotalColour(totals[k], stored[k]));
    }
}

void StarTeamUI::SetBotTeamData() {
    CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    if (!cards) return;
    // The filter also takes the working team, which is why a placement rebuilds the list and not
    // just the slots.
    m_WindowTeamData =
        cards->GetAllCardsAfterFilter(m_WindowTeamSortType1, m_WindorTeamSortType2, &m_Picker.m_Team, m_RecommendCardID);
    UIElement::Show(m_Empty.get(), m_WindowTeamData.empty());
    // These are positions in m_WindowTeamData, so they must be renewed whenever that list is, and
    // before ShowRows has the list display them.
    m_ListRows = TeamSetting::ShownCards(m_WindowTeamData);
    TeamSetting::ShowRows(m_List.get(), m_ListRows.size());
}

void StarTeamUI::SetStarTeamWindowTeamItem(StarTeamWindowTeamItem& row, int i) {
    row.m_Owner = this;
    row.m_Loader = IALoader;
    const bool shown = i >= 0 && i < static_cast<int>(m_ListRows.size());
    // Two lookups lead to the card: with m_ListRows 0, 2, 5, row 1 shows card 2 and gets Index 2.
    // The row only borrows the pointer; m_WindowTeamData owns the card entry. A row out of range
    // gets null and Index -1.
    CardData* card = shown ? m_WindowTeamData[m_ListRows[static_cast<size_t>(i)]].get() : nullptr;
    row.m_Card = card;
    row.Index = card ? static_cast<int32_t>(m_ListRows[static_cast<size_t>(i)]) : -1;
    if (card) row.m_Look = m_Picker.Row(row.Index, card->ID, m_RecommendCardID);
}

StarTeamWindowTeamItem* StarTeamUI::Row(int i) const {
    ScrollView* list = m_List.get();
    // Live cells are counted from the list's m_Index: with m_Index 4, row 6 is live cell 2.
    return list ? dynamic_cast<StarTeamWindowTeamItem*>(list->liveCell(i - list->m_Index)) : nullptr;
}

void StarTeamUI::ChangeLoc(int32_t loc) {
    ZY_HOTFIX("StarTeamUI.ChangeLoc", loc);
    // A tap may only select, or it may complete a swap, so the slots, totals and list are all
    // redrawn either way.
    m_Picker.SetSelection(loc);
    SetTopTeamData();
    SetBotTeamData();
}

void StarTeamUI::SelectMember(int32_t cardID, int32_t listPos) {
    ZY_HOTFIX("StarTeamUI.SelectMember", cardID, listPos);
    // False from the picker means there is nothing to redraw.
    if (!m_Picker.SelectMember(cardID, listPos)) return;
    SetTopTeamData();
    SetBotTeamData();
}

void StarTeamUI::SetBotTeamFilter() {
    // The selection stays on a key change.
    m_WindowTeamSortType1 = TeamSetting::KeyFromToggles(m_KeyToggles);
    // The team itself is unchanged by a filter, so the slots and totals need no redraw.
    SetBotTeamData();
}

void StarTeamUI::ChangeBotTeamSort(bool on) {
    // ChangeDirection updates the sort direction in place and returns false when there is nothing
    // to rebuild.
    if (!TeamSetting::ChangeDirection(on, m_WindorTeamSortType2)) return;
    // Dropped before the rebuild, since each row takes its marks from the picker as it is filled.
    m_Picker.ResetSelect();
    SetBotTeamData();
}

void StarTeamUI::ChangeTeam() {
    ZY_HOTFIX("StarTeamUI.ChangeTeam");
    // The comparison is with the store as it is now, so an edit that was undone sends nothing. The
    // screen closes in both cases.
    if (TeamSetting::TeamChanged(m_Picker.m_Team, StoredTeam())) SendData::SetTeamMembers(kTeamKind, m_Picker.m_Team);
    BackBtnClick();
}

void StarTeamUI::ShowTeamCardValue(const CardData* card) {
    ZY_HOTFIX("StarTeamUI.ShowTeamCardValue");
    // Repeated calls while the press is held do nothing.
    if (!card || m_ValuePanel.IsShown()) return;
    m_ValuePanel.ShowTeamCardValue(card);
    // Set only when the panel really opens; closing the panel does not clear it.
    m_Picker.m_IsLongPress = true;
}

void StarTeamUI::CloseTeamCardValue() {
    ZY_HOTFIX("StarTeamUI.CloseTeamCardValue");
    m_ValuePanel.CloseTeamCardValue();
}

void StarTeamUI::Back() {
    ZY_HOTFIX("StarTeamUI.Back");
    // Nothing is sent, so edits in the working copy do not reach the stored team.
    BackBtnClick();
}
