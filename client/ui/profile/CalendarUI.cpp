/*
 * Builds the calendar screen and runs its daily and weekly mission pages. GetChilds finds the
 * widgets and wires the taps once; SetData then fills all four pages from the stores and tables,
 * and Refresh redraws just the pages a change touches. Claims pass through the gold and item cap
 * checks before a request goes out. The recommend and sign-in pages are bound here but drawn by
 * methods kept in their own source files.
 */
#include "client/ui/profile/CalendarUI.h"

#include <algorithm>

#include "client/assets/ResourceLoader.h"
#include "client/common/Util.h"
#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/core/RedPointDB.h"
#include "client/store/player/CharDB.h"
#include "client/tables/CharQueryTable.h"
#include "client/tables/CurrencyQueryTable.h"
#include "client/tables/FBQueryTable.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/LineQueryTable.h"
#include "client/tables/NewsQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/events/ConditionTask.h"
#include "engine/tween/Tween.h"
#include "client/ui/framework/CheckMessageArg.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/UIManager.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

// Widget paths are looked up as written, so the spelling page_dialy has to match the node's name
// in the template.
constexpr const char* kDaily = "screen/pages/page_dialy/";
constexpr const char* kWeekly = "screen/pages/page_weekly/";

MissionDB* Missions() { return DB::IsValid() ? DB::Mission() : nullptr; }
ZyDB::RedPointDB* Dots() { return DB::IsValid() ? DB::RedPoint() : nullptr; }
const CharData* Player() { return DB::IsValid() && DB::Char() ? DB::Char()->GetCharData() : nullptr; }

void SetText(const engine::Ref<engine::UIText>& t, const std::string& s) { ShopCommon::SetText(t.get(), s); }

// Fades a graphic and keeps its own colour: a white tint would leave the amounts
// white on the chests' pale plate.
void Tint(engine::Graphic* g, float alpha) {
    if (!g) return;
    engine::Color c = g->color();
    c.a = alpha;
    g->SetColor(c);
}

// The gold cap warning (Yes goes on), then the item caps, then `send`.
void ClaimWithCaps(int32_t money, const engine::OrderedMap<int32_t, int32_t>& items, std::function<void()> send) {
    const CurrencyQueryTable* currencies = QueryDB::Currency();
    const CurrencyQueryRow* gold = currencies ? currencies->GetDataByID(static_cast<int32_t>(ECurrencyType::eCI_Gold)) : nullptr;
    // Without the gold row the cap is unknown, and nothing is sent.
    if (!gold) return;
    // The continuation copies the items and the send step, since the message boxes may call it
    // long after this function has returned.
    auto next = [items, send](const std::any&) {
        Util::CheckItemReachMaxNum(items, MessageBoxAction([send](const std::any&) { send(); }));
    };
    const CharData* player = Player();
    const int64_t held = player ? player->Gold() : 0;
    // The sum is made in 64 bits so that a large balance cannot overflow. With a limit of 1000 and
    // 900 held, a reward of 100 goes straight on, while 101 brings up the warning.
    if (static_cast<int64_t>(gold->m_CurrencyLimit) >= held + money) {
        next({});
        return;
    }
    CheckMessageArg arg;
    arg.BtnType = 1;
    arg.Title = ETextIndex::eTI_10201_System;
    arg.Content = engine::Format(Util::GetTextIndex(ETextIndex::eTI_773_CurrencyFullWarn), gold->m_CurrencyTextID);
    arg.OnYesDelegate = MessageBoxAction(next);
    Util::CheckMessageBox(arg);
}

}  // namespace

// --- mission cell ---

MissionElement::MissionElement(engine::GameObject* item) : m_Item(item) {
    m_Title = UIElement::Get<engine::UIText>(item, "title");
    m_ActivityTxt = UIElement::Get<engine::UIText>(item, "activity/txt");
    m_CoinTxt = UIElement::Get<engine::UIText>(item, "gold/txt");
    m_ExpTxt = UIElement::Get<engine::UIText>(item, "exp/txt");
    m_Slider = UIElement::Get<engine::Slider>(item, "Slider");
    m_ProcessTxt = UIElement::Get<engine::UIText>(item, "value");
    m_Go = UIElement::Find(item, "btn_go");
    m_Get = UIElement::Find(item, "btn_get");
    m_HaveGet = UIElement::Find(item, "btn_haveget");
    if (auto* b = UIElement::Get<engine::Button>(item, "btn_go")) b->onClick.AddListener([this] { GoPage(); });
    if (auto* b = UIElement::Get<engine::Button>(item, "btn_get")) b->onClick.AddListener([this] { GetReward(); });
}

// Fills one mission row; null empties it. The index is used for the object's name, and progress
// and claim state come from the mission store.
void MissionElement::SetData(const MissionQueryRow* row, int32_t index) {
    ZY_HOTFIX("MissionElement.SetData", index);
    m_Data = row;
    if (!row) {
        if (m_Item) {
            m_Item->SetActive(false);
            m_Item->SetName("Empty");
        }
        return;
    }
    if (m_Item) {
        m_Item->SetActive(true);
        m_Item->SetName(std::to_string(index));
    }
    MissionDB* missions = Missions();
    int32_t progress = 0;
    // Starts as taken so that a mission of another type, which is logged below, cannot offer its
    // claim button.
    bool taken = true;
    if (row->m_Type == EMissionType::EMT_Daily) {
        progress = missions ? missions->GetDailyMissionProcess(row->m_ID) : 0;
        taken = missions && missions->IsDailyMissionReward(row->m_ID);
    } else if (row->m_Type == EMissionType::EMT_Weekly) {
        progress = missions ? missions->GetWeeklyMissionProcess(row->m_ID) : 0;
        taken = missions && missions->IsWeeklyMissionReward(row->m_ID);
    } else {
        engine::Debug::LogError(engine::Format("GetActivityProcess Try to use an unmaintained mission type({0})",
                                               static_cast<int32_t>(row->m_Type)));
        engine::Debug::LogError(engine::Format("HasGetReward Try to use an unmaintained mission type({0})",
                                               static_cast<int32_t>(row->m_Type)));
    }
    // Progress can run past the target; capped, 7 of 5 reads as 5/5 and the bar stays within its
    // range.
    const int32_t shown = std::min(progress, row->m_time);
    SetText(m_Title, row->m_missionName);
    SetText(m_ActivityTxt, std::to_string(row->m_finishActivity));
    SetText(m_CoinTxt, std::to_string(row->m_finishMoney));
    SetText(m_ExpTxt, std::to_string(row->m_finishExp));
    // A target of 0 would divide by zero, so the bar is shown full instead.
    if (engine::Slider* s = m_Slider.get())
        s->SetValueWithoutNotify(row->m_time != 0 ? static_cast<float>(shown) / static_cast<float>(row->m_time) : 1.0f);
    SetText(m_ProcessTxt, engine::Format("{0}/{1}", shown, row->m_time));
    // One of the three buttons shows at a time. At 3/5 it is go, at 5/5 it is get, and once the
    // reward is taken it is the finished mark.
    const bool done = shown >= row->m_time;
    UIElement::Show(m_Go, !done);
    UIElement::Show(m_HaveGet, done && taken);
    UIElement::Show(m_Get, done && !taken);
}

// A target without a lock counts as open; otherwise the condition code decides by the lock's type
// and id.
bool MissionElement::CheckSystemUnlock(EMissionActionType action) const {
    const ConditionTask::GoTarget t = ConditionTask::MissionTargetOf(action, m_Data ? m_Data->m_actionValue01 : 0);
    return !t.locked || ConditionTask::CheckSystemUnlock(t.lockType, t.lockTypeID);
}

void MissionElement::GoPage() {
    ZY_HOTFIX("MissionElement.GoPage");
    if (m_Data) ConditionTask::GoPage(ConditionTask::MissionTargetOf(m_Data->m_actionType, m_Data->m_actionValue01));
}

void MissionElement::GetReward() {
    ZY_HOTFIX("MissionElement.GetReward");
    if (!m_Data) return;
    engine::OrderedMap<int32_t, int32_t> items;
    items.Set(m_Data->m_finishItemID, m_Data->m_finishItemNum);
    // The id is copied because the cell may hold another mission by the time the player has
    // answered the boxes.
    const int32_t id = m_Data->m_ID;
    ClaimWithCaps(m_Data->m_finishMoney, items, [id] { SendData::GetMissionReward(id); });
}

// --- point reward ---

MissionPoint::MissionPoint(engine::GameObject* item) : m_Item(item) {
    m_BtnGetReward = item ? item->GetComponent<engine::Button>() : nullptr;
    m_NeedValue = UIElement::Get<engine::UIText>(item, "get_activity");
    m_GetValue = UIElement::Get<engine::UIText>(item, "get_diamond");
    m_GetType = UIElement::Get<engine::Image>(item, "img_diamond");
    m_GetRewardHint = UIElement::Find(item, "hint");
    m_ReceivedReward = UIElement::Find(item, "img_received");
    if (engine::Button* b = m_BtnGetReward.get()) b->onClick.AddListener([this] { GetReward(); });
}

// Draws one reward step in two parts: first its icon and amount from the row, then its state from
// the player's points. Null hides the step.
void MissionPoint::SetData(const MissionRewardQueryRow* row) {
    ZY_HOTFIX("MissionPoint.SetData");
    m_Data = row;
    if (!row) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    SetText(m_NeedValue, std::to_string(row->m_RewardNeed));
    // A missing currency row gives an empty name, which the check before LoadIcon turns into no
    // load at all.
    const auto currencyIcon = [](ECurrencyType c) -> std::string {
        const CurrencyQueryTable* t = QueryDB::Currency();
        const CurrencyQueryRow* r = t ? t->GetDataByID(static_cast<int32_t>(c)) : nullptr;
        return r ? r->m_CurrencyIcon : std::string();
    };
    std::string icon;
    // Tells a cleared amount from an untouched one: the kinds that clear it write an empty label,
    // while an unlisted kind leaves the label alone.
    bool setAmount = true;
    std::string amount = std::to_string(row->m_RewardValue01);
    using R = EMissionRewardType;
    switch (row->m_RewardType) {
        case R::eAR_Itemmall: icon = currencyIcon(ECurrencyType::eCI_FreeGem); break;
        case R::eAR_Coin: icon = currencyIcon(ECurrencyType::eCI_Gold); break;
        // For an item the first value is its id, so the amount comes from the second value.
        case R::eAR_Item: {
            const ItemQueryTable* items = QueryDB::Item();
            const ZyItemQueryRow* item = items ? items->GetDataByID(row->m_RewardValue01) : nullptr;
            if (item) icon = item->m_Icon;
            amount = std::to_string(row->m_RewardValue02);
            break;
        }
        case R::eAR_HP: icon = "i00054"; break;
        case R::eAR_Date: icon = currencyIcon(ECurrencyType::eCI_Date); break;
        case R::eAR_Line: icon = "phoneicon_0"; amount.clear(); break;
        case R::eAR_FB: icon = "phoneicon_1"; amount.clear(); break;
        // This kind names no icon, so the image keeps the picture it already has.
        case R::eAR_News: amount.clear(); break;
        default: setAmount = false; break;
    }
    if (!icon.empty() && IALoader && m_GetType) IALoader->LoadIcon(icon, m_GetType.get(), false);
    if (setAmount) SetText(m_GetValue, amount);
    // Both marks are cleared before the early returns, so a step without a mission store or of
    // another type shows neither.
    UIElement::Show(m_GetRewardHint, false);
    UIElement::Show(m_ReceivedReward, false);
    MissionDB* missions = Missions();
    if (!missions) return;
    int32_t points = 0;
    bool taken = false;
    if (row->m_Type == EMissionType::EMT_Daily) {
        points = missions->DailyActivityPoint();
        taken = missions->CheckDailyActivityReward(row->m_ID);
    } else if (row->m_Type == EMissionType::EMT_Weekly) {
        points = missions->WeeklyActivityPoint();
        taken = missions->CheckWeeklyActivityReward(row->m_ID);
    } else {
        return;
    }
    // A step needing 60 points, seen with 40, gets an icon at 0.4 and an amount at 0.75 with no
    // mark. From 60 on both are at full strength, and either the received mark or the dot shows.
    float alpha = 0.4f;
    if (points >= row->m_RewardNeed) {
        UIElement::Show(m_ReceivedReward, taken);
        UIElement::Show(m_GetRewardHint, !taken);
        alpha = 1.0f;
    }
    Tint(m_GetValue.get(), alpha < 1.0f ? 0.75f : 1.0f);  // the amount stays legible
    Tint(m_GetType.get(), alpha);
}

// Handles a tap on a step: nothing if it was already taken, a request if the points suffice,
// otherwise a box that names the points needed.
void MissionPoint::GetReward() {
    ZY_HOTFIX("MissionPoint.GetReward");
    MissionDB* missions = Missions();
    if (!m_Data || !missions) return;
    const bool daily = m_Data->m_Type == EMissionType::EMT_Daily;
    const int32_t points = daily ? missions->DailyActivityPoint() : missions->WeeklyActivityPoint();
    // Comes before the points test, because a taken step still has enough points and would be
    // asked for again.
    if (daily ? missions->CheckDailyActivityReward(m_Data->m_ID) : missions->CheckWeeklyActivityReward(m_Data->m_ID)) return;
    if (points >= m_Data->m_RewardNeed) {
        SendData::GetMissionPointReward(m_Data->m_ID);
        return;
    }
    CheckMessageArg arg;
    arg.BtnType = 0;
    arg.Title = ETextIndex::eTI_10201_System;
    arg.Content = engine::Format(Util::GetTextIndex(ETextIndex::eTI_10505_DailyRewardGet), m_Data->m_RewardNeed);
    Util::CheckMessageBox(arg);
}

// --- weekly record ---

void MissionRewardElement::Init(engine::GameObject* item) {
    ScrollViewCell::Init(item);
    m_Item = item;
    m_Date = UIElement::Get<engine::UIText>(item, "date");
    m_Content = UIElement::Get<engine::UIText>(item, "content");
    m_Type = UIElement::Get<engine::Image>(item, "img");
}

// Shortens a long title for the record line. Text under 16 units comes back unchanged; a title of
// 20 plain letters becomes its first 16 followed by dots.
std::string MissionRewardElement::SetRewardName(const std::string& text) {
    // Counted in 16-bit text units, as the player's device counts them.
    size_t units = 0, i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes a UTF-8 character takes: 0xE4 starts one of three. A
        // byte that fits no pattern counts as one, so the loop always moves forward.
        const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A four-byte character takes two 16-bit units, a surrogate pair; the shorter ones take
        // one.
        const size_t add = len == 4 ? 2 : 1;
        if (units + add > 16) break;
        units += add;
        i += len;
        if (units == 16) break;
    }
    if (units < 16) return text;
    // A damaged last character can carry i past the end of the text, hence the limit. Cutting at i
    // rather than at a byte count keeps well-formed characters whole.
    return text.substr(0, std::min(i, text.size())) + "...";
}

// Turns one claim record into a line with its date, icon and text. The record's kind chooses the
// table in which m_Var is looked up.
void MissionRewardElement::SetData(const MissionRewardRecord* record) {
    ZY_HOTFIX("MissionRewardElement.SetData");
    m_Data = record;
    if (!record) {
        UIElement::Show(m_Item, false);
        return;
    }
    UIElement::Show(m_Item, true);
    const engine::DateTime when = Util::ConvertUnixTimeStamp(record->m_RecordTime);
    SetText(m_Date, Util::GetTextIndexFormat(ETextIndex::eTI_8_TimeMonthDay, when.month, when.day));
    EZyEventType kind = EZyEventType::eRE_None;
    ETextIndex kindText{};
    // These words stay in the line when the table or the row is missing.
    std::string who = "Nobody", thing = "Unknown";
    const CharQueryTable* chars = QueryDB::Char();
    // Characters are found by type and group id together. An unknown one gives an empty name.
    const auto charName = [chars](ECharType type, int32_t id) {
        const ZyCharQueryRow* c = chars ? chars->GetDataByGroupID(type, id) : nullptr;
        return c ? c->m_Name : std::string();
    };
    switch (record->m_RewardType) {
        case EMissionRewardType::eAR_Line: {
            kind = EZyEventType::eRE_Line;
            kindText = ETextIndex::eTI_2501_Msg;
            const LineQueryTable* t = QueryDB::Line();
            if (const auto* r = t ? t->GetDataByID(record->m_Var) : nullptr) {
                who = charName(r->m_CharType, r->m_TypeID);
                thing = r->m_Name;
            }
            break;
        }
        case EMissionRewardType::eAR_FB: {
            kind = EZyEventType::eRE_FB;
            kindText = ETextIndex::eTI_2502_FB;
            const FBQueryTable* t = QueryDB::FB();
            if (const auto* r = t ? t->GetDataByID(record->m_Var) : nullptr) {
                who = charName(r->m_Type, r->m_TypeID);
                thing = r->m_Content;
            }
            break;
        }
        case EMissionRewardType::eAR_News: {
            kind = EZyEventType::eRE_News;
            kindText = ETextIndex::eTI_2504_News;
            const NewsQueryTable* t = QueryDB::News();
            if (const auto* r = t ? t->GetDataByID(record->m_Var) : nullptr) {
                who = r->m_AuthorNane;
                thing = r->m_NewsTitle;
            }
            break;
        }
        default: return;
    }
    if (IALoader && m_Type) IALoader->LoadIcon(Util::GetEvetIcon2(kind), m_Type.get(), false);
    const std::string content = Util::GetTextIndex(ETextIndex::eTI_10521_Get);
    // The text's places are filled in this order: who, the kind, then the shortened title.
    SetText(m_Content, engine::Format(content, who, Util::GetTextIndex(kindText), SetRewardName(thing)));
}

// --- screen ---

CalendarUI::CalendarUI() {
    for (int32_t p = 0; p <= 150; p += 10) m_DailySliderFillAmount[p] = 0;
    // Entry k is the bar's fill at k × 10 points, so 70 points give 0.61. The steps are uneven,
    // which is why the fill cannot be worked out from the points alone.
    const float daily[16] = {0, 0.05f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.61f, 0.71f, 0.76f, 0.81f, 0.86f, 0.92f, 0.95f, 0.98f, 1};
    for (int32_t k = 0; k < 16; ++k) m_DailySliderFillAmount[k * 10] = daily[k];
    // WeeklyFill needs these pairs in rising order, with 0 first and 1000 last.
    m_WeeklySliderFillAmount = {{0, 0}, {120, 0.09f}, {240, 0.29f}, {480, 0.5f}, {600, 0.71f}, {840, 0.92f}, {1000, 1}};
}

void CalendarUI::OnPreLoad(IAsyncRequestLoad*) {}

void CalendarUI::GetChilds() {
    // Init can run more than once on the same screen; without this guard each run would add every
    // listener again and a tap would act twice.
    if (m_Found) return;
    m_Found = true;
    engine::GameObject* root = gameObject();
    m_ToggleGroup = UIElement::Get<engine::ToggleGroup>(root, "screen/toggles");
    const char* toggles[4] = {"toggle_daily", "toggle_weekly", "toggle_recommend", "toggle_signin"};
    // The listeners hold this reference instead of the bare pointer and test it before use, as a
    // callback may arrive after the screen has gone.
    engine::Ref<CalendarUI> self(this);
    // The position in this list is the page number that SetPage casts to ECalendarPage, so the
    // names must keep the enum's order.
    for (int32_t i = 0; i < 4; ++i) {
        m_Toggles[static_cast<size_t>(i)] = UIElement::Get<engine::Toggle>(root, std::string("screen/toggles/") + toggles[i]);
        if (engine::Toggle* t = m_Toggles[static_cast<size_t>(i)].get())
            t->onValueChanged.AddListener([self, i](bool on) { if (self) self->SetPage(on, i); });
    }
    dailyHint = UIElement::Find(root, "screen/toggles/toggle_daily/hint");
    weeklyHint = UIElement::Find(root, "screen/toggles/toggle_weekly/hint");
    recommendHint = UIElement::Find(root, "screen/toggles/toggle_recommend/hint");

    m_DialyMissions.SetTemplate(UIElement::Find(root, std::string(kDaily) + "scrollview/viewport/content/mission00"));
    m_DialyMissionSlider = UIElement::Get<engine::Slider>(root, std::string(kDaily) + "progress/bar");
    m_TodayActivityPoint1 = UIElement::Get<engine::UIText>(root, std::string(kDaily) + "today/value");
    m_GetAllBtn = UIElement::Get<engine::Button>(root, std::string(kDaily) + "getall_btn");
    UIElement::Show(m_GetAllBtn, false);
    if (engine::Button* b = m_GetAllBtn.get()) b->onClick.AddListener([self] { if (self) self->OnGetAllDailyMission(); });
    m_WeeklyList = UIElement::Get<ScrollView>(root, std::string(kWeekly) + "scrollview");
    if (ScrollView* list = m_WeeklyList.get()) {
        list->Init<MissionRewardElement>(0);
        // The setter stores the record in the cell and does no drawing. The cell takes a bare
        // pointer, and m_WeeklyRecords is what keeps the record alive behind it.
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* cell = static_cast<MissionRewardElement*>(c);
            if (!self) return;
            const auto& rows = self->m_WeeklyRecords;
            cell->IALoader = self->IALoader;
            // An index outside the rows gives null, and the cell's SetData then hides it.
            cell->m_Data = i >= 0 && i < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(i)].get() : nullptr;
        });
    }
    m_WeeklyMissionSlider = UIElement::Get<engine::Slider>(root, std::string(kWeekly) + "progress/bar");
    m_TotalActivityPoint1 = UIElement::Get<engine::UIText>(root, std::string(kWeekly) + "today/txt");
    m_NoData = UIElement::Find(root, std::string(kWeekly) + "scrollview/nodata");
    for (size_t k = 0; k < 5; ++k) {
        // The template numbers its points from 01, so k + 1 turns 0 to 4 into 01 to 05.
        m_DialyPoints[k] = std::make_unique<MissionPoint>(
            UIElement::Find(root, engine::Format("screen/pages/page_dialy/progress/point0{0}", k + 1)));
        m_WeeklyPoints[k] = std::make_unique<MissionPoint>(
            UIElement::Find(root, engine::Format("screen/pages/page_weekly/progress/point0{0}", k + 1)));
        m_DialyPoints[k]->IALoader = IALoader;
        m_WeeklyPoints[k]->IALoader = IALoader;
    }

    m_RecommendList = UIElement::Get<ScrollView>(root, "screen/pages/page_recommend/scrollview");
    if (ScrollView* list = m_RecommendList.get()) {
        list->Init<RecommendActivityItem>(0);
        list->RegisterDataSetter([self](int i, ScrollViewCell* c) {
            auto* cell = static_cast<RecommendActivityItem*>(c);
            if (!self) return;
            const auto& ids = self->m_RecommendIDs;
            cell->IALoader = self->IALoader;
            // The id 0 makes the cell hide itself, as its SetData looks up no event for it.
            cell->m_ActivityID = i >= 0 && i < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(i)] : 0;
        });
    }
    // The recycling list is a scroll rect too, so the same object drives the top and bottom
    // arrows.
    m_ReccommendScroll = m_RecommendList.get();
    m_ReccommendTop = UIElement::Find(root, "screen/pages/page_recommend/scrollview/btn_top");
    m_ReccommendBot = UIElement::Find(root, "screen/pages/page_recommend/scrollview/btn_bot");
    if (engine::ScrollRect* s = m_ReccommendScroll.get())
        s->onValueChanged.AddListener([self](engine::Vector2) { if (self) self->SetRecommendScrollBtn(); });

    const std::string sign = "screen/pages/page_signin/";
    m_SigninItems.SetTemplate(UIElement::Find(root, sign + "bot_area/scrollview/viewport/content/day00"));
    m_SigninViewport = UIElement::Get<engine::RectTransform>(root, sign + "bot_area/scrollview/viewport/content");
    m_SigninScroll = UIElement::Get<engine::ScrollRect>(root, sign + "bot_area/scrollview");
    m_SigninTop = UIElement::Find(root, sign + "bot_area/scrollview/btn_top");
    m_SigninBot = UIElement::Find(root, sign + "bot_area/scrollview/btn_bot");
    if (engine::ScrollRect* s = m_SigninScroll.get())
        s->onValueChanged.AddListener([self](engine::Vector2) { if (self) self->SetSigninScrollBtn(); });
    m_SigninTopObj = UIElement::Find(root, sign + "top_area");
    m_CardBG = UIElement::Get<engine::Image>(root, sign + "top_area/card");
    m_CardBtn = UIElement::Get<engine::Button>(root, sign + "top_area/card");
    m_CardImg = UIElement::Get<engine::Image>(root, sign + "top_area/card/img");
    m_CardFrame = UIElement::Get<engine::Image>(root, sign + "top_area/card/frame");
    m_CardAttr = UIElement::Get<engine::Image>(root, sign + "top_area/card/attr");
    m_CardName = UIElement::Get<engine::UIText>(root, sign + "top_area/name");
    m_SinginDay = UIElement::Get<engine::UIText>(root, sign + "top_area/days");
    for (size_t k = 0; k < 4; ++k)
        m_CardAttrs[k] = UIElement::Get<engine::UIText>(root, engine::Format("screen/pages/page_signin/top_area/attr/attr{0}/value", k + 1));
    if (engine::Button* b = m_CardBtn.get()) b->onClick.AddListener([self] { if (self) self->OpenCardFull(); });
    m_CardFull = UIElement::Find(root, "screen/full");
    m_CardFullBG = UIElement::Get<engine::Image>(root, "screen/full");
    m_CardFullImg = UIElement::Get<engine::Image>(root, "screen/full/card");
    UIElement::Show(m_CardFull, false);
    if (auto* b = UIElement::Get<engine::Button>(root, "screen/full")) b->onClick.AddListener([self] { if (self) self->CloseCardFull(); });
    m_AutoSignInCover = UIElement::Get<engine::Button>(root, sign + "auto_signin_cover");
    // Clickable once the sign-in show has ended; the tap then leaves for the home screen.
    if (engine::Button* b = m_AutoSignInCover.get()) b->onClick.AddListener([] { MainMenu::HomeBtnClick(); });
    m_TweenerSignin = UIElement::Get<engine::Tween>(root, "screen/tweener_signin");

    Util::SetScreenSize("screen", transform());
}

bool CalendarUI::Init(IAsyncRequestLoad*) {
    ZY_HOTFIX_R("CalendarUI.Init");
    // Must come before SetData, which writes into the widgets and cell pools found here.
    GetChilds();
    SetMenuShow(false, true, true, false);
    SetData();
    return true;
}

void CalendarUI::SetMenuState() {
    ZY_HOTFIX("CalendarUI.SetMenuState");
    SetMenuShow(false, true, true, false);
    MainMenu::SetMenuState();
}

// Redraws by cause. Coming back to the screen rebuilds everything, while the other codes limit the
// work to the page they concern, so a change in missions leaves the scroll position of the
// recommended events alone.
void CalendarUI::Refresh(ERefresh code, IRefreshData*) {
    ZY_HOTFIX("CalendarUI.Refresh", code);
    switch (code) {
        case ERefresh::eER_BackRefresh: SetData(); break;
        case ERefresh::eER_PopUpRefresh:
        case ERefresh::eER_CalendarHint: SetHint(); break;
        // Both mission pages read their points and claim states from the mission store, so they
        // are redrawn together.
        case ERefresh::eER_Mission:
            SetDailyData();
            SetWeeklyData();
            break;
        case ERefresh::eER_Sign: SetSigninPage(); break;
        case ERefresh::eER_Recommend: SetRecommendPage(); break;
        default: break;
    }
}

void CalendarUI::SetData() {
    ZY_HOTFIX("CalendarUI.SetData");
    SetDailyData();
    SetWeeklyData();
    SetRecommendPage();
    SetSigninPage();
    SetHint();
    const int32_t page = static_cast<int32_t>(m_CalendarPage);
    // Other code sets the page from a plain number, so it is checked before it is used as an
    // index.
    if (page < 0 || page > 3) return;
    if (engine::Toggle* t = m_Toggles[static_cast<size_t>(page)].get()) {
        t->SetIsOn(true);
        // Telling the group lets it switch off the other tabs.
        if (engine::ToggleGroup* g = m_ToggleGroup.get()) g->NotifyToggleOn(t);
    }
}

void CalendarUI::SetPage(bool isOn, int32_t page) {
    // Changing tabs reports the old toggle going off as well as the new one going on; storing just
    // the second keeps the result independent of their order.
    if (isOn) m_CalendarPage = static_cast<ECalendarPage>(page);
}

void CalendarUI::SetHint() {
    ZY_HOTFIX("CalendarUI.SetHint");
    ZyDB::RedPointDB* dots = Dots();
    UIElement::Show(dailyHint, dots && dots->IsCalendarDailyRewardHint());
    UIElement::Show(weeklyHint, dots && dots->IsCalendarWeeklyRewardHint());
    UIElement::Show(recommendHint, dots && dots->IsCalenderRecommendHint());
    // The dots on the event rows matter while their page is open, so on other pages the work stops
    // at the tabs.
    if (m_CalendarPage != eCP_Recommend) return;
    ScrollView* list = m_RecommendList.get();
    // The list keeps cells for the rows in view, so this goes through its live cells and not
    // through m_RecommendIDs. Hidden cells and those without data are passed over.
    for (int i = 0; list && i < list->liveCount(); ++i) {
        auto* item = static_cast<RecommendActivityItem*>(list->liveCell(i));
        if (item->m_Data && item->m_Item && item->m_Item->activeSelf()) item->SetHint();
    }
}

// Gives the unlocked daily missions in display order: claimable first, then unfinished, then
// taken, each group by id. With 1 taken, 3 unfinished and 7 claimable, the order is 7, 3, 1.
std::vector<const MissionQueryRow*> CalendarUI::SortDailyList() const {
    std::vector<const MissionQueryRow*> list;
    const MissionQueryTable* table = QueryDB::Mission();
    const auto* rows = table ? table->GetTypeListByType(EMissionType::EMT_Daily) : nullptr;
    MissionDB* missions = Missions();
    if (!rows || !missions) return list;
    for (const MissionQueryRow* r : *rows)
        if (r && missions->IsMissonUnlock(r->m_ID)) list.push_back(r);
    const auto rank = [missions](const MissionQueryRow* r) {
        // Taken is tested first, because a taken mission has also reached its target and would
        // otherwise rank as claimable.
        if (missions->IsDailyMissionReward(r->m_ID)) return 2;
        return missions->GetDailyMissionProcess(r->m_ID) >= r->m_time ? 0 : 1;
    };
    std::stable_sort(list.begin(), list.end(), [&rank](const MissionQueryRow* a, const MissionQueryRow* b) {
        const int ra = rank(a), rb = rank(b);
        if (ra != rb) return ra < rb;
        return a->m_ID < b->m_ID;
    });
    return list;
}

float CalendarUI::DailyFill(int32_t points) const {
    // Points beyond the table count as its last key, so 170 reads as 150. The lower bound of 0 is
    // itself a key, which means the search below always has an entry to step back to. For 75
    // points it steps back to 70 and returns 0.61.
    const int32_t key = std::clamp(points, 0, 150);
    const auto it = m_DailySliderFillAmount.find(key);
    if (it != m_DailySliderFillAmount.end()) return it->second;
    // Between the table's keys the bar holds the fill of the key below.
    const auto below = std::prev(m_DailySliderFillAmount.upper_bound(key));
    return below->second;
}

// Finds the pair of table points around the value and interpolates between them in a straight
// line. For 360 points that is halfway from 240 to 480, so the fill is 0.29 + 120 × 0.21 / 240 =
// 0.395.
float CalendarUI::WeeklyFill(int32_t points) const {
    const int32_t p = std::clamp(points, 0, 1000);
    const auto& t = m_WeeklySliderFillAmount;
    if (p == 0) return t.front().second;
    // The loop's ranges leave out their upper end, so the last point needs its own case.
    if (p == 1000) return t.back().second;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i].first <= p && p < t[i + 1].first) {
            const float lower = t[i].second, upper = t[i + 1].second;
            return lower + static_cast<float>(p - t[i].first) * (upper - lower) /
                               static_cast<float>(t[i + 1].first - t[i].first);
        }
    }
    return t.back().second;
}

void CalendarUI::BindPoints(std::array<std::unique_ptr<MissionPoint>, 5>& points,
                            const std::vector<const MissionRewardQueryRow*>* steps, ILoadAdapter* loader) {
    // All or nothing: if the table holds four steps for the five points, all five are hidden
    // rather than matched to the wrong places.
    const bool bind = steps && steps->size() == points.size();
    for (size_t k = 0; k < points.size(); ++k) {
        if (!points[k]) continue;
        // The loader must be in place before SetData, which loads the step's icon through it.
        points[k]->IALoader = loader;
        points[k]->SetData(bind ? (*steps)[k] : nullptr);
    }
}

namespace {
const std::vector<const MissionRewardQueryRow*>* StepsOf(EMissionType type) {
    const MissionRewardQueryTable* table = QueryDB::MissionReward();
    return table ? table->GetTypeListByType(type) : nullptr;
}
}  // namespace

// Redraws the daily page: the sorted missions, the five reward steps, the points with their bar,
// and the claim-all button.
void CalendarUI::SetDailyData() {
    ZY_HOTFIX("CalendarUI.SetDailyData");
    // The sorted rows are kept in the member because OnGetAllDailyMission goes through them later.
    m_DailyMissionQueryRows = SortDailyList();
    for (size_t i = 0; i < m_DailyMissionQueryRows.size(); ++i) {
        MissionElement* cell = m_DialyMissions.At(i, [](engine::GameObject* g) { return std::make_unique<MissionElement>(g); });
        if (!cell) break;
        cell->SetData(m_DailyMissionQueryRows[i], static_cast<int32_t>(i));
    }
    // Cells left over from a longer list are emptied and stay in the pool for reuse.
    for (size_t i = m_DailyMissionQueryRows.size(); i < m_DialyMissions.size(); ++i)
        m_DialyMissions[i]->SetData(nullptr, static_cast<int32_t>(i));
    BindPoints(m_DialyPoints, StepsOf(EMissionType::EMT_Daily), IALoader);
    MissionDB* missions = Missions();
    const int32_t points = missions ? missions->DailyActivityPoint() : 0;
    SetText(m_TodayActivityPoint1, engine::Format(Util::GetTextIndex(ETextIndex::eTI_10504_TodayDailyPoint), points));
    // Set without notice, so that drawing the bar does not call its change listeners.
    if (engine::Slider* s = m_DialyMissionSlider.get()) s->SetValueWithoutNotify(DailyFill(points));
    ZyDB::RedPointDB* dots = Dots();
    // Uses the same check as the dot on the daily tab, so the button can be pressed exactly when
    // that check reports a reward.
    ShopCommon::SetInteractable(m_GetAllBtn.get(), dots && dots->IsCalendarDailyRewardHint());
}

void CalendarUI::SetWeeklyData() {
    ZY_HOTFIX("CalendarUI.SetWeeklyData");
    MissionDB* missions = Missions();
    // Gives the reference below something to bind to when there is no mission store; it stays
    // empty.
    static std::vector<MissionRewardRecordPtr> kNone;
    // This is a reference, so the sort reorders the store's own list, newest record first, and not
    // a private copy.
    auto& records = missions ? missions->m_WeeklyRewardRecordList : kNone;
    std::stable_sort(records.begin(), records.end(), [](const MissionRewardRecordPtr& a, const MissionRewardRecordPtr& b) {
        return a && b && a->m_RecordTime > b->m_RecordTime;
    });
    // The copy fixes the row count and order that the list's data setter reads, even if the
    // store's list changes before the next redraw.
    m_WeeklyRecords = records;
    if (ScrollView* list = m_WeeklyList.get()) {
        list->ResizeContent(0);  // back to the first row
        list->ResizeContent(static_cast<int>(m_WeeklyRecords.size()));
        list->SetData();
    }
    BindPoints(m_WeeklyPoints, StepsOf(EMissionType::EMT_Weekly), IALoader);
    const int32_t points = missions ? missions->WeeklyActivityPoint() : 0;
    SetText(m_TotalActivityPoint1, engine::Format(Util::GetTextIndex(ETextIndex::eTI_10523_WeekActivity), points));
    // The notice for an empty list depends on the records alone; the bar and the steps are drawn
    // either way.
    UIElement::Show(m_NoData, records.empty());
    if (engine::Slider* s = m_WeeklyMissionSlider.get()) s->SetValueWithoutNotify(WeeklyFill(points));
}

void CalendarUI::OnGetAllDailyMission() {
    ZY_HOTFIX("CalendarUI.OnGetAllDailyMission");
    int32_t money = 0;
    engine::OrderedMap<int32_t, int32_t> items;
    for (const MissionQueryRow* r : m_DailyMissionQueryRows) {
        money += r->m_finishMoney;
        // Amounts of the same item are added under one key, so 2 and 3 of an item reach the cap
        // check as 5.
        items[r->m_finishItemID] += r->m_finishItemNum;
    }
    // The request carries no mission ids; the totals serve the cap checks alone.
    ClaimWithCaps(money, items, [] { SendData::GetAllDailyMissionReward(); });
}
