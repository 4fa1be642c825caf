// The complex, score and mission events over the sample templates and tables
// (complex group 4, score group 6, mission group 4), with records in the real
// stores and the requests the scripts receive.
#include <algorithm>
#include <cctype>

#include "client/store/core/CountdownManager.h"
#include "client/store/core/SystemLockData.h"
#include "client/store/items/ZyItemData.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/MissionActivityQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/ui/events/ActivityProgress.h"
#include "client/ui/events/ComplexActivityUI.h"
#include "client/ui/events/ComplexActivityWindows.h"
#include "client/ui/events/MissionActivityUI.h"
#include "client/ui/events/ScoreActivityUI.h"
#include "client/ui/events/WindowScoreActivityReward.h"
#include "client/ui/framework/UIElement.h"
#include "engine/assets/Texture.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "tests/client/ui/events/EventsUITest.h"

namespace {

using namespace eventuitest;
using shoptest::EUI;

// The event ids under which records are stored. They also come back as the first argument of the
// recorded requests, as in "UIGetComplexReward,5103,112".
constexpr int32_t kComplex = 5103, kScore = 5104, kMission = 5105;

// Gives the tests real stores to fill, script functions that record instead of sending, and a
// fixed time zone. The usual path is to put records in the store, open a screen or window, press
// or refresh, then read its fields and the recorded requests.
class EventKindsTest : public EventsUITest {
protected:
    void SetUp() override {
        EventsUITest::SetUp();
        // The zone offset is static state shared by the whole process, so the old one is kept for
        // TearDown. A fixed +08:00 makes the local unlock times of the mails independent of the
        // machine.
        m_Zone = engine::LocalTime::UtcOffsetSeconds();
        engine::LocalTime::SetUtcOffsetSeconds(8 * 3600);
        // Replaces six global script functions with recorders that append the name and the
        // arguments, joined by commas, to the script's Requests table. select("#", ...) also
        // counts nil arguments, and the extra parentheses around select(i, ...) keep just the i-th
        // value. The loop variable is new on each pass, so each function records its own name.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIGetComplexReward", "UIUnlockComplexStory", "UIExchangeComplexReward",
                                    "UIWatchComplexEvent", "UIGetScoreReward", "UIExchangeMissionActivityReward" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
    }
    void TearDown() override {
        // The countdowns sit in a static manager and would outlive the test. They are cleared
        // before the base fixture takes down what they may still refer to.
        CountdownManager::ClearAll();
        engine::LocalTime::SetUtcOffsetSeconds(m_Zone);
        EventsUITest::TearDown();
    }
    // The group selects the event's rows in its query table. No start or end time is set, and the
    // mission screen test relies on that when it expects the period to be hidden.
    static std::shared_ptr<RecommendActivityQueryData> Event(int32_t id, ERecommendActivityType type, int32_t group) {
        auto data = std::make_shared<RecommendActivityQueryData>();
        data->m_ID = id;
        data->m_Type = type;
        data->m_TypeValue = group;
        data->m_Title = "活動";
        return data;
    }
    // The number goes into both m_Num and m_GetTime, so one helper serves progress counts as well
    // as exchange counts. canGet means reached and got means claimed; they are separate flags, and
    // a claimed row in these tests has both.
    static void Record(int32_t event, int32_t row, int32_t num, bool canGet = false, bool got = false) {
        auto r = std::make_shared<ActivityData>();
        r->m_Num = num;
        r->m_GetTime = num;
        r->m_CanGet = canGet;
        r->m_Get = got;
        // An existing record is overwritten in place, so pointers to it stay valid. The whole
        // record is replaced: calling again without the flags sets both back to false.
        if (ActivityData* old = DB::Activity()->GetActivityData(event, row)) {
            *old = *r;
            return;
        }
        DB::Activity()->AddActivityData(event, row, r);
    }
    // Derives the item's own id from the table id, for example 91201 for item 1201, so different
    // items do not collide. Later changes to the amount go through DB::Item()->GetItem instead of
    // a second call.
    static void Hold(int32_t itemID, int32_t amount) {
        auto item = std::make_shared<ZyItemData>(90000 + itemID, itemID);
        item->Amount = amount;
        DB::Item()->AddItem(item);
    }
    // Loads a screen, fills it in the load callback and only then hands it to SetUI, so its data
    // and target are set before it is put up. The callback holds a copy of the shared pointer,
    // which keeps the event alive until the load is done.
    template <class S>
    S* Screen(const char* name, const std::shared_ptr<RecommendActivityQueryData>& data, std::function<void(S*)> fill) {
        UIManager::LoadUI<S>(name, false, [data, fill](S* s) {
            fill(s);
            UIManager::SetUI(s);
        });
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. If the
        // screen is not there or has another type, the cast gives null, and the callers assert on
        // the pointer.
        EXPECT_TRUE(Until([&] { return UIManager::IsTopUI(name); })) << name;
        return dynamic_cast<S*>(UIManager::GetUI(name));
    }
    ComplexActivityUI* Complex(int32_t target = 1) {
        auto data = Event(kComplex, ERecommendActivityType::eRAT_ComplexActivity, 4);
        return Screen<ComplexActivityUI>("ui_complexactivity", data, [data, target](ComplexActivityUI* s) {
            s->m_Data = data;
            s->m_ComplexTargetType = target;
        });
    }
    // Opens a window with its event, lets the caller set the target type through fill, and calls
    // Init last, so that Init finds both in place.
    template <class W>
    W* Popup(EUI eui, int32_t eventID, ERecommendActivityType type, int32_t group, std::function<void(W*)> fill) {
        auto data = Event(eventID, type, group);
        return OpenWindow<W>(eui, [data, fill](W* w) {
            w->m_Data = data;
            fill(w);
            w->Init();
        });
    }
    // A missing image or sprite becomes "(none)", which turns a crash into a readable mismatch.
    // Names are lowered so that case does not matter; the cast to unsigned char is needed because
    // tolower is undefined for negative values.
    static std::string Sprite(const engine::Ref<engine::Image>& image) {
        std::string name = image && image->sprite() ? image->sprite()->name() : std::string("(none)");
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
    // A null reference counts as off. activeSelf is the object's own flag and does not take hidden
    // parents into account.
    static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static bool Enabled(const engine::Ref<engine::Button>& b) { return b && b->interactable(); }

    int m_Zone = 0;
};

// Builds a row in memory with just the fields the progress bar needs. The defaults, no target and
// a score condition, are what makes a row a milestone.
ComplexActivityQueryRow Milestone(int32_t id, int32_t count, EComplexTargetType target = EComplexTargetType::eCTT_None,
                                  EComplexConditionType cond = EComplexConditionType::eCCT_Score) {
    ComplexActivityQueryRow r;
    r.m_ID = id;
    r.m_Value1 = count;
    r.m_ComplexTargetType = target;
    r.m_Condition = cond;
    return r;
}

TEST(ActivityProgressTest, BarsAndSharesNeverDivideByZero) {
    struct Case {
        std::vector<int32_t> counts;
        int32_t finished;
        float bar;
    };
    // The bar is the finished count over the last milestone's count, however many milestones there
    // are: 30 / 60 = 0.5 and 5 / 20 = 0.25. The result is not clamped here, so 45 / 30 stays 1.5.
    // An empty list or a last count of 0 gives 0 instead of a division.
    const Case cases[] = {
        {{10, 20, 30, 40, 50, 60}, 30, 0.5f},  // the sixth milestone still sets the end
        {{10, 20, 30}, 45, 1.5f},              // beyond the last: the bar of range 0 to 1 is full
        {{10, 20}, 5, 0.25f},                  // fewer than five
        {{}, 30, 0.0f},                        // none
        {{0}, 30, 0.0f},                       // a last milestone of 0
    };
    for (const Case& c : cases) {
        std::vector<ComplexActivityQueryRow> rows;
        for (size_t i = 0; i < c.counts.size(); ++i) rows.push_back(Milestone(static_cast<int32_t>(i + 1), c.counts[i]));
        // The pointers are taken after the rows are complete, because a push_back that makes the
        // vector grow would leave earlier pointers dangling.
        std::vector<const ComplexActivityQueryRow*> ptrs;
        for (auto& r : rows) ptrs.push_back(&r);
        EXPECT_FLOAT_EQ(ActivityProgress::MilestoneBar(ptrs, c.finished), c.bar) << c.counts.size();
    }
    EXPECT_FLOAT_EQ(ActivityProgress::Ratio(7, 0), 0.0f);
    EXPECT_FLOAT_EQ(ActivityProgress::Ratio(100, 100), 1.0f);
}

TEST_F(EventKindsTest, MilestonesAreTheTargetZeroScoreRowsAndTheCellsShowTheFirstFive) {
    // Group 4: five score rows of target 0; the character targets' rows never count.
    const auto milestones = ActivityProgress::ComplexMilestones(QueryDB::ComplexActivity(), 4);
    ASSERT_EQ(milestones.size(), 5u);
    EXPECT_EQ(milestones.front()->m_ID, 111);
    EXPECT_TRUE(ActivityProgress::ComplexMilestones(QueryDB::ComplexActivity(), 1).empty());
    // Row 102 carries the finished count of target 1 and feeds the bar and the sentence. Rows 111
    // to 113 are milestones whose flags set the state of the first three cells.
    Record(kComplex, 102, 30);
    Record(kComplex, 111, 30, true, true);
    Record(kComplex, 112, 30, true, false);
    Record(kComplex, 113, 30, false, false);
    auto* ui = Complex();
    ASSERT_TRUE(ui);
    EXPECT_FLOAT_EQ(ui->m_Progress->value(), 0.6f);  // 30 of the last milestone's 50
    EXPECT_EQ(ui->m_FinishTxt->text(), "林柏宇已完成活動關卡30次");
    // Claimed, reached, not reached, no record.
    EXPECT_TRUE(On(ui->m_Items[0]->m_Get));
    EXPECT_FALSE(On(ui->m_Items[0]->m_NotGet));
    EXPECT_FALSE(Enabled(ui->m_Items[0]->m_Btn));
    EXPECT_TRUE(On(ui->m_Items[1]->m_NotGet));
    EXPECT_TRUE(Enabled(ui->m_Items[1]->m_Btn));
    EXPECT_FALSE(Enabled(ui->m_Items[2]->m_Btn));
    EXPECT_FALSE(Enabled(ui->m_Items[4]->m_Btn));
    EXPECT_EQ(ui->m_Items[4]->m_Times->text(), "50");
    ui->m_Items[1]->GetReward();
    // Comparing the whole list also shows that the press sent exactly one request.
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIGetComplexReward,5103,112"});
    // The other target of the same event: same milestones, its own count.
    Record(kComplex, 105, 60);
    ui->m_ComplexTargetType = 2;
    ui->Refresh(ERefresh::eER_ComplexActivity, nullptr);
    // 60 of 50 would be 1.2, but the slider's own range ends at 1.
    EXPECT_FLOAT_EQ(ui->m_Progress->value(), 1.0f);
    EXPECT_EQ(ui->m_FinishTxt->text(), "沈知遠已完成活動關卡60次");
}

TEST_F(EventKindsTest, TheShareIsTheRankOverTheRankedPlayersOrUnranked) {
    struct Case {
        int32_t rank, ranked;
        const char* share;
    };
    // The share is rank / ranked * 100 with one decimal: 37 / 1000 gives 3.7% and 1 / 200 gives
    // 0.5%. A rank of 0 or a board of 0 players reads as unranked, which also keeps the division
    // away from zero.
    const Case cases[] = {{37, 1000, "3.7%"}, {1000, 1000, "100.0%"}, {1, 200, "0.5%"}, {0, 1000, "未上榜"}, {5, 0, "未上榜"}};
    auto* ui = Complex();
    ASSERT_TRUE(ui);
    for (const Case& c : cases) {
        auto self = Rank(c.rank, 4321);
        // The player's entry and the number of ranked players are stored separately under the same
        // event and row 102. The share needs both, so they are set before the refresh.
        DB::Activity()->AddSelfRankingData(kComplex, 102, self);
        DB::Activity()->UpdateRankingAmount(kComplex, 102, c.ranked);
        ui->Refresh(ERefresh::eER_ComplexActivity, nullptr);
        EXPECT_EQ(ui->m_SelfPercent->text(), c.share) << c.rank << " of " << c.ranked;
        // The player's own score is shown even in the cases where the share reads as unranked.
        EXPECT_EQ(ui->m_SelfScore->text(), "4321");
    }
    // Only two on the board: the third element hides.
    DB::Activity()->AddLeaderboardData(kComplex, 102, Rank(1, 900));
    DB::Activity()->AddLeaderboardData(kComplex, 102, Rank(2, 800));
    ui->Refresh(ERefresh::eER_ComplexActivity, nullptr);
    EXPECT_TRUE(ui->m_List[1]->m_Row->activeSelf());
    EXPECT_FALSE(ui->m_List[2]->m_Row->activeSelf());
}

TEST_F(EventKindsTest, TheLastOfferedOutingIsShownAndOnlyItsCodesRedraw) {
    auto* ui = Complex();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_EventTxt->text(), "目前沒有外出事件");
    EXPECT_FALSE(Enabled(ui->m_EventBtn));
    DB::Activity()->AddComplexeEventList(kComplex, 1, {122, 121});
    // The outings are already in the store at this point, so a redraw by one of these codes would
    // change the text. That it stays the same shows the codes are ignored.
    for (ERefresh other : {ERefresh::eER_ScoreActivity, ERefresh::eER_MissionActivity, ERefresh::eER_CompexActivityCDTime})
        ui->Refresh(other, nullptr);
    EXPECT_EQ(ui->m_EventTxt->text(), "目前沒有外出事件");
    ui->Refresh(ERefresh::eER_ComplexActivity, nullptr);
    EXPECT_EQ(ui->m_EventTxt->text(), "摩天輪之約");  // 121, the last, not the first
    EXPECT_TRUE(Enabled(ui->m_EventBtn));
    ui->EventPage();
    // The request names the event and the target type, 1 here, not the row 121 of the outing
    // shown.
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIWatchComplexEvent,5103,1"});
}

TEST_F(EventKindsTest, TheMailClockCountsDownInLocalTimeAndOpensAtZero) {
    // Mail 126 unlocks at 2026-12-25 05:00 local (+08:00): 1 d 2 h 3 min 4 s from now.
    const int64_t unlock = engine::DateTime{2026, 12, 25, 5, 0, 0}.ToEpochSeconds() - 8 * 3600;
    // The distance is 86400 + 7200 + 180 + 4 = 93784 seconds. The clock does not split off days,
    // so the mail shows 26:03:04 rather than one day and 02:03:04.
    DB::System()->SetSyncServerTime(static_cast<int32_t>(unlock - (86400 + 2 * 3600 + 3 * 60 + 4)));
    EXPECT_EQ(ComplexActivityRules::MailUnlockTime("202612250500"), unlock);
    EXPECT_EQ(ComplexActivityRules::MailUnlockTime("2030010105"), 0);     // not 12 digits: never
    // The right length is not enough: a single character that is not a digit also gives 0, the
    // value for no unlock time.
    EXPECT_EQ(ComplexActivityRules::MailUnlockTime("20300101050x"), 0);
    EXPECT_EQ(ComplexActivityRules::MailClock(100 * 3600 + 61), "100:01:01");
    Record(kComplex, 122, 0, true, false);  // claimable, not claimed
    Record(kComplex, 121, 0, true, true);   // claimed
    auto* w = Popup<WindowComplexActivityMail>(EUI::window_complexactivity_mail, kComplex,
                                               ERecommendActivityType::eRAT_ComplexActivity, 4,
                                               [](WindowComplexActivityMail* m) { m->m_ComplexTargetType = 1; });
    ASSERT_TRUE(w);
    ASSERT_EQ(w->m_ListData.size(), 6u);
    // The sixth mail has no record, so time alone decides its state. The pointer is kept across
    // the ticks, as the same cell is updated in place.
    ComplexActivityMailItem* last = w->m_Items[5].get();
    EXPECT_EQ(last->m_Txt->text(), "26:03:04");
    EXPECT_FALSE(Enabled(last->m_Btn));
    // Time is stepped by hand: one second passes in the runtime and one is delivered to the
    // countdowns, which takes the text from 26:03:04 to 26:03:03 without a real wait.
    m_Rt->Seconds(1.0);
    CountdownManager::CountDown(1);
    EXPECT_EQ(last->m_Txt->text(), "26:03:03");
    // At zero: the stage name, the dot, an enabled button.
    DB::System()->SetSyncServerTime(static_cast<int32_t>(unlock) - 1);
    // The server time was set to one second before the unlock, so this single step ends the
    // countdown and switches the cell from clock to name.
    m_Rt->Seconds(1.0);
    CountdownManager::CountDown(1);
    EXPECT_EQ(last->m_Txt->text(), "初次登台");
    EXPECT_TRUE(On(last->m_Hint));
    EXPECT_TRUE(Enabled(last->m_Btn));
    // Records: a claimable letter is unopened, enabled, with the dot; claimed the name, no dot.
    EXPECT_EQ(w->m_Items[1]->m_Txt->text(), "未開啟");
    EXPECT_TRUE(Enabled(w->m_Items[1]->m_Btn));
    EXPECT_TRUE(On(w->m_Items[1]->m_Hint));
    EXPECT_FALSE(On(w->m_Items[0]->m_Hint));
    EXPECT_TRUE(Enabled(w->m_Items[0]->m_Btn));
    w->m_Items[1]->GetStory();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIUnlockComplexStory,5103,122"});
    // A second mail window is refused while this one is open.
    EXPECT_FALSE(UIManager::LoadWindowUI<WindowComplexActivityMail>(EUI::window_complexactivity_mail, [](auto*) {}));
}

TEST_F(EventKindsTest, ExchangesStopAtTheLimitOrAShortPurse) {
    Hold(1201, 99);
    // With 99 held and a price of 10 the purse would do, so the refusal of the first item can come
    // only from the limit.
    Record(kComplex, 161, 3);  // limit 3, price 10
    auto* w = Popup<WindowComplexActivityShop>(EUI::window_complexactivity_shop, kComplex,
                                               ERecommendActivityType::eRAT_ComplexActivity, 4,
                                               [](WindowComplexActivityShop* s) { s->m_ComplexTargetType = 1; });
    ASSERT_TRUE(w);
    ASSERT_EQ(w->m_Items.size(), 6u);
    EXPECT_EQ(w->m_CurrencyTxt->text(), "99");
    EXPECT_TRUE(On(w->m_Items[0]->m_SoldOut));
    EXPECT_EQ(w->m_Items[0]->m_LimitTime->text(), "已兌換 3/3");
    w->m_Items[0]->BuyItem();
    EXPECT_EQ(BoxText(), "兌換失敗：已達兌換上限或道具不足");
    // The box is closed before the next attempt, so that a later BoxText() belongs to that
    // attempt. Both reasons for refusal share one message.
    CloseBox();
    EXPECT_TRUE(Requests().empty());
    // Price 30 (row 163) with 29 held fails; with 30 it is sent.
    DB::Item()->GetItem(1201)->Amount = 29;
    w->m_Items[2]->BuyItem();
    EXPECT_EQ(BoxText(), "兌換失敗：已達兌換上限或道具不足");
    CloseBox();
    // The amount is changed in the store without a refresh, and the next press succeeds, so the
    // purse is read when the button is pressed. Holding exactly the price is enough.
    DB::Item()->GetItem(1201)->Amount = 30;
    w->m_Items[2]->BuyItem();
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIExchangeComplexReward,5103,163"});
    int32_t limit = 0;
    // The limit is stored as text. The return value tells whether it could be read as a whole
    // number, and the result arrives in the second argument.
    EXPECT_FALSE(ComplexActivityRules::ReadLimit("2.5", limit));
    EXPECT_TRUE(ComplexActivityRules::ReadLimit("10", limit));
    EXPECT_EQ(limit, 10);
}

TEST_F(EventKindsTest, TheCollectionGoalAndTheStepRewardOfABuffGroup) {
    Record(kComplex, 131, 3);  // goal 3
    auto* w = Popup<WindowComplexActivityEvent>(EUI::window_complexactivity_event, kComplex,
                                                ERecommendActivityType::eRAT_ComplexActivity, 4,
                                                [](WindowComplexActivityEvent* e) { e->m_ComplexTargetType = 1; });
    ASSERT_TRUE(w);
    // m_NotFinish is on when the count has reached the goal, 3 of 3 here, and off at 2 of 3
    // further down.
    EXPECT_TRUE(On(w->m_NotFinish));
    EXPECT_EQ(w->m_ProcessTxt->text(), "已收集 3/3");
    EXPECT_EQ(w->m_Events.size(), 3u);  // the stage's outing group
    // The names of the list's shown rows: the unlocked memories, then what the goal still lacks.
    auto rows = [](WindowComplexActivityEvent* win) {
        std::vector<std::string> names;
        // The list is found as the parent of the row m_Event00. Inactive children are skipped, so
        // hidden rows do not enter the result, and a missing list gives an empty one.
        engine::Transform* list = win->m_Event00 ? win->m_Event00->transform()->parent() : nullptr;
        for (int i = 0; list && i < list->childCount(); ++i) {
            engine::GameObject* row = list->GetChild(i)->gameObject();
            auto* name = row->activeSelf() ? UIElement::Get<engine::UIText>(row, "open/name") : nullptr;
            if (name) names.push_back(name->text());
        }
        return names;
    };
    // The names shown at 3 of 3 serve as the base for the second opening, so the test does not
    // have to spell them out.
    const std::vector<std::string> unlocked = rows(w);
    EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), "還有 1 段回憶等待收集"), 0);
    // The first window is closed and given two frames to go before the same window is opened again
    // with a count of 2.
    UIManager::OnDestroyWindowUI(w->gameObject());
    Frames(2);
    Record(kComplex, 131, 2);
    w = Popup<WindowComplexActivityEvent>(EUI::window_complexactivity_event, kComplex, ERecommendActivityType::eRAT_ComplexActivity,
                                          4, [](WindowComplexActivityEvent* e) { e->m_ComplexTargetType = 1; });
    ASSERT_TRUE(w);
    EXPECT_FALSE(On(w->m_NotFinish));
    EXPECT_FLOAT_EQ(w->m_Slider->value(), 2.0f / 3.0f);
    // The goal of 3 less the 2 collected leaves 1, announced by one extra row at the end. The
    // names before it are expected unchanged, since the collected count does not decide which
    // memories are unlocked.
    std::vector<std::string> expected = unlocked;
    expected.push_back("還有 1 段回憶等待收集");
    EXPECT_EQ(rows(w), expected);
    // Extra: the first step's buff group 8 holds rows 17 and 12 in that order: row 12's text.
    DB::Activity()->AddComplexExtraScore(kComplex, 111, 150);
    auto* x = Popup<WindowComplexActivityExtra>(EUI::window_complexactivity_extra, kComplex,
                                                ERecommendActivityType::eRAT_ComplexActivity, 4, [](auto*) {});
    ASSERT_TRUE(x);
    EXPECT_EQ(x->m_ExtraScore[0]->m_Content->text(), "決斷+5%");
    EXPECT_EQ(x->m_ExtraScore[3]->m_Content->text(), "行動+8%");
    // A step whose reward is not a buff, or a buff of no group, reads as none.
    const ComplexActivityQueryRow* second = x->m_ExtraScore[1]->m_Data;
    ASSERT_NE(second, nullptr);
    // The changes are made on a copy, so the table's row, which other tests may read, stays as it
    // is.
    ComplexActivityQueryRow step = *second;
    step.m_RewardType = EComplexRewardType::eCRT_Item;
    x->m_ExtraScore[1]->SetData(&step);
    EXPECT_EQ(x->m_ExtraScore[1]->m_Content->text(), "無");
    step.m_RewardType = EComplexRewardType::eCRT_Buff;
    step.m_RewardValue1 = 9;
    x->m_ExtraScore[1]->SetData(&step);
    EXPECT_EQ(x->m_ExtraScore[1]->m_Content->text(), "無");
    EXPECT_EQ(x->m_ExtraScore[1]->m_Score->text(), "200");
    // The cell gets the table's own row back, so the checks that follow no longer depend on the
    // local copy.
    x->m_ExtraScore[1]->SetData(second);
    EXPECT_EQ(x->m_ExtraScore[1]->m_Content->text(), "創意+5%");
    EXPECT_FLOAT_EQ(x->m_Slider->value(), 0.3f);  // 150 of the last step's 500
    EXPECT_EQ(x->m_SliderValue->text(), "150");
    // The steps the score has come to carry the reached mark, the step's own score included.
    EXPECT_TRUE(On(x->m_ExtraScore[0]->m_Reached));
    EXPECT_FALSE(On(x->m_ExtraScore[1]->m_Reached));
    EXPECT_FALSE(On(x->m_ExtraScore[3]->m_Reached));
    // The step needs 200: a score of 200 reaches it and 199 does not, so the comparison includes
    // the limit.
    x->m_ExtraScore[1]->SetReached(200);
    EXPECT_TRUE(On(x->m_ExtraScore[1]->m_Reached));
    x->m_ExtraScore[1]->SetReached(199);
    EXPECT_FALSE(On(x->m_ExtraScore[1]->m_Reached));
    ASSERT_EQ(x->m_ExtraMissions.size(), 5u);
    EXPECT_EQ(x->m_ExtraMissions[0]->m_Content->text(), "完成活動關卡3次");
    EXPECT_EQ(x->m_ExtraMissions[2]->m_Content->text(), "完成活動關卡8次");
    EXPECT_EQ(x->m_ExtraMissions[4]->m_Content->text(), "完成活動關卡50次");
    EXPECT_EQ(x->m_ExtraMissions[4]->m_Score->text(), "200分");
    // A mission with no condition text reads as none.
    ComplexActivityQueryRow mission = *x->m_ExtraMissions[2]->m_Data;
    mission.m_ConditionMsgID = 0;
    // This second mission object is built on the item of an existing cell, so it draws into that
    // cell. It is given the address of the local row, which is declared before it and therefore
    // outlives it.
    ComplexActivityExtraMission bare(x->m_ExtraMissions[2]->m_Item.get(), &mission, nullptr);
    bare.SetData();
    EXPECT_EQ(bare.m_Content->text(), "無");
    EXPECT_EQ(bare.m_Score->text(), "120分");
}

TEST_F(EventKindsTest, ScorePagesGoByThresholdAndThePressClaimsTheWholePage) {
    auto rows = *QueryDB::ScoreActivity()->GetDataByGroupTargetType(6, 1);
    const auto pages = ScoreRewardRules::Pages(rows);
    // Rows with the same threshold share a page and the pages rise by threshold, so the table
    // order 1000, 300, 300, 600 becomes {300, 300}, {600}, {1000}.
    ASSERT_EQ(pages.size(), 3u);  // 1000, 300, 300, 600 in table order
    EXPECT_EQ(pages[0].front()->m_Value1, 300);
    EXPECT_EQ(pages[0].size(), 2u);
    EXPECT_EQ(pages[1].front()->m_Value1, 600);
    EXPECT_EQ(pages[2].front()->m_Value1, 1000);
    // The two rows of the first page differ: 204 can be claimed and 205 already is. One claimable
    // row is enough to enable the button for the page.
    Record(kScore, 204, 300, true, false);
    Record(kScore, 205, 300, true, true);
    auto* w = Popup<WindowScoreActivityReward>(EUI::window_scoreactivity_reward, kScore, ERecommendActivityType::eRAT_ScoreActivity,
                                               6, [](WindowScoreActivityReward* r) { r->m_ScoreTargetType = 1; });
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_BtnTxt->text(), "領取獎勵");
    EXPECT_TRUE(Enabled(w->m_GetBtn));
    EXPECT_FALSE(w->m_ShortTxt->gameObject()->activeSelf());  // at the threshold
    EXPECT_FLOAT_EQ(w->m_Slider->value(), 1.0f);
    EXPECT_FALSE(w->m_PrevBtn->gameObject()->activeSelf());
    EXPECT_TRUE(w->m_NextBtn->gameObject()->activeSelf());
    w->GetReward();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIGetScoreReward,5104,204", "UIGetScoreReward,5104,205"}));
    // Now both rows of the page are claimed, and the button changes to its claimed text and is
    // disabled.
    Record(kScore, 204, 300, true, true);
    w->Refresh(ERefresh::eER_ScoreActivity, nullptr);
    EXPECT_EQ(w->m_BtnTxt->text(), "已領取");
    EXPECT_FALSE(Enabled(w->m_GetBtn));
    EXPECT_EQ(w->m_ScoreTxt->text(), "300/300");
    // Past the goal the count is the event's score, as its ranking shows it.
    Record(kScore, 204, 450, true, true);
    w->Refresh(ERefresh::eER_ScoreActivity, nullptr);
    // The text shows the count as it is, 450 against a goal of 300, without clamping it to the
    // goal.
    EXPECT_EQ(w->m_ScoreTxt->text(), "450/300");
    EXPECT_EQ(w->m_BtnTxt->text(), "已領取");
    // No record at all: the claim text, disabled; the card reward shows the card panel.
    w->NextPage();
    EXPECT_EQ(w->m_BtnTxt->text(), "領取獎勵");
    EXPECT_FALSE(Enabled(w->m_GetBtn));
    EXPECT_TRUE(On(w->m_CardPanel));
    EXPECT_FALSE(On(w->m_ItemPanel));
    // Swipes wrap: right on the first shows the last.
    w->NextPage();
    w->NextPage();
    // There are three pages, so the three NextPage calls since the first page go 0, 1, 2 and back
    // to 0. PrevPage from 0 then lands on 2.
    EXPECT_EQ(w->m_Index, 0);
    w->PrevPage();
    EXPECT_EQ(w->m_Index, 2);
}

TEST_F(EventKindsTest, TheScoreScreenStandingAndStoryButton) {
    auto data = Event(kScore, ERecommendActivityType::eRAT_ScoreActivity, 6);
    auto* ui = Screen<ScoreActivityUI>("ui_scoreactivity", data, [data](ScoreActivityUI* s) {
        s->m_Data = data;
        s->m_ScoreTargetType = 1;
    });
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_RankTxt->text(), "未上榜");
    EXPECT_EQ(Sprite(ui->m_RankStar), "img_rankstar4");
    EXPECT_FALSE(ui->m_StoryBtn->gameObject()->activeSelf());  // the guide row's story is empty
    struct Case {
        int32_t rank;
        const char* star;
        bool number;
    };
    // Ranks 1 to 3 are told by the star image alone, so the number is hidden. From rank 4 on the
    // shared fourth star is used and the number appears. Without a ranking entry the fourth star
    // stands beside the unranked text.
    for (const Case& c : {Case{1, "img_rankstar1", false}, Case{3, "img_rankstar3", false}, Case{4, "img_rankstar4", true}}) {
        DB::Activity()->AddSelfRankingData(kScore, 201, Rank(c.rank, 10));
        ui->Refresh(ERefresh::eER_ScoreActivity, nullptr);
        EXPECT_EQ(Sprite(ui->m_RankStar), c.star) << c.rank;
        EXPECT_EQ(ui->m_RankTxt->gameObject()->activeSelf(), c.number) << c.rank;
    }
    // Score at the goal: full, the unlock label.
    Record(kScore, 201, 1000);
    ui->Refresh(ERefresh::eER_ScoreActivity, nullptr);
    EXPECT_EQ(ui->m_GoalTxt->text(), "1000/1000");
    EXPECT_TRUE(On(ui->m_UnlockLabel));
    EXPECT_FALSE(On(ui->m_LockLabel));
    // A claimable reward of the other target lights this screen's dot (the event dots unlocked).
    for (auto& lock : DB::Char()->GetSystemLockData().LockList()) lock.m_isLock = false;
    // The dot is checked dark with the locks already off, so the change after the next record is
    // due to the reward and not to a lock.
    EXPECT_FALSE(On(ui->m_RewardHint));
    Record(kScore, 214, 200, true, false);
    ui->Refresh(ERefresh::eER_ScoreActivity, nullptr);
    EXPECT_TRUE(On(ui->m_RewardHint));
    // Target 2 has a guide story: its button shows.
    ui->m_ScoreTargetType = 2;
    ui->Refresh(ERefresh::eER_ScoreActivity, nullptr);
    EXPECT_TRUE(ui->m_StoryBtn->gameObject()->activeSelf());
}

TEST_F(EventKindsTest, TheMissionChainsCurrentRowAndTheExchangeChecks) {
    const auto* table = QueryDB::MissionActivity();
    const auto chain1 = *table->GetDataByGroupTargetTypeConditionPrograms(4, 1, 2);
    const auto chain2 = *table->GetDataByGroupTargetTypeConditionPrograms(4, 1, 3);
    struct Case {
        std::vector<int32_t> paid;
        int32_t current1, current2;
    };
    // The current mission is the first unpaid one of its chain. With 321 and 322 paid the second
    // chain stands at 323; with 311, 312 and 314 paid the first has nothing left to move to and
    // stays at 314.
    const Case cases[] = {
        {{}, 311, 321},
        {{311}, 312, 321},
        {{311, 312}, 314, 321},          // 313 has another condition: never current
        {{311, 312, 314, 321, 322}, 314, 323},
        {{311, 312, 314, 321, 322, 323, 324}, 314, 324},  // all paid: the last row stays
    };
    for (const Case& c : cases) {
        // Paid records would otherwise carry over from one case to the next and move the current
        // row.
        DB::Activity()->ClearActivityData();
        for (int32_t id : c.paid) Record(kMission, id, 1, true, true);
        EXPECT_EQ(MissionActivityRules::CurrentMission(kMission, chain1, true)->m_ID, c.current1) << c.paid.size();
        EXPECT_EQ(MissionActivityRules::CurrentMission(kMission, chain2, false)->m_ID, c.current2) << c.paid.size();
    }
    // Empties the store again, because the last case left both chains paid while the screen below
    // is expected to start at 0/1.
    DB::Activity()->ClearActivityData();
    Hold(1203, 10);
    auto data = Event(kMission, ERecommendActivityType::eRAT_MissionActivity, 4);
    auto* ui = Screen<MissionActivityUI>("ui_missionactivity", data, [data](MissionActivityUI* s) {
        s->m_Data = data;
        s->m_MissionTargetType = 1;
    });
    ASSERT_TRUE(ui);
    EXPECT_FALSE(ui->m_Period->gameObject()->activeSelf());  // no times
    EXPECT_EQ(ui->m_Chains[0].m_SliderText->text(), "0/1");
    EXPECT_TRUE(ui->m_Items[3]->m_Item->activeSelf());
    // The stored number is the count of exchanges already made, so 5 against a limit of 5 blocks
    // the first item.
    Record(kMission, 331, 5);  // limit 5: full
    ui->Refresh(ERefresh::eER_MissionActivity, nullptr);
    EXPECT_EQ(ui->m_Items[0]->m_Count->text(), "5/5");
    ui->m_Items[0]->GetItem();
    EXPECT_EQ(BoxText(), "兌換次數已滿");
    CloseBox();
    ui->m_Items[2]->GetItem();  // price 20, 10 held
    EXPECT_EQ(BoxText(), "任務徽章不足");
    CloseBox();
    // The second item costs 5. Lowering the purse from 10 to 5 tests the edge where the amount
    // held equals the price.
    DB::Item()->GetItem(1203)->Amount = 5;
    ui->m_Items[1]->GetItem();  // exactly the price: sent
    // The list holds a single request, so the two refused presses above sent nothing.
    EXPECT_EQ(Requests(), std::vector<std::string>{"UIExchangeMissionActivityReward,5105,332"});
}

TEST_F(EventKindsTest, TheMissionRewardWindowListsBothChainsByTargetAndMarksThePaidOnes) {
    // The complete mark follows the paid flag, not the reached one: 312 gets it, while 321 is
    // reached but still shows its progress.
    Record(kMission, 312, 3, true, true);   // paid
    Record(kMission, 321, 1, true, false);  // reached, not paid
    auto* w = Popup<WindowMissionActivityReward>(EUI::window_missionactivity_reward, kMission,
                                                 ERecommendActivityType::eRAT_MissionActivity, 4,
                                                 [](WindowMissionActivityReward* r) { r->m_MissionTargetType = 1; });
    ASSERT_TRUE(w);
    // Chain 1 in the table: 311 (1), 312 (3), 313 (1), 314 (5); by target, equal targets in table order.
    ASSERT_EQ(w->m_TopItems.size(), 4u);
    // Missions 311 and 313 both have target 1 and keep their table order, so 313 moves ahead of
    // 312 with target 3. The later indices follow this order: 2 is mission 312 and 3 is mission
    // 314.
    const int32_t top[] = {311, 313, 312, 314};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(w->m_TopItems[i]->m_Data->m_ID, top[i]) << i;
        EXPECT_EQ(On(w->m_TopItems[i]->m_Complete), top[i] == 312) << i;
    }
    EXPECT_EQ(w->m_TopItems[2]->m_Text->text(), "通關普通關卡3次");
    EXPECT_EQ(w->m_TopItems[0]->m_Num->text(), "500");
    // an unpaid mission shows its progress where a paid one shows the mark
    const auto shown = [](const engine::Ref<engine::UIText>& t) { return t && t->gameObject()->activeSelf(); };
    EXPECT_FALSE(shown(w->m_TopItems[2]->m_Progress));
    // ASSERT guards the next line, which reads the text through this reference.
    ASSERT_TRUE(shown(w->m_TopItems[0]->m_Progress));
    EXPECT_EQ(w->m_TopItems[0]->m_Progress->text(), "0/1");  // no record yet
    EXPECT_EQ(w->m_TopItems[3]->m_Progress->text(), "0/5");
    ASSERT_EQ(w->m_BotItems.size(), 4u);
    EXPECT_EQ(w->m_BotItems[0]->m_Data->m_ID, 321);
    EXPECT_FALSE(On(w->m_BotItems[0]->m_Complete));
    // The reached mission 321 has a count of 1 against a target of 1, so its progress is full
    // although the mark is still missing.
    EXPECT_EQ(w->m_BotItems[0]->m_Progress->text(), "1/1");  // reached, not yet paid
    EXPECT_EQ(w->m_BotItems[1]->m_Text->text(), "粉絲等級提升3次");
    EXPECT_FALSE(On(w->m_TopItem));  // the templates stay hidden
    EXPECT_FALSE(On(w->m_BotItem));
}

}  // namespace
