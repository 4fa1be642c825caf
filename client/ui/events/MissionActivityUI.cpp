/*
 * Draws an event page with two mission chains, a currency total and four exchange cells, and the
 * window that lists the missions of both chains. Table rows, looked up by the event's m_TypeValue,
 * the target type and a condition program, say what a mission or offer is; the player's
 * ActivityData record, found by event ID and row ID, says how far it has come. SetData redraws the
 * page from both, so m_Data and m_MissionTargetType must be set before Init. Exchanges are checked
 * here and then sent to the server; the page is redrawn when Refresh receives eER_MissionActivity.
 */
#include "client/ui/events/MissionActivityUI.h"

#include <algorithm>

#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/ActivityDB.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/MissionActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/events/ActivityProgress.h"
#include "client/ui/events/ComplexActivityWindows.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "client/ui/stage/StageServices.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace {

using P = EMissionConditionProgram;

// Returns a copy of the matching row pointers, so a caller may sort it without touching the
// table's own list. A missing table and a group without rows both come back as an empty vector,
// which lets callers loop without a null check.
std::vector<const MissionActivityQueryRow*> RowsOf(int32_t group, int32_t target, P program) {
    const MissionActivityQueryTable* table = QueryDB::MissionActivity();
    if (!table) return {};
    auto rows = table->GetDataByGroupTargetTypeConditionPrograms(group, target, static_cast<int32_t>(program));
    return rows ? *rows : std::vector<const MissionActivityQueryRow*>{};
}

const MissionActivityQueryRow* RowOf(int32_t group, int32_t target, P program) {
    const MissionActivityQueryTable* table = QueryDB::MissionActivity();
    return table ? table->GetDataByGroupTargetTypeConditionProgram(group, target, static_cast<int32_t>(program)) : nullptr;
}

// Null covers both an invalid database and a mission without a record; callers read it as zero
// progress, zero exchanges and not yet paid.
const ActivityData* Record(int32_t eventID, int32_t rowID) {
    return DB::IsValid() ? DB::Activity()->GetActivityData(eventID, rowID) : nullptr;
}

const ZyItemQueryRow* ItemRow(int32_t id) {
    const ItemQueryTable* items = QueryDB::Item();
    return items ? items->GetDataByID(id) : nullptr;
}

int32_t Held(int32_t itemID) {
    const auto item = DB::IsValid() ? DB::Item()->GetItem(itemID) : nullptr;
    return item ? item->Amount : 0;
}

std::string MissionText(const MissionActivityQueryRow& row) {
    return engine::Format(Util::GetTextIndex(static_cast<ETextIndex>(row.m_ConditionMsgID)), row.m_Value1);
}

}  // namespace

namespace MissionActivityRules {

// The last considered row is remembered so that a fully paid chain still has something to show.
// With rows A, B, C and only A paid, B is returned; with all three paid, C. An empty chain gives
// null, which SetChain accepts.
const MissionActivityQueryRow* CurrentMission(int32_t eventID, const std::vector<const MissionActivityQueryRow*>& chain,
                                              bool sameCondition) {
    const MissionActivityQueryRow* last = nullptr;
    for (const MissionActivityQueryRow* row : chain) {
        // The first row sets the condition for the whole chain: for conditions 5, 5, 7 the third
        // row is skipped even if it is the only unpaid one, and the second is returned. front() is
        // reached only inside the loop, so the chain has at least one row here.
        if (sameCondition && row->m_Condition != chain.front()->m_Condition) continue;
        const ActivityData* record = Record(eventID, row->m_ID);
        if (!record || !record->m_Get) return row;
        last = row;
    }
    return last;
}

}  // namespace MissionActivityRules

// --- exchange cell ---

MissionActivityItem::MissionActivityItem(engine::GameObject* item, ILoadAdapter* loader) : m_Item(item), IALoader(loader) {
    m_Picture.Find(item, "reward/view/icon", "reward/view/mask", "reward/rarity", "reward/frame");
    m_Name = UIElement::Get<engine::UIText>(item, "name");
    m_Num = UIElement::Get<engine::UIText>(item, "num");
    m_PriceIcon = UIElement::Get<engine::Image>(item, "price_icon");
    m_Price = UIElement::Get<engine::UIText>(item, "price");
    m_Count = UIElement::Get<engine::UIText>(item, "count");
    if (auto* b = item ? item->GetComponent<engine::Button>() : nullptr) b->onClick.AddListener([this] { GetItem(); });
}

void MissionActivityItem::SetData(const MissionActivityQueryRow* data, std::shared_ptr<RecommendActivityQueryData> oriData,
                                  int32_t targetType) {
    m_Data = data;
    m_OriData = std::move(oriData);
    m_ActivityID = m_OriData ? m_OriData->ID() : 0;
    m_TargetType = targetType;
    const ZyItemQueryRow* item = data ? ItemRow(data->m_RewardValue1) : nullptr;
    UIElement::Show(m_Item, item != nullptr);
    if (!item) return;
    const bool pictured = m_Picture.Fill(IALoader, *item);
    if (pictured) {
        EventCommon::SetText(m_Name.get(), item->m_Name);
        EventCommon::SetText(m_Num.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_102_XAmount), data->m_RewardValue2));
    }
    // The offer itself does not name its currency: it is the reward item of the target's
    // eECP_TargetStage row, and GetItem and the page's currency display look it up the same way.
    if (const auto* target = RowOf(m_OriData->m_TypeValue, m_TargetType, P::eECP_TargetStage))
        if (const ZyItemQueryRow* currency = ItemRow(target->m_RewardValue1))
            EventCommon::LoadIcon(IALoader, m_PriceIcon.get(), currency->m_Icon);
    // In an exchange row m_Value1 is the price and m_Value2 the limit, while m_GetTime counts
    // exchanges already made: price 30, limit 5 and two exchanges show "30" and "2/5".
    EventCommon::SetText(m_Price.get(), engine::Format("{0}", data->m_Value1));
    const ActivityData* record = Record(m_ActivityID, data->m_ID);
    EventCommon::SetText(m_Count.get(), engine::Format("{0}/{1}", record ? record->m_GetTime : 0, data->m_Value2));
}

// Runs its checks in order: a readable limit, exchanges left, enough currency. Only then is the
// request sent; no amount or count is changed here.
void MissionActivityItem::GetItem() {
    if (!m_Data || !m_OriData) return;
    int32_t limit = 0;
    if (!ComplexActivityRules::ReadLimit(m_Data->m_Value2, limit)) {
        // A limit that is no whole number blocks the exchange instead of guessing one.
        engine::Debug::LogError(engine::Format("mission exchange {0}: limit \"{1}\" is no whole number; nothing is exchanged",
                                               m_Data->m_ID, m_Data->m_Value2));
        return;
    }
    const ActivityData* record = Record(m_ActivityID, m_Data->m_ID);
    if ((record ? record->m_GetTime : 0) >= limit) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_10951_FullExchange);
        return;
    }
    const auto* target = RowOf(m_OriData->m_TypeValue, static_cast<int32_t>(m_Data->m_MissionTargetType), P::eECP_TargetStage);
    const ZyItemQueryRow* currency = target ? ItemRow(target->m_RewardValue1) : nullptr;
    // If the currency cannot be found, nothing counts as held, so an offer with a price above 0
    // stops below with an empty item name in the message.
    const int32_t held = currency ? Held(currency->ID()) : 0;
    if (held < m_Data->m_Value1) {
        Util::CheckMessageBox(ETextIndex::eTI_10201_System,
                              engine::Format(Util::GetTextIndex(ETextIndex::eTI_10952_ExchangeNotEnough),
                                             currency ? currency->m_Name : std::string()));
        return;
    }
    SendData::ExchangeMissionActivityReward(m_ActivityID, m_Data->m_ID);
}

// --- screen ---

bool MissionActivityUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("MissionActivityUI.Init");
    SetMenuShow(false, true, true, false);  // the frame's background is the home page, which would cover this screen
    // GetChilds must come before SetData, which uses m_Items[i] without a null check and would
    // meet empty pointers otherwise.
    GetChilds();
    SetData();
    return true;
}

void MissionActivityUI::SetMenuState() {
    SetMenuShow(false, true, true, false);  // the frame's background is the home page, which would cover this screen
    MainMenu::SetMenuState();
}

void MissionActivityUI::UpdateData() {
    UIManager::ShowPreviousUI();
    SetData();
}

void MissionActivityUI::Refresh(ERefresh code, IRefreshData*) {
    switch (code) {
        case ERefresh::eER_BackRefresh: UpdateData(); break;
        case ERefresh::eER_EnterStage: OnReceiveStage(); break;
        case ERefresh::eER_MissionActivity: SetData(); break;
        default: break;
    }
}

// Looks up the elements and adds the click listeners. m_Found keeps it to one run, since a second
// would add each listener again and a single click would then act twice.
void MissionActivityUI::GetChilds() {
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_Background = UIElement::Get<engine::Image>(root, "window/background");
    m_Title = UIElement::Get<engine::UIText>(root, "window/title");
    m_Content = UIElement::Get<engine::UIText>(root, "window/content");
    m_Period = UIElement::Get<engine::UIText>(root, "window/time");
    for (int c = 0; c < 2; ++c) {
        const std::string base = engine::Format("window/mission0{0}/", c + 1);
        m_Chains[c].m_Text = UIElement::Get<engine::UIText>(root, base + "text");
        m_Chains[c].m_Slider = UIElement::Get<engine::Slider>(root, base + "slider");
        m_Chains[c].m_SliderText = UIElement::Get<engine::UIText>(root, base + "slider/text");
        m_Chains[c].m_RewardIcon = UIElement::Get<engine::Image>(root, base + "reward/icon");
        m_Chains[c].m_RewardNum = UIElement::Get<engine::UIText>(root, base + "reward/num");
    }
    m_CurrencyIcon = UIElement::Get<engine::Image>(root, "window/currency/icon");
    m_CurrencyNum = UIElement::Get<engine::UIText>(root, "window/currency/num");
    m_RewardBtn = UIElement::Get<engine::Button>(root, "window/currency/reward_btn");
    m_ChallengeBtn = UIElement::Get<engine::Button>(root, "window/challenge_btn");
    // A cell object is made for all four places even if its element is not found, because SetData
    // goes through all four.
    for (int i = 0; i < 4; ++i)
        m_Items[i] = std::make_unique<MissionActivityItem>(UIElement::Find(root, engine::Format("window/items/item0{0}", i + 1)), IALoader);
    engine::Ref<MissionActivityUI> self(this);
    auto bind = [&](engine::Button* b, void (MissionActivityUI::*f)()) {
        if (b) b->onClick.AddListener([self, f] { if (self) (self.get()->*f)(); });
    };
    bind(UIElement::Get<engine::Button>(root, "window/btn_back"), &MissionActivityUI::BackBtnClick);
    bind(m_RewardBtn.get(), &MissionActivityUI::OpenRewardWindow);
    bind(m_ChallengeBtn.get(), &MissionActivityUI::GoChallenge);
}

// Draws one chain's current mission. A null row leaves the elements as they were; without a record
// the text reads "0/10" for a target of 10 and the slider stands at 0.
void MissionActivityUI::SetChain(MissionChainView& view, const MissionActivityQueryRow* row) {
    if (!row) return;
    const ActivityData* record = Record(m_Data->ID(), row->m_ID);
    const int32_t num = record ? record->m_Num : 0;
    EventCommon::SetText(view.m_Text.get(), MissionText(*row));
    EventCommon::SetText(view.m_SliderText.get(), engine::Format("{0}/{1}", num, row->m_Value1));
    if (engine::Slider* s = view.m_Slider.get()) s->SetValueWithoutNotify(record ? ActivityProgress::Ratio(num, row->m_Value1) : 0.0f);
    if (const ZyItemQueryRow* item = ItemRow(row->m_RewardValue1)) EventCommon::LoadIcon(IALoader, view.m_RewardIcon.get(), item->m_Icon);
    EventCommon::SetText(view.m_RewardNum.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_102_XAmount), row->m_RewardValue2));
}

// Runs on Init and again on later refreshes, so it only writes contents and adds no listeners. The
// chain and currency parts keep what they showed before when their table row is missing.
void MissionActivityUI::SetData() {
    ZY_HOTFIX("MissionActivityUI.SetData");
    if (!m_Data || !DB::IsValid()) return;
    if (!m_Data->m_BackgroundImg.empty()) EventCommon::LoadIcon(IALoader, m_Background.get(), m_Data->m_BackgroundImg);
    EventCommon::SetText(m_Title.get(), m_Data->m_Title);
    EventCommon::SetText(m_Content.get(), m_Data->m_Content);
    // A time of 0 counts as not set; the period is shown only when begin and end are both there.
    if (m_Data->m_BeginTime != 0 && m_Data->m_EndTime != 0) {
        const engine::DateTime b = Util::ConvertUnixTimeStamp(m_Data->m_BeginTime), e = Util::ConvertUnixTimeStamp(m_Data->m_EndTime);
        EventCommon::SetText(m_Period.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_10703_Days), b.month, b.day, b.hour,
                                                            b.minute, e.month, e.day, e.hour, e.minute));
        UIElement::Show(m_Period, true);
    } else {
        UIElement::Show(m_Period, false);
    }
    const int32_t group = m_Data->m_TypeValue, id = m_Data->ID();
    const auto chain1 = RowsOf(group, m_MissionTargetType, P::eECP_TargetMission1);
    const auto chain2 = RowsOf(group, m_MissionTargetType, P::eECP_TargetMission2);
    SetChain(m_Chains[0], MissionActivityRules::CurrentMission(id, chain1, true));
    SetChain(m_Chains[1], MissionActivityRules::CurrentMission(id, chain2, false));
    if (const auto* target = RowOf(group, m_MissionTargetType, P::eECP_TargetStage))
        if (const ZyItemQueryRow* currency = ItemRow(target->m_RewardValue1)) {
            EventCommon::LoadIcon(IALoader, m_CurrencyIcon.get(), currency->m_Icon);
            EventCommon::SetText(m_CurrencyNum.get(), engine::Format("{0}", Held(currency->ID())));
        }
    const auto offers = RowsOf(group, m_MissionTargetType, P::eECP_UseItem);
    // Cells beyond the offers get null and hide: with two offers, cells 2 and 3 disappear. Offers
    // after the fourth are not shown.
    for (size_t i = 0; i < 4; ++i) {
        // The cell got its loader when it was built; it takes the screen's present one before
        // SetData loads pictures through it.
        m_Items[i]->IALoader = IALoader;
        m_Items[i]->SetData(i < offers.size() ? offers[i] : nullptr, m_Data, m_MissionTargetType);
    }
}

// The window's fields are set in the callback before Init, because Init returns at once without
// m_Data and Fill needs the target type for its lookups. If the screen is gone by then, the window
// stays unfilled.
void MissionActivityUI::OpenRewardWindow() {
    engine::Ref<MissionActivityUI> self(this);
    UIManager::LoadWindowUI<WindowMissionActivityReward>(UIName::EUI::window_missionactivity_reward,
                                                         [self](WindowMissionActivityReward* w) {
                                                             if (!self) return;
                                                             w->m_Data = self->m_Data;
                                                             w->m_MissionTargetType = self->m_MissionTargetType;
                                                             w->Init();
                                                         });
}

// The eECP_TargetStage row also decides where the button leads: eECT_GoStar opens ui_star,
// eECT_GoStage the map window for the stage whose ID is in m_Value1. Any other condition, or an
// unknown stage, does nothing.
void MissionActivityUI::GoChallenge() {
    if (!m_Data) return;
    const auto* target = RowOf(m_Data->m_TypeValue, m_MissionTargetType, P::eECP_TargetStage);
    if (!target) return;
    if (target->m_Condition == EMissionConditionType::eECT_GoStar) {
        UIManager::LoadUI<MainMenu>(UIName::EUI::ui_star, false, [](MainMenu* ui) { UIManager::SetUI(ui); });
    } else if (target->m_Condition == EMissionConditionType::eECT_GoStage) {
        const MainMapQueryTable* map = QueryDB::MainMap();
        if (const ZyMainMapQueryRow* stage = map ? map->GetDataByID(target->m_Value1) : nullptr) StageWindowService::OpenWindowMap.Call(stage);
    }
}

// --- reward window ---

WindowMissionActivityRewardItem::WindowMissionActivityRewardItem(engine::GameObject* item, ILoadAdapter* loader)
    : m_Item(item), IALoader(loader) {
    m_Complete = UIElement::Find(item, "complete");
    m_Icon = UIElement::Get<engine::Image>(item, "icon");
    m_Num = UIElement::Get<engine::UIText>(item, "num");
    m_Text = UIElement::Get<engine::UIText>(item, "text");
    m_Progress = UIElement::Get<engine::UIText>(item, "progress");
}

// The owner sets m_Data and m_ActivityData first. The complete mark and the progress text exclude
// each other: a paid mission shows the mark, and one without a record counts as unpaid with
// progress 0.
void WindowMissionActivityRewardItem::SetData() {
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    const bool paid = m_ActivityData && m_ActivityData->m_Get;
    UIElement::Show(m_Complete, paid);
    // an unpaid mission shows how far it has come, counted as the event screen counts it
    if (engine::UIText* t = m_Progress.get()) {
        UIElement::Show(t->gameObject(), !paid);
        t->SetText(engine::Format("{0}/{1}", m_ActivityData ? m_ActivityData->m_Num : 0, m_Data->m_Value1));
    }
    if (const ZyItemQueryRow* item = ItemRow(m_Data->m_RewardValue1)) EventCommon::LoadIcon(IALoader, m_Icon.get(), item->m_Icon);
    EventCommon::SetText(m_Num.get(), engine::Format("{0}", m_Data->m_RewardValue2));
    EventCommon::SetText(m_Text.get(), MissionText(*m_Data));
}

void WindowMissionActivityReward::GetChilds() {
    engine::GameObject* root = gameObject();
    m_TopItem = UIElement::Find(root, "window/top/viewport/content/item");
    m_BotItem = UIElement::Find(root, "window/bottom/viewport/content/item");
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([this] { CloseBtnClick(); });
}

// Appends one row per mission to the given list, cloned from the template. The list is not cleared
// first, so one call per list gives each mission one row.
void WindowMissionActivityReward::Fill(int32_t program, engine::GameObject* tpl,
                                       std::vector<std::unique_ptr<WindowMissionActivityRewardItem>>& items) {
    auto rows = RowsOf(m_Data->m_TypeValue, m_MissionTargetType, static_cast<P>(program));
    // Sorts the copy by target number, smallest first; equal targets keep their table order, so
    // 20, 10, 20 becomes 10 and then the two 20s as listed.
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->m_Value1 < b->m_Value1; });
    for (const MissionActivityQueryRow* row : rows) {
        engine::GameObject* go = ShopCommon::CloneCell(tpl);
        if (!go) break;
        go->SetActive(true);
        items.push_back(std::make_unique<WindowMissionActivityRewardItem>(go, IALoader));
        items.back()->m_Data = row;
        items.back()->m_ActivityData = Record(m_Data->ID(), row->m_ID);
        items.back()->SetData();
    }
    // The template is hidden only after the cloning, and also when there are no rows, so it does
    // not stand in the list as an entry of its own.
    if (tpl) tpl->SetActive(false);
}

// The first chain's missions go to the upper list, the second's to the lower; unlike the page,
// each list shows all rows of its program whatever their condition.
void WindowMissionActivityReward::Init() {
    if (!m_Data) return;
    Fill(static_cast<int32_t>(P::eECP_TargetMission1), m_TopItem.get(), m_TopItems);
    Fill(static_cast<int32_t>(P::eECP_TargetMission2), m_BotItem.get(), m_BotItems);
}
