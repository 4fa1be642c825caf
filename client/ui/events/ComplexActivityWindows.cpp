/*
 * Fills four event popups (memories, extra missions, mails, exchange shop) by joining table rows
 * with the player's activity records. Rows are found by the event's m_TypeValue as group, then
 * target and program, and a record is found by event ID plus row ID. GetChilds has to run before
 * Init, because Init and the refresh paths use the cells and widgets it collects. Cells borrow
 * their table rows and redraw from the store, so a click changes no count or flag here: it sends a
 * request, or for a memory starts its dialog. The mail window redraws on the countdown code and
 * the shop on the activity code, while the other two are drawn by Init.
 */
#include "client/ui/events/ComplexActivityWindows.h"

#include <limits>

#include "client/boot/SceneLoader.h"
#include "client/common/Shows.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/core/SystemDB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/MemoryDB.h"
#include "client/tables/BuffQueryTable.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/tables/MemoryQueryTable.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/ui/events/ActivityProgress.h"
#include "client/ui/events/EventCommon.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace {

using P = EComplexConditionProgram;

// Gives null when the table is not there, so callers test the result before reading a value from
// it.
const ComplexActivityQueryRow* RowOf(int32_t group, int32_t target, P program) {
    const ComplexActivityQueryTable* table = QueryDB::ComplexActivity();
    return table ? table->GetDataByGroupTargetTypeConditionProgram(group, target, static_cast<int32_t>(program)) : nullptr;
}

// The group's rows of the target and program, in table order; none when the group has no rows of the target.
std::vector<const ComplexActivityQueryRow*> RowsOf(int32_t group, int32_t target, P program) {
    std::vector<const ComplexActivityQueryRow*> out;
    const ComplexActivityQueryTable* table = QueryDB::ComplexActivity();
    // The table is asked by group and target, and the program is filtered below. The result holds
    // pointers to the table's own rows, not copies.
    const auto* rows = table ? table->GetDataByGroupTargetType(group, target) : nullptr;
    if (!rows) return out;
    for (const ComplexActivityQueryRow* row : *rows)
        if (row->m_Program == program) out.push_back(row);
    return out;
}

// Null also stands for a store that is not up yet. Callers read null as a count of 0 and a reward
// not received.
const ActivityData* Record(int32_t eventID, int32_t rowID) {
    return DB::IsValid() ? DB::Activity()->GetActivityData(eventID, rowID) : nullptr;
}

// Takes two lookups, the stage row and then the text row its m_StageNameID points to. A gap at
// either step, or a name ID of 0, gives an empty string, so callers can put the result straight
// into a label.
std::string StageName(int32_t stageID) {
    const MainMapQueryTable* map = QueryDB::MainMap();
    const ZyMainMapQueryRow* stage = map ? map->GetDataByID(stageID) : nullptr;
    const StageTextQueryTable* texts = QueryDB::StageText();
    const auto* text = stage && stage->m_StageNameID && texts ? texts->GetDataByID(stage->m_StageNameID) : nullptr;
    return text ? text->m_Content : std::string();
}

// An item the player does not have and a store that is not up both count as 0.
int32_t Held(int32_t itemID) {
    const auto item = DB::IsValid() ? DB::Item()->GetItem(itemID) : nullptr;
    return item ? item->Amount : 0;
}

void SetInteractable(const engine::Ref<engine::Button>& b, bool on) {
    if (engine::Button* button = b.get()) button->SetInteractable(on);
}

engine::GameObject* Clone(engine::GameObject* tpl) { return ShopCommon::CloneCell(tpl); }

// the ink of the row that counts the memories still missing, softer than a memory's name
const engine::Color kLeftInk = engine::Color32(150, 120, 140, 255);

}  // namespace

namespace ComplexActivityRules {

// Hours are not folded into days, so a long wait simply shows a large hour: 90061 seconds gives
// 25:01:01. The caller passes only times above zero.
std::string MailClock(int64_t secondsLeft) {
    return engine::Format("{0:d2}:{1:d2}:{2:d2}", secondsLeft / 3600, (secondsLeft % 3600) / 60, secondsLeft % 60);
}

// Returns 0 for a text that is not exactly twelve digits, and the mail cell takes 0 as "stays
// locked". The length test comes first, so a shorter date or one with separators never reaches the
// conversion.
int64_t MailUnlockTime(const std::string& text) {
    if (text.size() != 12) return 0;
    for (char c : text)
        if (c < '0' || c > '9') return 0;
    return Util::GetUnixTimeStamp(text);
}

// Accepts plain digits only, so a sign, a space or an empty text fails. Nine digits are the most
// allowed because 999999999 still fits an int32_t, which keeps the sum below from overflowing.
bool ReadLimit(const std::string& text, int32_t& limit) {
    if (text.empty() || text.size() > 9) return false;
    int32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // Shifts the value one decimal place for each digit: "120" goes 1, 12, 120.
        v = v * 10 + (c - '0');
    }
    // Written only once the whole text has passed, so on failure the caller's value stays as it
    // was.
    limit = v;
    return true;
}

}  // namespace ComplexActivityRules

// --- memories ---

ComplexActivityEvent::ComplexActivityEvent(engine::GameObject* item, const OutDoorQueryRow* data) : m_Item(item), m_Data(data) {
    m_ReplayBtn = UIElement::Get<engine::Button>(item, "open/btn_replay");
    m_Name = UIElement::Get<engine::UIText>(item, "open/name");
    // The listener keeps a raw this, so the cell must stay at its address for as long as the
    // button can be clicked. That is why the window holds its cells through unique_ptr: a growing
    // vector moves the pointers, not the cells.
    if (engine::Button* b = m_ReplayBtn.get()) b->onClick.AddListener([this] { Replay(); });
}

void ComplexActivityEvent::SetData() {
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    // The validity test comes first so that the memory store is not touched before it exists. A
    // locked memory keeps its cell, which is just hidden.
    UIElement::Show(m_Item, DB::IsValid() && DB::Memory()->IsUnlock(m_Data->m_MemoryID));
    EventCommon::SetText(m_Name.get(), m_Data->m_EventName);
}

void ComplexActivityEvent::Replay() {
    if (!m_Data || !DB::IsValid()) return;
    const MemoryQueryTable* memories = QueryDB::Memory();
    const MemoryQueryRow* memory = memories ? memories->GetDataByID(m_Data->m_MemoryID) : nullptr;
    if (!memory || memory->m_EventName.empty()) return;
    // The dialog event is stored before the scene load starts, so it is already in place when the
    // scene comes up.
    DB::Misc()->SetDialogEvent(ZyDB::EDialogPlayType::eDPT_None, memory->m_EventName);
    SceneLoader::LoadSceneAsync("DialogScene", false);
}

void WindowComplexActivityEvent::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Title = UIElement::Get<engine::UIText>(root, "window/title");
    m_ProcessTxt = UIElement::Get<engine::UIText>(root, "window/event/txt");
    m_Slider = UIElement::Get<engine::Slider>(root, "window/event/progress_score");
    m_NotFinish = UIElement::Find(root, "window/event/item/notfinish");
    m_Get = UIElement::Find(root, "window/event/item/get");
    m_ImgRewardItem = UIElement::Get<engine::Image>(root, "window/event/item/img/img");
    m_TxtRewardItem = UIElement::Get<engine::UIText>(root, "window/event/item/name");
    m_Event00 = UIElement::Find(root, "window/scrollview/viewport/content/event00");
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([this] { CloseBtnClick(); });
}

// The order matters: SetBasic finds the stage and mission rows, SetMissionData turns them into
// m_Goal and m_Collected, and SetEvents needs the stage row and both numbers for its list.
void WindowComplexActivityEvent::Init() {
    SetBasic();
    SetMissionData();
    SetEvents();
}

void WindowComplexActivityEvent::SetBasic() {
    if (!m_Data) return;
    missionData = RowOf(m_Data->m_TypeValue, m_ComplexTargetType, P::eCCP_CollectReward);
    const ComplexActivityQueryRow* target = RowOf(m_Data->m_TypeValue, m_ComplexTargetType, P::eCCP_TargetStage);
    const MainMapQueryTable* map = QueryDB::MainMap();
    // The target-stage row keeps the stage ID in m_Value1. If that row or the map table is missing
    // this becomes null, and the two later steps then return without drawing.
    m_MainMapQueryRow = target && map ? map->GetDataByID(target->m_Value1) : nullptr;
}

void WindowComplexActivityEvent::SetMissionData() {
    // SetBasic looks up the stage only with m_Data set, which is why m_Data is read below without
    // a test of its own.
    if (!m_MainMapQueryRow) return;
    EventCommon::SetText(m_Title.get(), StageName(m_MainMapQueryRow->m_Id));
    // These defaults hold when the target has no collect mission: progress reads 0 of 1, and the
    // goal of 1 keeps the divisor away from zero.
    int32_t goal = 1, collected = 0;
    const ActivityData* record = nullptr;
    if (missionData) {
        const ItemQueryTable* items = QueryDB::Item();
        if (const auto* item = items ? items->GetDataByID(missionData->m_RewardValue1) : nullptr) {
            EventCommon::LoadIcon(IALoader, m_ImgRewardItem.get(), item->m_Icon);
            Shows::Item(m_ImgRewardItem.get(), Shows::ItemKey(item->m_Id));
            EventCommon::SetText(m_TxtRewardItem.get(), item->m_Name);
            EventCommon::SetText(UIElement::Get<engine::UIText>(gameObject(), "window/event/item/num"),
                                 missionData->m_RewardValue2 > 0 ? engine::Format("x{0}", missionData->m_RewardValue2) : std::string());
        }
        goal = missionData->m_Value1;
        record = Record(m_Data->ID(), missionData->m_ID);
        collected = record ? record->m_Num : 0;
    }
    // Kept for SetEvents, which works out from them how many memories are still missing.
    m_Goal = goal;
    m_Collected = collected;
    EventCommon::SetText(m_ProcessTxt.get(), Util::GetTextIndexFormat(ETextIndex::eTI_10751_HaveCollect, collected, goal));
    if (engine::Slider* bar = m_Slider.get()) bar->SetValueWithoutNotify(ActivityProgress::Ratio(collected, goal));
    UIElement::Show(m_NotFinish, collected >= goal);
    // Follows the record's received flag rather than the count, so reaching the goal does not show
    // this mark by itself.
    UIElement::Show(m_Get, record && record->m_Get);
}

// Cells are appended to m_Events without clearing it, so this expects a single run per window.
void WindowComplexActivityEvent::SetEvents() {
    if (!m_MainMapQueryRow || !m_Event00) return;
    const OutDoorQueryTable* outings = QueryDB::OutDoor();
    if (outings)
        for (const OutDoorQueryRow* row : outings->GetActivityOutDoorByGroup(m_MainMapQueryRow->m_ActivityGroupID)) {
            engine::GameObject* go = Clone(m_Event00.get());
            // A failed clone ends the loop, since the next one would use the same template.
            if (!go) break;
            m_Events.push_back(std::make_unique<ComplexActivityEvent>(go, row));
            m_Events.back()->SetData();
        }
    // Memories not yet unlocked stay out of the list; a last row says how many the goal still lacks.
    if (m_Goal > m_Collected)
        if (engine::GameObject* go = Clone(m_Event00.get())) {
            // This row is cloned from the memory template but stands for no memory, so there is
            // nothing to replay.
            UIElement::Show(UIElement::Find(go, "open/btn_replay"), false);
            if (auto* name = UIElement::Get<engine::UIText>(go, "open/name")) {
                // With a goal of 8 and 5 collected the row says 3. The test above keeps the number
                // positive, so a met goal adds no row.
                EventCommon::SetText(name, engine::Format(Util::GetTextIndex(ETextIndex::eTI_10752_MemoriesLeft), m_Goal - m_Collected));
                name->SetColor(kLeftInk);
            }
            // The other clones are shown by their cell's SetData. This one has no cell object, so
            // it is switched on here.
            go->SetActive(true);
        }
    UIElement::Show(m_Event00, false);
}

// --- extra ---

ComplexActivityStageReward::ComplexActivityStageReward(engine::GameObject* item) : m_Item(item) {
    m_Content = UIElement::Get<engine::UIText>(item, "content");
    m_Score = UIElement::Get<engine::UIText>(item, "tag/txt");
    m_Reached = UIElement::Find(item, "reached");
}

// Reads the row stored by SetData, so it must come after it. The threshold itself counts: a step
// at 300 is reached with a score of 300, and a cell without a row is never reached.
void ComplexActivityStageReward::SetReached(int32_t score) { UIElement::Show(m_Reached, m_Data && score >= m_Data->m_Value1); }

void ComplexActivityStageReward::SetData(const ComplexActivityQueryRow* data) {
    m_Data = data;
    if (!data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    // Stays in place for rewards that are not buffs and for a buff group that is missing or empty.
    std::string content = Util::GetTextIndex(ETextIndex::eTI_10781_NoContent);
    const BuffQueryTable* buffs = QueryDB::Buff();
    if (data->m_RewardType == EComplexRewardType::eCRT_Buff && buffs)
        if (const auto* group = buffs->GetDataByGroup(data->m_RewardValue1); group && !group->empty()) {
            // A buff group can hold several rows, and the one with the lowest ID supplies the text
            // whatever the table order: IDs 12, 10, 11 give the text of 10.
            const BuffQueryRow* lowest = group->front();
            for (const BuffQueryRow* row : *group)
                if (row->ID() < lowest->ID()) lowest = row;
            content = lowest->m_Description;
        }
    EventCommon::SetText(m_Content.get(), content);
    EventCommon::SetText(m_Score.get(), engine::Format("{0}", data->m_Value1));
}

ComplexActivityExtraMission::ComplexActivityExtraMission(engine::GameObject* item, const ComplexActivityQueryRow* data,
                                                         std::shared_ptr<RecommendActivityQueryData> oriData)
    : m_Item(item), m_Data(data), m_OriData(std::move(oriData)) {
    m_Content = UIElement::Get<engine::UIText>(item, "txt");
    m_Score = UIElement::Get<engine::UIText>(item, "score");
    m_Get = UIElement::Find(item, "finish");
}

void ComplexActivityExtraMission::SetData() {
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    // A message ID of 0 means the row has no text of its own. Otherwise the text is a pattern that
    // takes m_Value1 as its number.
    EventCommon::SetText(m_Content.get(),
                         m_Data->m_ConditionMsgID
                             ? engine::Format(Util::GetTextIndex(static_cast<ETextIndex>(m_Data->m_ConditionMsgID)), m_Data->m_Value1)
                             : Util::GetTextIndex(ETextIndex::eTI_10781_NoContent));
    EventCommon::SetText(m_Score.get(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_10782_Score), m_Data->m_RewardValue2));
    // m_OriData supplies the event ID and m_Data the row ID, and the record needs both. Without
    // the event data the mission is drawn as not received.
    const ActivityData* record = m_OriData ? Record(m_OriData->ID(), m_Data->m_ID) : nullptr;
    UIElement::Show(m_Get, record && record->m_Get);
}

void WindowComplexActivityExtra::GetChilds() {
    engine::GameObject* root = gameObject();
    m_Slider = UIElement::Get<engine::Slider>(root, "window/progress");
    m_SliderValue = UIElement::Get<engine::UIText>(root, "window/progress/num");
    for (int i = 0; i < 4; ++i)
        m_ExtraScore[i] = std::make_unique<ComplexActivityStageReward>(
            UIElement::Find(root, engine::Format("window/progress/item0{0}", i + 1)));
    m_MissionItem = UIElement::Find(root, "window/scrollview/viewport/content/event00");
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([this] { CloseBtnClick(); });
}

void WindowComplexActivityExtra::Init() {
    if (!m_Data || !DB::IsValid()) return;
    // Score steps and extra missions are stored under the "none" target, so they belong to the
    // whole event group and not to the target whose page opened the window.
    const int32_t group = m_Data->m_TypeValue, none = static_cast<int32_t>(EComplexTargetType::eCTT_None);
    const auto steps = RowsOf(group, none, P::eCCP_RankScore);
    // Cells beyond the last step get null, which hides them: with three steps the fourth cell
    // disappears.
    for (size_t i = 0; i < 4; ++i) m_ExtraScore[i]->SetData(i < steps.size() ? steps[i] : nullptr);
    const int32_t score = DB::Activity()->GetComplexExtraScore(m_Data->ID());
    // Runs after the cells above have their rows, since each one compares the score with its own
    // threshold.
    for (auto& step : m_ExtraScore) step->SetReached(score);
    // The last step in table order is the full length of the bar, so the steps are expected in
    // rising order. With steps 100, 200, 300 and 400, a score of 200 is measured against 400. No
    // steps gives an empty bar.
    if (engine::Slider* bar = m_Slider.get())
        bar->SetValueWithoutNotify(steps.empty() ? 0.0f : ActivityProgress::Ratio(score, steps.back()->m_Value1));
    EventCommon::SetText(m_SliderValue.get(), engine::Format("{0}", static_cast<float>(score)));
    for (const ComplexActivityQueryRow* row : RowsOf(group, none, P::eCCP_ExtraMission)) {
        engine::GameObject* go = Clone(m_MissionItem.get());
        if (!go) break;
        // The mission cell shares ownership of the event data, but only borrows its table row.
        m_ExtraMissions.push_back(std::make_unique<ComplexActivityExtraMission>(go, row, m_Data));
        m_ExtraMissions.back()->SetData();
    }
    UIElement::Show(m_MissionItem, false);
}

// --- mails ---

ComplexActivityMailItem::ComplexActivityMailItem(engine::GameObject* item) : m_Item(item) {
    m_Txt = UIElement::Get<engine::UIText>(item, "txt");
    m_Hint = UIElement::Find(item, "hint");
    // The button sits on the cell object itself rather than on a child, and a cell missing from
    // the layout simply gets none.
    m_Btn = item ? item->GetComponent<engine::Button>() : nullptr;
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { GetStory(); });
}

void ComplexActivityMailItem::SetData(const ComplexActivityQueryRow* data, std::shared_ptr<RecommendActivityQueryData> oriData) {
    m_Data = data;
    m_OriData = std::move(oriData);
    // Cleared first so that a cell filled again, or emptied with null, does not keep the time of
    // its former mail.
    m_UnlockTime = 0;
    if (data) {
        m_UnlockTime = ComplexActivityRules::MailUnlockTime(data->m_Value2);
        // Once per opening: a bad text would otherwise be reported on every tick.
        if (m_UnlockTime == 0)
            engine::Debug::LogError(engine::Format("complex mail {0}: unlock time \"{1}\" is no yyyyMMddHHmm; the mail stays locked",
                                                   data->m_ID, data->m_Value2));
    }
    // Draws the cell at once instead of leaving it blank until the next countdown refresh.
    UpdateCDTime();
}

// Puts the cell back to locked on each call, and the branches below then lift only what applies. A
// server record outranks the clock; the unlock time decides only while there is no record.
void ComplexActivityMailItem::UpdateCDTime() {
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    UIElement::Show(m_Hint, false);
    const std::string locked = Util::GetTextIndex(ETextIndex::eTI_10761_NotUnlock);
    EventCommon::SetText(m_Txt.get(), locked);
    SetInteractable(m_Btn, false);
    const ActivityData* record = m_OriData ? Record(m_OriData->ID(), m_Data->m_ID) : nullptr;
    if (record) {
        // A record that cannot be taken yet keeps the mail locked even if its unlock time has
        // passed.
        if (!record->m_CanGet) return;
        SetInteractable(m_Btn, true);
        if (!record->m_Get) {
            UIElement::Show(m_Hint, true);
            return;
        }
        // A mail already received shows its stage name without the hint, and its button stays on
        // so that it can be opened again.
        EventCommon::SetText(m_Txt.get(), StageName(m_Data->m_Value1));
        return;
    }
    // A time of 0 marks a text that could not be read, so it must not pass for a moment long gone,
    // which would open the mail.
    if (m_UnlockTime == 0 || !DB::IsValid()) return;
    // Measured against server time, so the clock of the device has no say. With 3725 seconds left
    // the cell shows 01:02:05, and at exactly 0 it opens.
    const int64_t left = m_UnlockTime - DB::System()->CurrentServerTime();
    if (left > 0) {
        EventCommon::SetText(m_Txt.get(), ComplexActivityRules::MailClock(left));
        return;
    }
    EventCommon::SetText(m_Txt.get(), StageName(m_Data->m_Value1));
    SetInteractable(m_Btn, true);
    UIElement::Show(m_Hint, true);
}

// Only sends the request. Once the record in the store has changed, the next countdown refresh
// shows it, since UpdateCDTime reads the record anew.
void ComplexActivityMailItem::GetStory() {
    if (!m_Data || !m_OriData) return;
    SendData::UnlockComplexStory(m_OriData->ID(), m_Data->m_ID);
}

void WindowComplexActivityMail::GetChilds() {
    engine::GameObject* root = gameObject();
    for (int i = 0; i < 6; ++i)
        m_Items[i] = std::make_unique<ComplexActivityMailItem>(UIElement::Find(root, engine::Format("window/items/item0{0}", i + 1)));
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([this] { CloseBtnClick(); });
}

void WindowComplexActivityMail::Init() {
    m_ListData.clear();
    if (m_Data) m_ListData = RowsOf(m_Data->m_TypeValue, m_ComplexTargetType, P::eCCP_TimeReward);
    // Six cells are fixed in the layout. Those without a row get null and hide, and rows past the
    // sixth are not shown.
    for (size_t i = 0; i < 6; ++i) m_Items[i]->SetData(i < m_ListData.size() ? m_ListData[i] : nullptr, m_Data);
    CountdownManager::Sync(ZyType::ECountDownType::eCDT_ComplexActivity, 0, nullptr);
    UIManager::OnRefresh(ERefresh::eER_CompexActivityCDTime, nullptr);
}

// Reacts to the countdown code alone, and only redraws the cells; their rows and unlock times stay
// as Init set them.
void WindowComplexActivityMail::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_CompexActivityCDTime) UpdateCDTime();
}

void WindowComplexActivityMail::UpdateCDTime() {
    for (auto& item : m_Items) item->UpdateCDTime();
}

// --- exchange shop ---

WindowComplexActivityShopItem::WindowComplexActivityShopItem(engine::GameObject* item) : m_Item(item) {
    m_SoldOut = UIElement::Find(item, "soldout");
    m_LimitTime = UIElement::Get<engine::UIText>(item, "limittime");
    m_MainImg = UIElement::Get<engine::Image>(item, "img");
    m_Name = UIElement::Get<engine::UIText>(item, "name");
    m_CurrencyImg = UIElement::Get<engine::Image>(item, "price_icon");
    m_PriceTxt = UIElement::Get<engine::UIText>(item, "price");
    m_Btn = item ? item->GetComponent<engine::Button>() : nullptr;
    if (engine::Button* b = m_Btn.get()) b->onClick.AddListener([this] { BuyItem(); });
}

// Expects the window to have set the loader, row, event data and currency icon name on the cell
// beforehand.
void WindowComplexActivityShopItem::SetData() {
    if (!m_Data) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    const ActivityData* record = m_OriData ? Record(m_OriData->ID(), m_Data->m_ID) : nullptr;
    // No record means nothing has been exchanged yet.
    const int32_t exchanged = record ? record->m_Num : 0;
    const ItemQueryTable* items = QueryDB::Item();
    if (const auto* item = items ? items->GetDataByID(m_Data->m_RewardValue1) : nullptr) {
        EventCommon::LoadIcon(IALoader, m_MainImg.get(), item->m_Icon);
        Shows::Item(m_MainImg.get(), Shows::ItemKey(item->m_Id));
        EventCommon::SetText(m_Name.get(), engine::Format("{0}x{1}", item->m_Name, m_Data->m_RewardValue2));
    }
    EventCommon::LoadIcon(IALoader, m_CurrencyImg.get(), m_CurrencyIconName);
    EventCommon::SetText(m_PriceTxt.get(), engine::Format("{0}", m_Data->m_Value1));
    // The limit goes into the label as the table's raw text, so it is displayed even if it cannot
    // be read as a number.
    EventCommon::SetText(m_LimitTime.get(), Util::GetTextIndexFormat(ETextIndex::eTI_10771_BuyTime, exchanged, m_Data->m_Value2));
    int32_t limit = 0;
    // With a limit of 3 the mark appears at the third exchange. An unreadable limit leaves the
    // mark off, and BuyItem is then what refuses the exchange.
    UIElement::Show(m_SoldOut, ComplexActivityRules::ReadLimit(m_Data->m_Value2, limit) && exchanged >= limit);
}

// Reads the record and the held amount again at the click, so the decision rests on the store as
// it is now and not on what was last drawn.
void WindowComplexActivityShopItem::BuyItem() {
    if (!m_Data || !m_OriData) return;
    const ActivityData* record = Record(m_OriData->ID(), m_Data->m_ID);
    const int32_t exchanged = record ? record->m_Num : 0;
    int32_t limit = 0;
    if (!ComplexActivityRules::ReadLimit(m_Data->m_Value2, limit)) {
        // A limit that is no whole number blocks the exchange instead of guessing one.
        engine::Debug::LogError(engine::Format("complex exchange {0}: limit \"{1}\" is no whole number; nothing is exchanged",
                                               m_Data->m_ID, m_Data->m_Value2));
        return;
    }
    if (exchanged < limit) {
        const ComplexActivityQueryRow* target =
            RowOf(m_OriData->m_TypeValue, static_cast<int32_t>(m_Data->m_ComplexTargetType), P::eCCP_TargetStage);
        if (!target) return;
        // Holding exactly the price is enough: 20 held passes for a price of 20.
        if (Held(target->m_RewardValue1) >= m_Data->m_Value1) {
            SendData::ExchangeComplexReward(m_OriData->ID(), m_Data->m_ID);
            return;
        }
    }
    // Reached both when the limit is used up and when too few items are held, so one message
    // covers the two cases.
    Util::CheckMessageBox(ETextIndex::eTI_10201_System, ETextIndex::eTI_10772_ExhchangeFail);
}

void WindowComplexActivityShop::GetChilds() {
    engine::GameObject* root = gameObject();
    m_CurrencyTxt = UIElement::Get<engine::UIText>(root, "window/currency/txt");
    m_CurrencyIcon = UIElement::Get<engine::Image>(root, "window/currency/icon");
    m_Items.SetTemplate(UIElement::Find(root, "window/scrollview/viewport/content/item00"));
    if (auto* b = UIElement::Get<engine::Button>(root, "window/btn_close")) b->onClick.AddListener([this] { CloseBtnClick(); });
}

void WindowComplexActivityShop::Init() { SetData(); }

// The cells do not change on a click, so this redraw is what brings new counts, the balance and
// sold-out marks onto the screen.
void WindowComplexActivityShop::Refresh(ERefresh code, IRefreshData*) {
    if (code == ERefresh::eER_ComplexActivity) SetData();
}

// Exchange rows are stored under the general target, so the list does not depend on
// m_ComplexTargetType. m_Data is used without a test, so callers must check it first.
std::vector<const ComplexActivityQueryRow*> WindowComplexActivityShop::ExchangeRows() const {
    return RowsOf(m_Data->m_TypeValue, static_cast<int32_t>(EComplexTargetType::eCTT_General), P::eCCP_UseItem);
}

void WindowComplexActivityShop::SetData() {
    if (!m_Data) return;
    // The currency is the reward item of the target's stage row. Without that row or its item the
    // function returns early and leaves the window as it was.
    const ComplexActivityQueryRow* target = RowOf(m_Data->m_TypeValue, m_ComplexTargetType, P::eCCP_TargetStage);
    if (!target) return;
    const ItemQueryTable* items = QueryDB::Item();
    const ZyItemQueryRow* item = items ? items->GetDataByID(target->m_RewardValue1) : nullptr;
    if (!item) return;
    EventCommon::SetText(m_CurrencyTxt.get(), engine::Format("{0}", Held(item->ID())));
    EventCommon::LoadIcon(IALoader, m_CurrencyIcon.get(), item->m_Icon);
    Shows::Item(m_CurrencyIcon.get(), Shows::ItemKey(item->m_Id));
    const auto rows = ExchangeRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        WindowComplexActivityShopItem* cell =
            m_Items.At(i, [](engine::GameObject* go) { return std::make_unique<WindowComplexActivityShopItem>(go); });
        if (!cell) break;
        // These four fields must be set before the cell's SetData, which reads the loader, the
        // row, the event data and the icon name.
        cell->IALoader = IALoader;
        cell->m_Data = rows[i];
        cell->m_OriData = m_Data;
        cell->m_CurrencyIconName = item->m_Icon;
        cell->SetData();
    }
    // The template is no exchange row, so it is hidden once the cells have been made from it.
    if (engine::GameObject* tpl = m_Items.Template()) tpl->SetActive(false);
}

// Refills the cells that already exist and makes no new ones; the loader and currency icon stay
// from the last SetData. With five cells and three rows, the cells at index 3 and 4 get null and
// hide.
void WindowComplexActivityShop::UpdateItem() {
    if (!m_Data) return;
    const auto rows = ExchangeRows();
    for (size_t i = 0; i < m_Items.size(); ++i) {
        m_Items[i]->m_Data = i < rows.size() ? rows[i] : nullptr;
        m_Items[i]->SetData();
    }
}
