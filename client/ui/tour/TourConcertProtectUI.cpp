/*
 * Draws the two guard slots of a tour beside the list of cards that can fill them, and sends the
 * slots on request. Init finds the widgets, then InitData looks up the two target ids and points
 * m_TeamTemp at the store's guard list, then SetData draws everything from these. Row taps, slot
 * taps and the quick fill edit that list in place and redraw, so an edit stands in the store
 * before any request goes out. m_ConcertKey has to be set before Init, because both lookups use
 * it.
 */
#include "client/ui/tour/TourConcertProtectUI.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CardData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/DispatchQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/shops/ShopCommon.h"
#include "client/ui/tour/TourBattleScore.h"
#include "client/ui/tour/TourConcertRules.h"
#include "client/ui/tour/TourScreens.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace {

// Slots and rows keep no pointer to the screen; they look it up at each tap and do nothing when
// the result is null.
TourConcertProtectUI* Screen() { return UIManager::GetUI<TourConcertProtectUI>(UIName::EUI::ui_tourconcert_protect); }
CardDB* Cards() { return DB::IsValid() ? DB::Card() : nullptr; }

// Yields 0 when the parameter table is not loaded, so the percentage can still be computed.
int32_t Param(EParamIndex index) {
    int32_t v = 0;
    if (const ParameterQueryTable* params = QueryDB::Param()) params->GetIntValue(index, v);
    return v;
}

}  // namespace

// --- guard slot -----------------------------------------------------------------------

TourConcertProtectTeamItem::TourConcertProtectTeamItem(engine::GameObject* item) {
    BindSlot(item);
    // The listener captures this, so the slot object has to live as long as its button can be
    // clicked.
    if (engine::Button* b = m_BtnSelect.get()) b->onClick.AddListener([this] { DeleteSelf(); });
}

// An evolved guard shows evolved, whichever look the player chose for the card.
void TourConcertProtectTeamItem::SetData() { DrawSlot(IALoader, m_CardData, false); }

// An empty slot has a null m_CardData, so tapping it does nothing. The removal goes through the
// screen because the percentage and the list marks change with it.
void TourConcertProtectTeamItem::DeleteSelf() {
    ZY_HOTFIX("TourConcertProtectTeamItem.DeleteSelf");
    TourConcertProtectUI* screen = Screen();
    if (!screen || !m_CardData) return;
    screen->ReomoveFromTeam(m_CardData->ID);
}

// --- list row -------------------------------------------------------------------------

void SelectTourConcertProtectTeamItem::Init(engine::GameObject* item) {
    ScrollViewCell::Init(item);
    Bind(item);
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { Select(); });
}

void SelectTourConcertProtectTeamItem::SetData() {
    Look look;
    look.m_Select = m_IsSelect;
    // One flag drives both marks. The screen's data setter writes it before the row is drawn.
    look.m_Using = m_IsUsing;
    look.m_Effect = m_IsUsing;
    Draw(IALoader, m_CardData, look);
}

// The same tap adds and removes: the row passes only the id, and SelectGuard decides from what the
// slots hold.
void SelectTourConcertProtectTeamItem::Select() {
    ZY_HOTFIX("SelectTourConcertProtectTeamItem.Select");
    TourConcertProtectUI* screen = Screen();
    if (!screen || !m_CardData) return;
    screen->SelectCard(m_CardData->ID);
}

// --- the screen -----------------------------------------------------------------------

bool TourConcertProtectUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("TourConcertProtectUI.Init");
    // The order matters: InitData hands the loader to slots that GetChilds creates, and SetData
    // reads the ids and the list that InitData finds.
    GetChilds();
    SetMenuShow(false, false, true, false);
    InitData();
    SetData();
    return true;
}

void TourConcertProtectUI::SetMenuState() {
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

void TourConcertProtectUI::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_TourConcertReset) MainMenu::HomeBtnClick();
}

void TourConcertProtectUI::GetChilds() {
    // A second pass would add every listener again, so that one tap would act twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    // The lambdas below hold this reference and test it before touching the screen.
    engine::Ref<TourConcertProtectUI> self(this);
    for (int i = 0; i < 2; ++i) {
        const std::string t = engine::Format("screen/targets/target0{0}/", i + 1);
        m_ProtectCardName[i] = UIElement::Get<engine::UIText>(root, t + "name");
        m_IsCard[i] = UIElement::Find(root, t + "owned");
        m_GetCard[i] = UIElement::Get<engine::Button>(root, t + "get_btn");
        // OpenWindowGet counts targets from 1, hence i + 1.
        if (engine::Button* b = m_GetCard[i].get()) b->onClick.AddListener([self, i] { if (self) self->OpenWindowGet(i + 1); });
        m_PlayerCard[i] = std::make_unique<TourConcertProtectTeamItem>(UIElement::Find(root, engine::Format("screen/team/slot0{0}", i + 1)));
    }
    m_ProtectPercent = UIElement::Get<engine::UIText>(root, "screen/team/percent");
    for (int i = 1; i <= 5; ++i) {
        engine::Toggle* t = UIElement::Get<engine::Toggle>(root, engine::Format("screen/filter/toggle0{0}", i));
        // A toggle that is not found still takes its place, so entry k stays toggle k + 1 for
        // KeyFromToggles.
        m_TeamToggles.emplace_back(t);
        if (t) t->onValueChanged.AddListener([self](bool) { if (self) self->SetTeamFilter(); });
    }
    m_TeamSort2 = UIElement::Get<engine::Toggle>(root, "screen/filter/sort");
    if (engine::Toggle* t = m_TeamSort2.get()) t->onValueChanged.AddListener([self](bool on) { if (self) self->ChangeTeamSort(on); });
    m_BtnChange = UIElement::Get<engine::Button>(root, "screen/change_btn");
    if (engine::Button* b = m_BtnChange.get()) b->onClick.AddListener([self] { if (self) self->SetTourConcertTeam(); });
    m_BtnFastSet = UIElement::Get<engine::Button>(root, "screen/fastset_btn");
    if (engine::Button* b = m_BtnFastSet.get()) b->onClick.AddListener([self] { if (self) self->FastSet(); });
    m_TeamList = UIElement::Get<ScrollView>(root, "screen/list");
    if (ScrollView* list = m_TeamList.get()) {
        list->Init<SelectTourConcertProtectTeamItem>(0);
        // Two steps lead from a list position to a card: m_TeamRows gives an index into
        // m_TeamCards. With rows {0, 2, 5}, position 1 shows m_TeamCards[2]. A position outside
        // the rows gets a null card.
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* row = static_cast<SelectTourConcertProtectTeamItem*>(c);
            if (!self) return;
            const bool shown = i >= 0 && i < static_cast<int>(self->m_TeamRows.size());
            row->IALoader = self->IALoader;
            row->m_CardData = shown ? self->m_TeamCards[self->m_TeamRows[static_cast<size_t>(i)]].get() : nullptr;
            // Worked out anew at each feed, because a recycled cell still carries the flag of the
            // card it showed before.
            row->m_IsUsing = row->m_CardData && self->m_TeamTemp && TeamSetting::IsMember(*self->m_TeamTemp, row->m_CardData->ID);
        });
    }
    Util::SetScreenSize("screen", transform());
}

void TourConcertProtectUI::InitData() {
    const DispatchQueryTable* dispatch = QueryDB::Dispatch();
    const DispatchQueryRow* row = dispatch ? dispatch->GetProtectCard(m_ConcertKey.ConcertGroup) : nullptr;
    // Without a dispatch row both targets become 0, which FastSet treats as no target.
    m_Card1ID = row ? row->m_TargetCard1 : 0;
    m_Card2ID = row ? row->m_TargetCard2 : 0;
    TourConcertDB* tours = DB::IsValid() ? DB::TourConcert() : nullptr;
    // This is the address of the store's list, not a copy, so it is valid only while the store
    // keeps that list in place. It is null without a store, and the methods that edit or send the
    // slots check for that first.
    m_TeamTemp = tours ? &tours->GetProtectMember(m_ConcertKey) : nullptr;
    for (auto& slot : m_PlayerCard)
        if (slot) slot->IALoader = IALoader;
}

// Redraws all three parts, since one slot edit can change the percentage, the slots and the marks
// in the list.
void TourConcertProtectUI::SetData() {
    SetProtectCardState();
    SetTeamData();
    SetBotTeamData();
}

void TourConcertProtectUI::SetProtectCardState() {
    ZY_HOTFIX("TourConcertProtectUI.SetProtectCardState");
    const CardQueryTable* table = QueryDB::Card();
    CardDB* cards = Cards();
    const int32_t targets[2] = {m_Card1ID, m_Card2ID};
    for (int i = 0; i < 2; ++i) {
        const ZyCardQueryRow* row = table ? table->GetDataByID(targets[i]) : nullptr;
        // A target without a card row is skipped and its widgets stay as they were.
        if (!row) continue;
        ShopCommon::SetText(m_ProtectCardName[i].get(), row->m_Name);
        const bool owned = cards && cards->GetCardByID(targets[i]);
        // Just one of the two shows: the owned mark or the button that leads to the card. Without
        // a card store the target counts as not owned.
        UIElement::Show(m_IsCard[i].get(), owned);
        UIElement::Show(m_GetCard[i].get(), !owned);
    }
    // Stands in for the guard list when there is none, so the percentage is that of two empty
    // slots.
    const std::vector<int32_t> none(2, 0);
    ShopCommon::SetText(m_ProtectPercent.get(),
                        engine::Format("{0}%", TourBattle::GetProtectPercent(m_TeamTemp ? *m_TeamTemp : none, m_Card1ID, m_Card2ID,
                                                                             Param(EParamIndex::e1004_ConcerNotTargetdPercent),
                                                                             Param(EParamIndex::e1005_ConcertTargetPercent))));
}

void TourConcertProtectUI::SetTeamData() {
    CardDB* cards = Cards();
    for (size_t i = 0; i < m_PlayerCard.size(); ++i) {
        TourConcertProtectTeamItem* slot = m_PlayerCard[i].get();
        if (!slot) continue;
        // A slot beyond the end of the list counts as empty, like one holding 0.
        const int32_t id = m_TeamTemp && i < m_TeamTemp->size() ? (*m_TeamTemp)[i] : 0;
        // Set before the draw, because the slot's SetData and its tap both read m_CardData.
        slot->m_CardData = id > 0 && cards ? cards->GetCardByID(id) : nullptr;
        slot->SetData();
    }
}

void TourConcertProtectUI::SetBotTeamData() {
    ZY_HOTFIX("TourConcertProtectUI.SetBotTeamData");
    CardDB* cards = Cards();
    if (!cards) return;
    int32_t recommended = 0;  // not shown here
    m_TeamCards = cards->GetAllCardsAfterFilter(m_TeamSortType1, m_TeamSortType2, nullptr, recommended);
    // The rows are indexes into m_TeamCards, so both have to be refilled together, and before
    // ShowRows makes the list ask for cells.
    m_TeamRows = TeamSetting::ShownCards(m_TeamCards);
    TeamSetting::ShowRows(m_TeamList.get(), m_TeamRows.size());
}

void TourConcertProtectUI::SelectCard(int32_t cardID) {
    ZY_HOTFIX("TourConcertProtectUI.SelectCard", cardID);
    if (!m_TeamTemp) return;
    // With slots {12, 0}, tapping 30 gives {12, 30} and tapping 12 gives {0, 0}. When both slots
    // are taken by other cards the tap changes nothing.
    TourConcertRules::SelectGuard(*m_TeamTemp, cardID);
    SetData();
}

void TourConcertProtectUI::ReomoveFromTeam(int32_t cardID) {
    ZY_HOTFIX("TourConcertProtectUI.ReomoveFromTeam", cardID);
    if (!m_TeamTemp) return;
    // Unlike a tap in the list this closes the gap: {12, 30} without 12 becomes {30, 0}, where the
    // list tap leaves {0, 30}.
    TourConcertRules::RemoveAndPack(*m_TeamTemp, cardID);
    SetData();
}

void TourConcertProtectUI::SetTeamFilter() {
    m_TeamSortType1 = TeamSetting::KeyFromToggles(m_TeamToggles);
    // Only the list depends on the filter, so the slots and the percentage are not redrawn.
    SetBotTeamData();
}

void TourConcertProtectUI::ChangeTeamSort(bool on) {
    if (TeamSetting::ChangeDirection(on, m_TeamSortType2)) SetBotTeamData();
}

void TourConcertProtectUI::OpenWindowGet(int32_t which) {
    ZY_HOTFIX("TourConcertProtectUI.OpenWindowGet", which);
    // 1 means the first target; any other value opens the second.
    TourScreens::OpenCardGetWay(which == 1 ? m_Card1ID : m_Card2ID);
}

// Places the owned targets first, then, if either could not be placed, fills empty slots from the
// cards sorted by level. All of it edits the store's list directly; nothing is sent here.
void TourConcertProtectUI::FastSet() {
    ZY_HOTFIX("TourConcertProtectUI.FastSet");
    CardDB* cards = Cards();
    // The code below indexes slots 0 and 1 directly, so a shorter list has to stop here.
    if (!m_TeamTemp || m_TeamTemp->size() < 2 || !cards) return;
    std::vector<int32_t>& slots = *m_TeamTemp;
    // Returns -1 for id 0, because otherwise a missing target would match an empty slot and count
    // as placed.
    auto slotOf = [&](int32_t id) -> int {
        for (int s = 0; s < 2; ++s)
            if (id != 0 && slots[static_cast<size_t>(s)] == id) return s;
        return -1;
    };
    // A target not listed but owned takes a slot decided by where the other target sits.
    auto place = [&](int32_t self, int32_t other) -> bool {
        if (slotOf(self) >= 0) return true;
        if (self == 0 || !cards->GetCardByID(self)) return false;
        // The slot must not be the other target's. With {12, 0} and owned targets 30 and 40, 30
        // finds 40 absent and takes the empty slot 1, then 40 finds 30 there and takes slot 0. The
        // result is {40, 30} and card 12 is dropped. If two other cards fill the slots, slot 0 is
        // the one replaced.
        const int otherAt = slotOf(other);
        int slot = 0;
        if (otherAt == 0) slot = 1;
        else if (otherAt == 1) slot = 0;
        else slot = slots[0] != 0 && slots[1] == 0 ? 1 : 0;
        slots[static_cast<size_t>(slot)] = self;
        return true;
    };
    const bool t1 = place(m_Card1ID, m_Card2ID);
    // Runs after the first call so that it sees where the first target landed and does not
    // overwrite it.
    const bool t2 = place(m_Card2ID, m_Card1ID);
    if (!t1 || !t2) {
        const CardDB::CardList byLevel = cards->GetAllCardsAfterSort(ZyType::ECardSortType1::ECS1_Lv, ZyType::ESortSequenceType::eSST_Down);
        for (size_t k = 0; k < 2; ++k) {
            // A filled slot keeps its card, and a card list that is too short leaves the slot as
            // it is.
            if (slots[k] != 0 || k >= byLevel.size() || !byLevel[k]) continue;
            // Keeps one card from standing in both slots.
            if (TeamSetting::IsMember(slots, byLevel[k]->ID)) continue;
            slots[k] = byLevel[k]->ID;
        }
    }
    SetData();
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_8556_FastSetComplete));
    // These follow the completion message, one for each target that could not be placed. An id
    // without a card row shows nothing.
    if (!t1) ShowNoCardMessage(m_Card1ID);
    if (!t2) ShowNoCardMessage(m_Card2ID);
}

void TourConcertProtectUI::ShowNoCardMessage(int32_t cardID) {
    const CardQueryTable* table = QueryDB::Card();
    const ZyCardQueryRow* row = table ? table->GetDataByID(cardID) : nullptr;
    if (!row) return;
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None,
                                     engine::Format(Util::GetTextIndex(ETextIndex::eTI_8551_NotHave), row->m_Name));
}

void TourConcertProtectUI::SetTourConcertTeam() {
    ZY_HOTFIX("TourConcertProtectUI.SetTourConcertTeam");
    if (!m_TeamTemp) return;
    // The list goes out as it stands, empty slots included as 0. The message below follows the
    // call directly; Refresh handles no answer to it.
    SendData::SetGuardCard(m_ConcertKey.RecommendID, m_ConcertKey.ConcertGroup, *m_TeamTemp);
    MessageCenter::ShowSystemMessage(ESystemMessageType::eSMT_None, Util::GetTextIndex(ETextIndex::eTI_8557_ApplyNowSetting));
}
