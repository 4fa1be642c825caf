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

NewVoiceTeamWindowTeamItem::NewVoiceTeamWindowTeamItem(NewVoiceTeamUI* owner, engine::GameObject* item) : m_Owner(owner) {
    Bind(item);
    engine::Ref<NewVoiceTeamUI> ref(owner);
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([ref, this] { if (ref) Select(); });
    if (!item) return;
    LongPress* press = item->GetComponent<LongPress>();
    if (!press) {
        press = item->AddComponent<LongPress>();
        press->m_LeadTime = 0.5f;
        press->m_Period = 0.1f;
    }
    m_Hold = press->AddLongPress([ref, this](const engine::PointerEventData&) {
        // Only while the team screen is on top.
        if (ref && m_CardData && UIManager::IsTopUI(UIName::EUI::ui_newvoice_team)) ref->ShowTeamCardValue(m_CardData);
    });
    m_HoldEnd = press->AddLongPressEnd([ref](const engine::PointerEventData&) { if (ref) ref->CloseTeamCardValue(); });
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
    m_RowTemplate = UIElement::Find(root, "screen/list/viewport/content/item");
    UIElement::Show(m_RowTemplate.get(), false);
    m_Empty = UIElement::Find(root, "screen/list/empty");
    for (size_t k = 0; k < m_AttrTotals.size(); ++k)
        m_AttrTotals[k] = UIElement::Get<engine::UIText>(root, engine::Format("screen/attrs/attr0{0}/number", k + 1));
    m_MainType1 = UIElement::Get<engine::Image>(root, "screen/main/type1");
    m_MainType2 = UIElement::Get<engine::Image>(root, "screen/main/type2");
    engine::Ref<NewVoiceTeamUI> self(this);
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
    engine::GameObject* tpl = m_RowTemplate.get();
    while (m_Rows.size() < m_WindowTeamData.size() && tpl) {
        engine::GameObject* go = ShopCommon::CloneCell(tpl);
        if (!go) break;
        go->transform()->SetLocalScale({1, 1, 1});
        go->SetActive(true);
        m_Rows.push_back(std::make_unique<NewVoiceTeamWindowTeamItem>(this, go));
    }
    for (size_t i = 0; i < m_Rows.size(); ++i) SetNewVoiceTeamWindowTeamItem(i);
}

void NewVoiceTeamUI::SetNewVoiceTeamWindowTeamItem(size_t i) {
    NewVoiceTeamWindowTeamItem* row = m_Rows[i].get();
    if (engine::GameObject* go = row->m_Item.get()) go->SetName(engine::Format("{0}", i));
    if (i >= m_WindowTeamData.size() || !m_WindowTeamData[i]) {
        row->Index = -1;
        row->Draw(IALoader, nullptr, {});
        return;
    }
    CardData* card = m_WindowTeamData[i].get();
    row->Index = static_cast<int32_t>(i);
    row->m_Look = m_Picker.Row(row->Index, card->ID, m_RecommendCardID);
    row->Draw(IALoader, card, TeamSetting::TeamCardCell::Look::OfRow(row->m_Look));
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
