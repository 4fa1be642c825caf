/*
 * Runs a complex event's page for one target: item count, milestones, ranking, outing button and
 * hint dots. SetData finds the target's table rows through RowOf, and the id of the target-stage
 * row then keys the activity record and the rankings. Taps open pop-ups through OpenWith or send
 * requests, and later changes arrive through Refresh, which redraws or carries on the action.
 * m_Data and m_ComplexTargetType have to be set before Init, since the first draw reads both.
 */
#include "client/ui/events/ComplexActivityUI.h"

#include "client/boot/SceneLoader.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/events/ActivityProgress.h"
#include "client/ui/events/ComplexActivityWindows.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/events/WindowActivityRank.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/stage/StageServices.h"
#include "engine/core/HotPatch.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace {

using P = EComplexConditionProgram;

// Loads a pop-up of the complex event and hands it the event (and the target);
// the hand-off does nothing once the screen is gone.
template <class W>
void OpenWith(ComplexActivityUI* ui, UIName::EUI eui, bool withTarget) {
    // The callback may run after this function has returned, so it holds a Ref that can be tested
    // and not the bare pointer.
    engine::Ref<ComplexActivityUI> self(ui);
    UIManager::LoadWindowUI<W>(eui, [self, withTarget](W* w) {
        (void)withTarget;  // only windows with a target kind take it
        if (!self) return;
        w->m_Data = self->m_Data;
        // Checked at compile time, so a window class without m_ComplexTargetType still builds;
        // withTarget then decides at run time for those that have it.
        if constexpr (requires { w->m_ComplexTargetType; })
            if (withTarget) w->m_ComplexTargetType = self->m_ComplexTargetType;
        // Comes last, so the window already has its event and target when it sets itself up.
        w->Init();
    });
}

}  // namespace

// Wires one milestone cell. The listener captures the bare this, so the cell must keep its address
// while its button can fire; the screen holds each cell through its own pointer for that.
ComplexAcvitityProgressItem::ComplexAcvitityProgressItem(engine::GameObject* item) : m_Item(item) {
    m_NotGet = UIElement::Find(item, "notget");
    m_Get = UIElement::Find(item, "get");
    m_Times = UIElement::Get<engine::UIText>(item, "notget/txt");
    m_Btn = item ? item->GetComponent<engine::Button>() : nullptr;
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { GetReward(); });
}

void ComplexAcvitityProgressItem::SetData() {
    // Fewer milestones than cells: the spare cells are hidden.
    UIElement::Show(m_Item, m_BaseData != nullptr);
    if (!m_BaseData) return;
    // A milestone without a record counts as not yet claimed, and the button below stays off for
    // it.
    const bool got = m_Data && m_Data->m_Get;
    UIElement::Show(m_NotGet, !got);
    UIElement::Show(m_Get, got);
    // Can be tapped only between reaching and claiming: m_CanGet set and m_Get still clear.
    if (engine::Button* b = m_Btn.get()) b->SetInteractable(m_Data && m_Data->m_CanGet && !m_Data->m_Get);
    EventCommon::SetText(m_Times.get(), engine::Format("{0}", m_BaseData->m_Value1));
}

// Repeats the button's condition at the moment of the tap, so a claim goes out only for a
// milestone that is reached and not yet taken. The cell itself is not changed here; it follows at
// the next SetData.
void ComplexAcvitityProgressItem::GetReward() {
    if (!m_BaseData || !m_Data || !m_Data->m_CanGet || m_Data->m_Get) return;
    SendData::GetComplexReward(m_ActivityID, m_BaseData->m_ID);
}

// Returns true even if SetData stops early because the event or one of its rows is missing.
bool ComplexActivityUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("ComplexActivityUI.Init");
    SetMenuShow(false, false, true, false);
    GetChilds();
    SetData();
    return true;
}

void ComplexActivityUI::SetMenuState() {
    SetMenuShow(false, false, true, false);
    MainMenu::SetMenuState();
}

// An event update redraws the page. The other two codes carry on an action: eER_WatchComplexEvent
// follows the request sent by EventPage, and eER_EnterStage goes to OnReceiveStage.
void ComplexActivityUI::Refresh(ERefresh code, IRefreshData*) {
    switch (code) {
        case ERefresh::eER_BackRefresh:
        case ERefresh::eER_ComplexActivity: SetData(); break;
        case ERefresh::eER_EnterStage: OnReceiveStage(); break;
        case ERefresh::eER_WatchComplexEvent: OnWatchComplexEvent(); break;
        default: break;
    }
}

void ComplexActivityUI::GetChilds() {
    // Keeps a repeated Init from adding the listeners and building the cells again.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_MainImg = UIElement::Get<engine::Image>(root, "screen/main_img/img");
    m_ShopBtn = UIElement::Get<engine::Button>(root, "screen/shop_btn");
    m_ShopHint = UIElement::Find(root, "screen/shop_btn/hint");
    m_ItemIcon = UIElement::Get<engine::Image>(root, "screen/item/icon");
    m_ItemTxt = UIElement::Get<engine::UIText>(root, "screen/item/txt");
    m_ContentTxt = UIElement::Get<engine::UIText>(root, "screen/content/txt");
    m_FinishTxt = UIElement::Get<engine::UIText>(root, "screen/finish/txt");
    m_Progress = UIElement::Get<engine::Slider>(root, "screen/progress_score");
    // The layout counts from one: index 0 takes item01 and index 4 takes item05.
    for (int i = 0; i < 5; ++i)
        m_Items[i] = std::make_unique<ComplexAcvitityProgressItem>(
            UIElement::Find(root, engine::Format("screen/progress_score/item0{0}", i + 1)));
    m_EventBtn = UIElement::Get<engine::Button>(root, "screen/event_btn");
    m_EventTxt = UIElement::Get<engine::UIText>(root, "screen/event_btn/txt");
    m_EventHint = UIElement::Find(root, "screen/event_btn/hint");
    m_MemoryBtn = UIElement::Get<engine::Button>(root, "screen/memory_btn");
    m_MemoryHint = UIElement::Find(root, "screen/memory_btn/hint");
    m_StageBtn = UIElement::Get<engine::Button>(root, "screen/stage_btn");
    m_HistoryBtn = UIElement::Get<engine::Button>(root, "screen/history_btn");
    m_ExtraBtn = UIElement::Get<engine::Button>(root, "screen/extra_btn");
    m_SelfName = UIElement::Get<engine::UIText>(root, "screen/Rank/char_self/name_img/txt_name");
    m_SelfIcon = UIElement::Get<engine::Image>(root, "screen/Rank/char_self/char/img");
    m_SelfBG = UIElement::Get<engine::Image>(root, "screen/Rank/char_self/char/bg");
    m_SelfFrame = UIElement::Get<engine::Image>(root, "screen/Rank/char_self/frame");
    m_SelfScore = UIElement::Get<engine::UIText>(root, "screen/Rank/char_self/rank_img/txt_rank");
    m_SelfPercent = UIElement::Get<engine::UIText>(root, "screen/Rank/char_self/percent/txt");
    // A rank whose element is not in the layout keeps a null entry, which SetData skips.
    for (int i = 0; i < 3; ++i)
        if (engine::GameObject* go = UIElement::Find(root, engine::Format("screen/Rank/char_rank0{0}", i + 1)))
            m_List[i] = std::make_unique<WindowComplexRankElement>(go);
    m_MoreBtn = UIElement::Get<engine::Button>(root, "screen/Rank/more_btn");
    engine::Ref<ComplexActivityUI> self(this);
    // Gives the seven buttons below one guarded handler. The outer lambda captures by reference
    // because it is used only inside this method, while the listener copies self and the member
    // pointer because it outlives the call.
    auto bind = [&](const engine::Ref<engine::Button>& b, void (ComplexActivityUI::*f)()) {
        if (engine::Button* button = b.get()) button->onClick.AddListener([self, f] { if (self) (self.get()->*f)(); });
    };
    bind(m_ShopBtn, &ComplexActivityUI::OpenShop);
    bind(m_MemoryBtn, &ComplexActivityUI::MemoryPage);
    bind(m_EventBtn, &ComplexActivityUI::EventPage);
    bind(m_StageBtn, &ComplexActivityUI::GoStage);
    bind(m_HistoryBtn, &ComplexActivityUI::HistoryPage);
    bind(m_ExtraBtn, &ComplexActivityUI::ExtraPage);
    bind(m_MoreBtn, &ComplexActivityUI::OpenRankPage);
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/btn_back"))
        b->onClick.AddListener([self] { if (self) self->BackBtnClick(); });
}

// Finds the row for the event's group, a target and a condition program. A missing table or event
// also gives null, so callers have a single result to test.
const ComplexActivityQueryRow* ComplexActivityUI::RowOf(int32_t targetType, int32_t program) const {
    const ComplexActivityQueryTable* table = QueryDB::ComplexActivity();
    return table && m_Data ? table->GetDataByGroupTargetTypeConditionProgram(m_Data->m_TypeValue, targetType, program) : nullptr;
}

// Redraws the page in steps that can stop early. Without the separate-page row nothing changes;
// without the target-stage row only the main picture does. The item, finish count and rankings all
// depend on that second row.
void ComplexActivityUI::SetData() {
    ZY_HOTFIX("ComplexActivityUI.SetData");
    if (!m_Data || !DB::IsValid()) return;
    const auto* page = RowOf(m_ComplexTargetType, static_cast<int32_t>(P::eCCP_SeparatePage));
    if (!page) return;
    // The page loads the "_0" variant of the same m_Value2 whose "_2" variant the select card
    // shows.
    EventCommon::LoadIcon(IALoader, m_MainImg.get(), page->m_Value2 + "_0");
    const auto* target = RowOf(m_ComplexTargetType, static_cast<int32_t>(P::eCCP_TargetStage));
    if (!target) return;
    const ItemQueryTable* items = QueryDB::Item();
    // The target row's m_RewardValue1 is used as the item id. If the item table lacks it, the icon
    // and the count stay as they were.
    if (const auto* item = items ? items->GetDataByID(target->m_RewardValue1) : nullptr) {
        EventCommon::LoadIcon(IALoader, m_ItemIcon.get(), item->m_Icon);
        Shows::Item(m_ItemIcon.get(), Shows::ItemKey(item->m_Id));
        const auto held = DB::Item()->GetItem(item->ID());
        // An item the player does not hold has no entry and is shown as 0.
        EventCommon::SetText(m_ItemTxt.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_10709_Get), held ? held->Amount : 0));
    }
    EventCommon::SetText(m_ContentTxt.get(), "");
    EventCommon::SetText(UIElement::Get<engine::UIText>(gameObject(), "screen/title"), m_Data->m_Title);
    SetFinishTime(*target);

    ActivityDB* activity = DB::Activity();
    const int32_t id = m_Data->ID();
    // Null when the store has no ranking for the player. The lines below then fall back to frame
    // 999, score 0 and ranking 0.
    const ActivityRankingData* self = activity->GetSelfRankingData(id, target->m_ID);
    const CharData* player = DB::Char()->GetCharData();
    EventCommon::SetText(m_SelfName.get(), player->Name());
    // An empty icon name leaves the current picture in place.
    if (const std::string icon = EventCommon::AvatarIcon(player->Icon(), player->IsIconEvolve); !icon.empty())
        EventCommon::LoadIcon(IALoader, m_SelfIcon.get(), icon);
    Shows::Person(m_SelfIcon.get(), Shows::Self());
    Shows::Name(m_SelfName.get(), Shows::Self());
    const CardQueryTable* cards = QueryDB::Card();
    if (const auto* card = cards ? cards->GetDataByID(player->Icon()) : nullptr)
        EventCommon::LoadIcon(IALoader, m_SelfBG.get(), Util::GetCardBackGround(EBackgroundFromType::eBF_Type4, card));
    EventCommon::LoadIcon(IALoader, m_SelfFrame.get(), EventCommon::FrameIcon(self ? self->m_AvatarFrame : 999));
    EventCommon::SetText(m_SelfScore.get(), engine::Format("{0}", self ? self->m_Score : 0));
    const int32_t ranked = activity->GetRankingAmount(id, target->m_ID);
    // Ranking 0 stands for unranked, which is also what a missing entry is passed as.
    EventCommon::SetText(m_SelfPercent.get(), ActivityProgress::ShareText(self ? self->m_Ranking : 0, ranked));
    // "top x %" only for a ranked player; the unranked text stands alone
    UIElement::Show(UIElement::Find(gameObject(), "screen/Rank/char_self/percent/cap"), self && self->m_Ranking != 0 && ranked != 0);
    for (int n = 0; n < 3; ++n)
        if (auto& row = m_List[n]) {
            row->IALoader = IALoader;
            // Ranks count from one, so n = 0 asks for first place. The result goes to the row
            // element unchecked, and SetData has to run after it is stored.
            row->m_Data = activity->GetLeaderBoardRankData(id, target->m_ID, n + 1);
            row->SetData();
        }
    SetEvent();
    SetHint();
}

// Writes the finish count and feeds the milestone bar and cells. The character's name comes from a
// row of its own, and if that row or the character is missing the text is still written, with an
// empty name. Called from SetData, which has already tested the event and the DB.
void ComplexActivityUI::SetFinishTime(const ComplexActivityQueryRow& target) {
    std::string name;
    const CharQueryTable* chars = QueryDB::Char();
    if (const auto* row = RowOf(m_ComplexTargetType, static_cast<int32_t>(P::eCCP_CharacterName)))
        if (const auto* ch = chars ? chars->GetDataByID(row->m_Value1) : nullptr) name = ch->m_Name;
    ActivityDB* activity = DB::Activity();
    const int32_t id = m_Data->ID();
    const ActivityData* record = activity->GetActivityData(id, target.m_ID);
    // No record yet means no finishes, so the bar is worked out from 0.
    const int32_t count = record ? record->m_Num : 0;
    EventCommon::SetText(m_FinishTxt.get(), Util::GetTextIndexFormat(ETextIndex::eTI_10710_FinishCharTime, name, count));
    // Looked up by the event's group without a target, so the milestones do not depend on which
    // target the page shows, whereas the count above belongs to this target's row.
    const auto milestones = ActivityProgress::ComplexMilestones(QueryDB::ComplexActivity(), m_Data->m_TypeValue);
    if (engine::Slider* bar = m_Progress.get()) bar->SetValueWithoutNotify(ActivityProgress::MilestoneBar(milestones, count));
    // Hands the milestones to the five cells in order. With three of them, cells 3 and 4 get null
    // and hide themselves; one past the fifth would have no cell.
    for (size_t i = 0; i < 5; ++i) {
        ComplexAcvitityProgressItem* cell = m_Items[i].get();
        cell->m_BaseData = i < milestones.size() ? milestones[i] : nullptr;
        // Replaced on each draw, and null when the store has no record, which leaves the cell
        // unclaimed and not tappable.
        cell->m_Data = cell->m_BaseData ? activity->GetActivityData(id, cell->m_BaseData->m_ID) : nullptr;
        cell->m_ActivityID = id;
        cell->IALoader = IALoader;
        cell->SetData();
    }
}

// Names the newest entry of the target's outing list on the button, or shows the no-event text and
// turns the button off when the list is missing or empty. Relies on SetData having tested m_Data
// and the DB.
void ComplexActivityUI::SetEvent() {
    const auto* ids = DB::Activity()->GetComplexeEventListByType(m_Data->ID(), m_ComplexTargetType);
    const OutDoorQueryTable* outings = QueryDB::OutDoor();
    // The emptiness test has to stand before back(), which must not be called on an empty list.
    const auto* outing = ids && !ids->empty() && outings ? outings->GetDataByID(ids->back()) : nullptr;
    if (ids && !ids->empty()) {
        // A last id the outing table lacks still names an offered outing: the name stays empty.
        EventCommon::SetText(m_EventTxt.get(), outing ? outing->m_EventName : std::string());
        if (engine::Button* b = m_EventBtn.get()) b->SetInteractable(true);
        return;
    }
    EventCommon::SetText(m_EventTxt.get(), Util::GetTextIndex(ETextIndex::eTI_10702_NoEvent));
    if (engine::Button* b = m_EventBtn.get()) b->SetInteractable(false);
}

void ComplexActivityUI::SetHint() {
    const ZyDB::RedPointDB* dots = DB::RedPoint();
    // Without the red-point store the three dots keep their current state.
    if (!dots) return;
    UIElement::Show(m_MemoryHint, dots->IsComplexMailHint(*m_Data, m_ComplexTargetType));
    UIElement::Show(m_EventHint, dots->IsComplexEventHint(*m_Data, m_ComplexTargetType));
    UIElement::Show(m_ShopHint, dots->IsComplexExchangeHint(*m_Data, m_ComplexTargetType));
}

// Only sends the request. The scene starts later, when Refresh receives eER_WatchComplexEvent and
// calls OnWatchComplexEvent.
void ComplexActivityUI::EventPage() {
    if (!m_Data) return;
    SendData::WatchComplexEvent(m_Data->ID(), m_ComplexTargetType);
}

// Takes the outing from the store's current watch data, not from the list that named the button.
// An id the outing table lacks, or an outing with no event file, ends here and the page stays
// open.
void ComplexActivityUI::OnWatchComplexEvent() {
    if (!DB::IsValid()) return;
    const WatchComplexEventData watch = DB::Activity()->CurrentWatchComplexEventData();
    const OutDoorQueryTable* outings = QueryDB::OutDoor();
    const auto* outing = outings ? outings->GetDataByID(watch.m_OutDoorID) : nullptr;
    if (!outing || outing->m_EventFile.empty()) return;
    // Stored before the load starts, because the scene call below carries nothing that says which
    // file to play.
    DB::Misc()->SetDialogEvent(ZyDB::EDialogPlayType::eDPT_None, outing->m_EventFile);
    SceneLoader::LoadSceneAsync("DialogScene", false);
}

// Reads the target-stage row's m_Value1 as a main-map id and opens the map window for that stage.
// If the row, the table or the stage is missing, the tap does nothing.
void ComplexActivityUI::GoStage() {
    const auto* target = RowOf(m_ComplexTargetType, static_cast<int32_t>(P::eCCP_TargetStage));
    const MainMapQueryTable* map = QueryDB::MainMap();
    const ZyMainMapQueryRow* stage = target && map ? map->GetDataByID(target->m_Value1) : nullptr;
    if (!stage) return;
    StageWindowService::OpenWindowMap.Call(stage);
}

// The window class and the EUI name go in as a pair: the loaded window is handled as that class,
// so the two have to match.
void ComplexActivityUI::OpenShop() { OpenWith<WindowComplexActivityShop>(this, UIName::EUI::window_complexactivity_shop, true); }
void ComplexActivityUI::MemoryPage() { OpenWith<WindowComplexActivityMail>(this, UIName::EUI::window_complexactivity_mail, true); }
void ComplexActivityUI::HistoryPage() { OpenWith<WindowComplexActivityEvent>(this, UIName::EUI::window_complexactivity_event, true); }
// Passes false, so this pop-up gets the event but no target.
void ComplexActivityUI::ExtraPage() { OpenWith<WindowComplexActivityExtra>(this, UIName::EUI::window_complexactivity_extra, false); }

// Both requests are keyed by the target-stage row's id, so without that row neither the window nor
// the requests go out.
void ComplexActivityUI::OpenRankPage() {
    const auto* target = RowOf(m_ComplexTargetType, static_cast<int32_t>(P::eCCP_TargetStage));
    if (!target || !m_Data) return;
    OpenWith<WindowComplexActivityRank>(this, UIName::EUI::window_complexactivity_rank, true);
    // Sent right after the window is asked for, without waiting for it to load, so the window
    // cannot count on the replies coming after its Init.
    SendData::GetSelfScoreRank(m_Data->ID(), target->m_ID);
    SendData::GetScoreRank(m_Data->ID(), target->m_ID, 3);
}
