#include "client/ui/newvoice/NewVoiceTeamUI.h"

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/TeamDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/newvoice/NewVoiceCommon.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/widgets/gestures/PressGestures.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

using ZyType::EFilterTeamType;
using ZyType::ESortSequenceType;

// --- list row and slot ---------------------------------------------------------------

void NewVoiceTeamWindowTeamItem::Init(engine::GameObject* item) {
    ScrollViewCell::Init(item);
    Bind(item);
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { if (m_Owner) Select(); });
    if (!item) return;
    LongPress* press = item->GetComponent<LongPress>();
    if (!press) {
        press = item->AddComponent<LongPress>();
        press->m_LeadTime = 0.5f;
        press->m_Period = 0.1f;
    }
    m_Hold = press->AddLongPress([this](const engine::PointerEventData&) {
        // Only while the team screen is on top.
        if (m_Owner && m_CardData && UIManager::IsTopUI(UIName::EUI::ui_newvoice_team)) m_Owner->ShowTeamCardValue(m_CardData);
    });
    m_HoldEnd = press->AddLongPressEnd([this](const engine::PointerEventData&) { if (m_Owner) m_Owner->CloseTeamCardValue(); });
}

void NewVoiceTeamWindowTeamItem::SetView() {
    Draw(m_Loader, m_Card, m_Card ? TeamSetting::TeamCardCell::Look::OfRow(m_Look) : TeamSetting::TeamCardCell::Look{});
}

void NewVoiceTeamWindowTeamItem::Select() {
    ZY_HOTFIX("NewVoiceTeamWindowTeamItem.Select");
    if (!m_Owner || !m_CardData || !m_Look.m_CanUse || !UIManager::IsTopUI(UIName::EUI::ui_newvoice_team)) return;
    m_Owner->SelectMember(m_CardData->ID, Index);
}

NewVoiceTeamCard::NewVoiceTeamCard(NewVoiceTeamUI* owner, engine::GameObject* item, int32_t loc) : m_Loc(loc) {
    Bind(item);
    engine::Ref<NewVoiceTeamUI> ref(owner);
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([ref, loc] { if (ref) ref->SetSelection(loc); });
}

// --- the screen -----------------------------------------------------------------------

NewVoiceTeamUI::~NewVoiceTeamUI() = default;

bool NewVoiceTeamUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("NewVoiceTeamUI.Init");
    SetMenuShow(false, false, false, false);
    GetChilds();
    m_TeamCards = StoredIDs(kTeamKind);
    SetData();
    return true;
}

void NewVoiceTeamUI::SetMenuState() {
    SetMenuShow(false, false, false, false);
    MainMenu::SetMenuState();
}

void NewVoiceTeamUI::Refresh(ERefresh code, IRefreshData* data) {
    ZY_HOTFIX("NewVoiceTeamUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_LeaveNewVoiceRoom: NewVoiceCommon::OnLeaveNewVoiceRoom(); break;
        case ERefresh::eER_UpdateNewVoiceRoom:
            SetTopTeamData();
            SetBotTeamData();
            break;
        case ERefresh::eER_NewVoiceReplyInvite: NewVoiceCommon::OnReplyInvite(data); break;
        case ERefresh::eER_NewVoiceRequestChangePosition: NewVoiceCommon::OnRequestChangePosition(data); break;
        case ERefresh::eER_NewVoiceReplyChangePosition: NewVoiceCommon::OnReplyChangePosition(data); break;
        default: break;
    }
}

void NewVoiceTeamUI::GetChilds() {
    if (m_Found) return;
    m_Found = true;
    m_Picker.m_Team.assign(3, 0);
    engine::GameObject* root = gameObject();
    for (size_t i = 0; i < m_Slots.size(); ++i)
        m_Slots[i] = std::make_unique<NewVoiceTeamCard>(
            this, UIElement::Find(root, engine::Format("screen/team/slot0{0}/card", i + 1)), static_cast<int32_t>(i));
    m_List = UIElement::Get<ScrollView>(root, "screen/list");
    m_Empty = UIElement::Find(root, "screen/list/empty");
    for (size_t k = 0; k < m_AttrTotals.size(); ++k)
        m_AttrTotals[k] = UIElement::Get<engine::UIText>(root, engine::Format("screen/attrs/attr0{0}/number", k + 1));
    m_MainType1 = UIElement::Get<engine::Image>(root, "screen/main/type1");
    m_MainType2 = UIElement::Get<engine::Image>(root, "screen/main/type2");
    engine::Ref<NewVoiceTeamUI> self(this);
    if (ScrollView* list = m_List.get()) {
        list->Init<NewVoiceTeamWindowTeamItem>(0);
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            if (self) self->SetNewVoiceTeamWindowTeamItem(*static_cast<NewVoiceTeamWindowTeamItem*>(c), i);
        });
    }
    for (int i = 1; i <= 5; ++i) {
        engine::Toggle* t = UIElement::Get<engine::Toggle>(root, engine::Format("screen/filter/toggle0{0}", i));
        m_KeyToggles.emplace_back(t);
        const auto key = static_cast<EFilterTeamType>(i - 1);
        if (t) t->onValueChanged.AddListener([self, key](bool on) { if (self) self->SetBotTeamFilter(on, key); });
    }
    m_SortToggle = UIElement::Get<engine::Toggle>(root, "screen/filter/sort");
    if (engine::Toggle* t = m_SortToggle.get()) t->onValueChanged.AddListener([self](bool on) { if (self) self->SetSortSequence(on); });
    m_OkBtn = UIElement::Get<engine::Button>(root, "screen/ok_btn");
    if (engine::Button* b = m_OkBtn.get()) b->onClick.AddListener([self] { if (self) self->SetTeam(); });
    m_CancelBtn = UIElement::Get<engine::Button>(root, "screen/cancel_btn");
    if (engine::Button* b = m_CancelBtn.get()) b->onClick.AddListener([self] { if (self) self->Cancel(); });
    std::array<engine::UIText*, 4> values{};
    for (size_t k = 0; k < values.size(); ++k)
        values[k] = UIElement::Get<engine::UIText>(root, engine::Format("screen/value/attr0{0}/number", k + 1));
    m_ValuePanel.Bind(UIElement::Find(root, "screen/value"), values);
    Util::SetScreenSize("screen", transform());
}

std::vector<int32_t> NewVoiceTeamUI::StoredIDs(int32_t kind) {
    TeamDB* teams = DB::IsValid() ? DB::Team() : nullptr;
    const TeamData* team = teams ? teams->GetTeamData(kind) : nullptr;
    std::vector<int32_t> ids = team ? team->GetTeamIDList() : std::vector<int32_t>{};
    ids.resize(3, 0);
    return ids;
}

std::vector<int32_t> NewVoiceTeamUI::StoredTeam() { return StoredIDs(TeamPicker::NewVoiceStoredKind(StoredIDs(kTeamKind))); }

void NewVoiceTeamUI::SetData() {
    ZY_HOTFIX("NewVoiceTeamUI.SetData");
    if (ZyDB::NewVoiceStageData* room = NewVoiceCommon::Room())
        TeamSetting::SetMainAttrIcons(IALoader, NewVoiceCommon::StageRow(room->RecommendID, room->Difficulty),
                                      m_MainType1.get(), m_MainType2.get());
    m_Picker.m_Team = StoredTeam();
    SetTopTeamData();
    SetBotTeamData();
}

void NewVoiceTeamUI::SetTopTeamData() {
    CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    for (size_t k = 0; k < m_Slots.size(); ++k) {
        const int32_t id = m_Picker.m_Team[k];
        CardData* card = id > 0 && cards ? cards->GetCardByID(id) : nullptr;
        // A slot whose id finds no card keeps what it showed.
        if (m_Slots[k] && card) m_Slots[k]->Draw(IALoader, card, {});
    }
    const std::array<int32_t, 4> totals = TeamSetting::AttrTotals(m_Picker.m_Team);
    const std::array<int32_t, 4> stored = TeamSetting::AttrTotals(StoredTeam());
    for (size_t k = 0; k < totals.size(); ++k) {
        engine::UIText* t = m_AttrTotals[k].get();
        ShopCommon::SetText(t, engine::Format("{0}", totals[k]));
        if (t) t->SetColor(TeamSetting::TotalColour(totals[k], stored[k]));
    }
}

void NewVoiceTeamUI::SetBotTeamData() {
    CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    if (!cards) return;
    m_WindowTeamData = cards->GetAllCardsAfterFilter(m_FilterTeamType, m_SortSequenceType, &m_Picker.m_Team, m_RecommendCardID);
    UIElement::Show(m_Empty.get(), m_WindowTeamData.empty());
    m_ListRows = TeamSetting::ShownCards(m_WindowTeamData);
    TeamSetting::ShowRows(m_List.get(), m_ListRows.size());
}

void NewVoiceTeamUI::SetNewVoiceTeamWindowTeamItem(NewVoiceTeamWindowTeamItem& row, int i) {
    row.m_Owner = this;
    row.m_Loader = IALoader;
    const bool shown = i >= 0 && i < static_cast<int>(m_ListRows.size());
    CardData* card = shown ? m_WindowTeamData[m_ListRows[static_cast<size_t>(i)]].get() : nullptr;
    row.m_Card = card;
    row.Index = card ? static_cast<int32_t>(m_ListRows[static_cast<size_t>(i)]) : -1;
    if (engine::GameObject* go = row.m_Item.get()) go->SetName(engine::Format("{0}", row.Index));
    if (card) row.m_Look = m_Picker.Row(row.Index, card->ID, m_RecommendCardID);
}

NewVoiceTeamWindowTeamItem* NewVoiceTeamUI::Row(int i) const {
    ScrollView* list = m_List.get();
    return list ? dynamic_cast<NewVoiceTeamWindowTeamItem*>(list->liveCell(i - list->m_Index)) : nullptr;
}

void NewVoiceTeamUI::SetSelection(int32_t loc) {
    ZY_HOTFIX("NewVoiceTeamUI.SetSelection", loc);
    m_Picker.SetSelection(loc);
    SetTopTeamData();
    SetBotTeamData();
}

void NewVoiceTeamUI::SelectMember(int32_t cardID, int32_t listPos) {
    ZY_HOTFIX("NewVoiceTeamUI.SelectMember", cardID, listPos);
    // The tap that ends a long press only clears its flag.
    if (m_ValuePanel.m_IsLongPress) {
        m_ValuePanel.m_IsLongPress = false;
        return;
    }
    if (!m_Picker.SelectMember(cardID, listPos)) return;
    SetTopTeamData();
    SetBotTeamData();
}

void NewVoiceTeamUI::SetBotTeamFilter(bool on, EFilterTeamType key) {
    if (on) m_FilterTeamType = key;
    m_Picker.ResetSelect();
    SetBotTeamData();
}

void NewVoiceTeamUI::SetSortSequence(bool on) {
    // The selection stays on a direction change.
    m_SortSequenceType = on ? ESortSequenceType::eSST_Up : ESortSequenceType::eSST_Down;
    SetBotTeamData();
}

void NewVoiceTeamUI::ShowTeamCardValue(const CardData* card) { m_ValuePanel.ShowTeamCardValue(card); }
void NewVoiceTeamUI::CloseTeamCardValue() { m_ValuePanel.CloseTeamCardValue(); }

void NewVoiceTeamUI::SetTeam() {
    ZY_HOTFIX("NewVoiceTeamUI.SetTeam");
    if (TeamSetting::TeamChanged(m_Picker.m_Team, StoredTeam())) SendData::SetTeamMembers(kTeamKind, m_Picker.m_Team);
    SendData::NewVoiceEndSetting();
    BackBtnClick();
}

void NewVoiceTeamUI::Cancel() {
    ZY_HOTFIX("NewVoiceTeamUI.Cancel");
    SendData::NewVoiceEndSetting();
    BackBtnClick();
}
