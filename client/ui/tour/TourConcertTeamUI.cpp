/*
 * Lets the player pick up to three cards for a tour stage and sends them off. m_TeamTemp is the
 * screen's own working team: taps on rows and slots edit it, then the slots, totals and list are
 * redrawn from it. GoNext checks the team and hands it to GoTeam, and the playback opens only when
 * the enter-stage refresh arrives. m_sceneID and m_ConcertKey have to be set first, the scene id
 * before Init. Init hides other screens, and OnDestroy shows them again.
 */
#include "client/ui/tour/TourConcertTeamUI.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/TourConcertRules.h"
#include "client/ui/tour/TourScreens.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

TourConcertDB* Tours() { return DB::IsValid() ? DB::TourConcert() : nullptr; }

// Without a store each card counts as full, so no badge shows and no card is refused for its HP.
int32_t HpPercent(int32_t cardID) {
    TourConcertDB* tours = Tours();
    return tours ? tours->GetNowTourConcertCardHpPercent(cardID) : 100;
}

// Slots and rows look the screen up at each tap and ignore the tap when it is null.
TourConcertTeamUI* Screen() { return UIManager::GetUI<TourConcertTeamUI>(UIName::EUI::ui_tourconcert_team); }

}  // namespace

// --- slot -----------------------------------------------------------------------------

TourConcertTeamItem::TourConcertTeamItem(engine::GameObject* item) {
    BindSlot(item);
    // A slot without an object stops here and gets neither HP widgets nor a listener.
    if (!item) return;
    m_Hp = UIElement::Find(item, "card/hp");
    m_HpTxt = UIElement::Get<engine::UIText>(item, "card/hp/txt");
    if (engine::Button* b = m_BtnSelect.get()) b->onClick.AddListener([this] { DeleteSelf(); });
}

void TourConcertTeamItem::SetData(ILoadAdapter* loader, CardData* card) {
    // Kept before the draw, so that a later tap removes the card now shown, or does nothing when
    // the slot is empty.
    m_CardData = card;
    // The card is dereferenced right below, so this line relies on DrawSlot returning false for a
    // null card.
    if (!DrawSlot(loader, card, true)) return;
    const std::string badge = TourConcertRules::HpBadge(HpPercent(card->ID));
    // At full HP the badge text is empty, and the whole badge is hidden rather than shown blank.
    UIElement::Show(m_Hp.get(), !badge.empty());
    if (!badge.empty()) ShopCommon::SetText(m_HpTxt.get(), badge);
}

void TourConcertTeamItem::DeleteSelf() {
    ZY_HOTFIX("TourConcertTeamItem.DeleteSelf");
    TourConcertTeamUI* screen = Screen();
    if (!screen || !m_CardData) return;
    screen->ReomoveFromTeam(m_CardData->ID);
}

// --- list row -------------------------------------------------------------------------

void SelectTourConcertTeamItem::Init(engine::GameObject* item) {
    ScrollViewCell::Init(item);
    Bind(item);
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { Select(); });
}

void SelectTourConcertTeamItem::SetData(ILoadAdapter* loader) {
    Look look;
    look.m_Using = m_IsUsing;
    look.m_Effect = m_IsUsing;
    look.m_Select = m_IsSelect;
    // Without a card there is no HP to ask for, and the extra text keeps its default.
    if (m_CardData) look.m_Extra = TourConcertRules::HpBadge(HpPercent(m_CardData->ID));
    Draw(loader, m_CardData, look);
}

void SelectTourConcertTeamItem::Select() {
    ZY_HOTFIX("SelectTourConcertTeamItem.Select");
    TourConcertTeamUI* screen = Screen();
    if (!screen || !m_CardData) return;
    // Refuses the tap before the screen sees it, which is why SelectCard may pass 100 as the HP.
    // It holds for team members too: once at 0 % they leave the team through their slot, not
    // through the list.
    if (HpPercent(m_CardData->ID) == 0) {
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_8704_HPOut));
        return;
    }
    screen->SelectCard(m_CardData->ID);
}

// --- the screen -----------------------------------------------------------------------

TourConcertTeamUI::~TourConcertTeamUI() = default;

bool TourConcertTeamUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("TourConcertTeamUI.Init");
    SetMenuShow(false, false, true, false);
    // Has to precede SetData, which draws into the slots and reads the team that are both set up
    // here.
    GetChilds();
    SetData();
    // Paired with ShowAllUI in OnDestroy; dropping one of the two would leave the screens hidden
    // or never hide them.
    if (UIManager* m = UIManager::main.get()) m->HideAllUI(UIName::EUI::ui_mainstage);
    return true;
}

void TourConcertTeamUI::SetMenuState() {
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void TourConcertTeamUI::UpdateData() {}

void TourConcertTeamUI::OnDestroy() {
    // The screens below were hidden while this one was open.
    if (UIManager* m = UIManager::main.get()) m->ShowAllUI();
    MainMenu::OnDestroy();
}

void TourConcertTeamUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("TourConcertTeamUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_TourConcertReset: MainMenu::HomeBtnClick(); break;
        // The answer to the request GoNext sent; the playback opens from here and not from the
        // button.
        case ERefresh::eER_EnterTourConcertStage: OnEnterStage(); break;
        // Redraws the slots, button and totals but leaves the card list as it is.
        case ERefresh::eER_TeamRefresh: SetPageTeamData(); break;
        default: break;
    }
}

void TourConcertTeamUI::GetChilds() {
    // A second pass would empty the team being built and add every listener twice.
    if (m_Found) return;
    m_Found = true;
    // Three empty slots. The length is the team's limit, because the slot editors fill existing
    // zeros and never add entries.
    m_TeamTemp.assign(3, 0);
    engine::GameObject* root = gameObject();
    for (size_t i = 0; i < m_PageItems.size(); ++i)
        m_PageItems[i] = std::make_unique<TourConcertTeamItem>(UIElement::Find(root, engine::Format("screen/team/slot0{0}", i + 1)));
    m_TeamList = UIElement::Get<ScrollView>(root, "screen/list");
    m_Empty = UIElement::Find(root, "screen/list/empty");
    m_Title = UIElement::Get<engine::UIText>(root, "screen/title/txt");
    m_Hint = UIElement::Get<engine::UIText>(root, "screen/hint");
    for (size_t k = 0; k < m_AttrTotals.size(); ++k)
        m_AttrTotals[k] = UIElement::Get<engine::UIText>(root, engine::Format("screen/attrs/attr0{0}/number", k + 1));
    m_MainType1 = UIElement::Get<engine::Image>(root, "screen/main/type1");
    m_MainType2 = UIElement::Get<engine::Image>(root, "screen/main/type2");
    engine::Ref<TourConcertTeamUI> self(this);
    if (ScrollView* list = m_TeamList.get()) {
        list->Init<SelectTourConcertTeamItem>(0);
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* row = static_cast<SelectTourConcertTeamItem*>(c);
            if (!self) return;
            const bool shown = i >= 0 && i < static_cast<int>(self->m_TeamRows.size());
            row->m_Loader = self->IALoader;
            // m_TeamRows holds indexes into m_TeamCards, so a list position goes through both.
            // Positions outside the rows get a null card, which clears a recycled cell.
            row->m_CardData = shown ? self->m_TeamCards[self->m_TeamRows[static_cast<size_t>(i)]].get() : nullptr;
            // Compared with the team at feed time, so the list has to be shown again after each
            // team edit or its marks go stale.
            row->m_IsUsing = row->m_CardData && TeamSetting::IsMember(self->m_TeamTemp, row->m_CardData->ID);
        });
    }
    for (int i = 1; i <= 5; ++i) {
        engine::Toggle* t = UIElement::Get<engine::Toggle>(root, engine::Format("screen/filter/toggle0{0}", i));
        m_TeamToggles.emplace_back(t);
        if (t) t->onValueChanged.AddListener([self](bool) { if (self) self->SetTeamFilter(); });
    }
    m_TeamSort2 = UIElement::Get<engine::Toggle>(root, "screen/filter/sort");
    if (engine::Toggle* t = m_TeamSort2.get()) t->onValueChanged.AddListener([self](bool on) { if (self) self->ChangeTeamSort(on); });
    m_BtnGo = UIElement::Get<engine::Button>(root, "screen/go_btn");
    if (engine::Button* b = m_BtnGo.get()) b->onClick.AddListener([self] { if (self) self->GoNext(); });
    m_BtnGoImg = UIElement::Get<engine::Image>(root, "screen/go_btn");
    // The untouched colour is kept because SetPageTeamData works out the grey from it at each
    // redraw; starting from the current colour would drift further with every call.
    if (engine::Image* g = m_BtnGoImg.get()) m_GoColour = g->color();
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/btn_back"))
        b->onClick.AddListener([self] { if (self) self->BackBtnClick(); });
}

void TourConcertTeamUI::SetData() {
    ZY_HOTFIX("TourConcertTeamUI.SetData");
    const MainMapQueryTable* map = QueryDB::MainMap();
    m_sceneData = map ? map->GetDataByID(m_sceneID) : nullptr;
    // With an unknown scene id nothing is drawn, and the null m_sceneData later stops GoTeam and
    // OnEnterStage as well.
    if (!m_sceneData) return;
    TeamSetting::SetMainAttrIcons(IALoader, m_sceneData, m_MainType1.get(), m_MainType2.get());
    int32_t level = 0;
    // This level only fills the hint text; the list below is limited by TEAM_LIMIT_LV. It stays 0
    // when the table is not loaded.
    if (const ParameterQueryTable* params = QueryDB::Param()) params->GetIntValue(EParamIndex::e1003_ConcertLimitLv, level);
    ShopCommon::SetText(m_Hint.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_8703_LvToGoTeam), level));
    const StageTextQueryTable* texts = QueryDB::StageText();
    if (const ZyStageTextQueryRow* t = texts ? texts->GetDataByID(m_sceneData->m_StageNameID) : nullptr)
        ShopCommon::SetText(m_Title.get(), t->m_Content);
    SetPageTeamData();
    SetBotTeamData();
}

void TourConcertTeamUI::SetPageTeamData() {
    ZY_HOTFIX("TourConcertTeamUI.SetPageTeamData");
    CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    for (size_t k = 0; k < m_PageItems.size(); ++k) {
        TourConcertTeamItem* slot = m_PageItems[k].get();
        if (!slot) continue;
        const int32_t id = k < m_TeamTemp.size() ? m_TeamTemp[k] : 0;
        // Id 0, or a missing card store, gives a null card and so an empty slot.
        slot->SetData(IALoader, id > 0 && cards ? cards->GetCardByID(id) : nullptr);
    }
    if (engine::Image* g = m_BtnGoImg.get()) {
        // Only the colour depends on this. The button still takes the tap, and CheckGoTeam then
        // explains what is missing.
        const bool anyone = std::any_of(m_TeamTemp.begin(), m_TeamTemp.end(), [](int32_t id) { return id > 0; });
        // For an empty team each channel is squeezed into 0.55 to 0.75: a white button becomes
        // 0.75 grey and a black one 0.55. Alpha is unchanged.
        engine::Color c = m_GoColour;
        // an empty team cannot set out: the button greys right down, as a disabled one does
        if (!anyone) c = engine::Color(c.r * 0.2f + 0.55f, c.g * 0.2f + 0.55f, c.b * 0.2f + 0.55f, c.a);
        g->SetColor(c);
    }
    const std::array<int32_t, 4> totals = TeamSetting::AttrTotals(m_TeamTemp);
    for (size_t k = 0; k < totals.size(); ++k) ShopCommon::SetText(m_AttrTotals[k].get(), engine::Format("{0}", totals[k]));
}

void TourConcertTeamUI::SetBotTeamData() {
    ZY_HOTFIX("TourConcertTeamUI.SetBotTeamData");
    CardDB* cards = DB::IsValid() ? DB::Card() : nullptr;
    if (!cards) return;
    int32_t recommended = 0;
    // The working team is passed in too, so the cards have to be fetched again after an edit, not
    // just redrawn.
    m_TeamCards = cards->GetLimitLvCardsAfterSort(TEAM_LIMIT_LV, m_TeamSortType1, m_TeamSortType2, &m_TeamTemp, recommended);
    // Depends on the fetched cards, before ShownCards picks the rows to show.
    UIElement::Show(m_Empty.get(), m_TeamCards.empty());
    // Refilled right after m_TeamCards, since the old indexes do not fit the new list.
    m_TeamRows = TeamSetting::ShownCards(m_TeamCards);
    TeamSetting::ShowRows(m_TeamList.get(), m_TeamRows.size());
}

void TourConcertTeamUI::SetTeamFilter() {
    m_TeamSortType1 = TeamSetting::KeyFromToggles(m_TeamToggles);
    SetBotTeamData();
}

void TourConcertTeamUI::ChangeTeamSort(bool on) {
    // A toggle event that leaves the direction as it was does not rebuild the list.
    if (TeamSetting::ChangeDirection(on, m_TeamSortType2)) SetBotTeamData();
}

// The argument type picks the overload: ChangeTeamSort(1) sets the filter key here,
// ChangeTeamSort(true) sets the direction. The toggles are not moved, so the next toggle change
// replaces this key.
void TourConcertTeamUI::ChangeTeamSort(int32_t key) {
    const auto k = static_cast<ZyType::EFilterTeamType>(key);
    if (k == m_TeamSortType1) return;
    m_TeamSortType1 = k;
    SetBotTeamData();
}

void TourConcertTeamUI::SelectCard(int32_t cardID) {
    ZY_HOTFIX("TourConcertTeamUI.SelectCard", cardID);
    // Members are handled first, so removal takes the same path, with the same redraw, as a tap on
    // the slot.
    if (TeamSetting::IsMember(m_TeamTemp, cardID)) {
        ReomoveFromTeam(cardID);
        return;
    }
    // The row has checked the HP already.
    if (TourConcertRules::TapTeamRow(m_TeamTemp, cardID, 100) == TourConcertRules::ETeamTap::TeamFull) {
        // A full team is the only refusal possible here, as members are dealt with above and the
        // HP passed is 100. The team is unchanged, so nothing is redrawn.
        MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                         Util::GetTextIndex(ETextIndex::eTI_8711_TourConcertTeamFull));
        return;
    }
    // The slots and the list both show the team, so each edit refreshes both.
    SetPageTeamData();
    SetBotTeamData();
}

void TourConcertTeamUI::ReomoveFromTeam(int32_t cardID) {
    ZY_HOTFIX("TourConcertTeamUI.ReomoveFromTeam", cardID);
    // Later cards move forward, so {12, 30, 45} without 30 becomes {12, 45, 0}. An id outside the
    // team changes nothing.
    TourConcertRules::RemoveAndPack(m_TeamTemp, cardID);
    SetPageTeamData();
    SetBotTeamData();
}

bool TourConcertTeamUI::CheckGoTeam() {
    // HP is read again at this moment, because picking a card checked it only at the time of the
    // tap. The first member found at 0 % stops the check.
    switch (TourConcertRules::CheckGoTeam(m_TeamTemp, HpPercent)) {
        case TourConcertRules::ETeamGo::MemberOutOfHp:
            Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_8701_TeamCantFight);
            return false;
        case TourConcertRules::ETeamGo::NoMember:
            MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_8702_AtLeastOne));
            return false;
        case TourConcertRules::ETeamGo::Go: return true;
    }
    // Not reached for the three named results; it gives the function a value on every path.
    return false;
}

void TourConcertTeamUI::GoNext() {
    ZY_HOTFIX("TourConcertTeamUI.GoNext");
    if (!CheckGoTeam()) return;
    // GoTeam copies the team into the store before sending, so edits made here while the answer is
    // awaited do not alter it.
    if (TourConcertDB* tours = Tours()) TourConcertRules::GoTeam(*tours, m_ConcertKey, m_sceneData, m_TeamTemp);
}

void TourConcertTeamUI::OnEnterStage() {
    ZY_HOTFIX("TourConcertTeamUI.OnEnterStage");
    // A repeated enter event must not open a second playback while one exists.
    if (!m_sceneData || UIManager::GetUI(UIName::GetUIName(UIName::EUI::ui_tourconcert_performance))) return;
    TourScreens::OpenPerformance();
}
