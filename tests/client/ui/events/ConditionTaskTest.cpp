// The condition-task family over the sample tables and texts: one table of kinds,
// variables and records against the condition text, the bars, the button and the
// go-to target, run through the bookmark, step and mission copies.
#include "client/store/items/WelfareProgress.h"
#include "client/ui/events/ConditionTask.h"
#include "client/ui/social/NotebookUI.h"
#include "client/ui/stage/MapUI.h"
#include "tests/client/ui/events/TaskTestFixture.h"

namespace {

using ConditionTask::Bar;
using ConditionTask::EButton;
using ConditionTask::EGoShape;
using ConditionTask::GoTarget;
using EUI = UIName::EUI;
using L = ESystemLockType;

// The suite adds nothing of its own. Event, SetLock, Frames, Until, Toasts, Opened and BackHome,
// which the tests below call, come with the included fixture.
class ConditionTaskTest : public tasktest::TaskTest {};

// Builds an expected target without a lock, since the lock fields keep GoTarget's defaults. What
// arg means depends on the shape: for a map it is the mode (0 normal, 1 hard), for a notebook the
// page, for a wish pool the V1 of the task.
GoTarget Go(EGoShape shape, EUI ui, int32_t arg = 0) {
    GoTarget t;
    t.shape = shape;
    t.ui = ui;
    t.arg = arg;
    return t;
}
// Takes the target by value, so it can wrap a Go(...) result and return a changed copy. The lock
// key is a pair: (eSUT_CardSystem, 4) for the card pages, while features keyed by type alone leave
// the id at 0.
GoTarget Locked(GoTarget t, L type, int32_t id = 0) {
    t.locked = true;
    t.lockType = type;
    t.lockTypeID = id;
    return t;
}

// The text comes from the row 11520 + kind, so kind 1 reads row 11521, and the variables then fill
// its placeholders. Both copies start from the same row and differ in which variables they put
// where.
TEST_F(ConditionTaskTest, TextsOfTheKindsInBothCopies) {
    auto event = Event(7001, ERecommendActivityType::eRAT_Bookmark, 9);
    // The braces of vars are positional: kind first, then V1, V2 and V3. Trailing values may be
    // left out, so {13, 1003} is kind 13 with V1 = 1003.
    struct Case {
        TaskVars vars;
        std::string bookmark, step;
    };
    // In {7, 1, 3} the bookmark text takes the actor from V2 = 3 (顧星辰), while the step text takes
    // it from V1 = 1 (林柏宇). In {12, 0, 3} V1 is 0, which names no actor, so the step text begins
    // without a name.
    const Case cases[] = {
        {{0}, "完成任務", "完成任務"},
        {{1, 1, 1}, "完成林柏宇第一章　星光初現的主線關卡", "完成林柏宇第一章　星光初現的主線關卡"},
        {{3, 0, 0}, "完成的困難關卡", "完成的困難關卡"},  // empty parts: the filled text stays
        {{5, 3}, "與顧星辰約會", "與顧星辰約會"},
        {{6, 1}, "參加SSR星光大道", "參加SSR星光大道"},
        {{6, 2}, "參加星光大道", "參加星光大道"},
        // Kinds 7 to 12: the step copy names the actor of V1 in both places.
        {{7, 1, 3}, "分解顧星辰的N卡牌", "分解林柏宇的N卡牌"},
        {{12, 0, 3}, "顧星辰的卡牌進化", "的卡牌進化"},
        {{13, 1003}, "獲得卡牌顧星辰-星空下的承諾", "獲得卡牌顧星辰-星空下的承諾"},
        {{13, 9999}, "獲得卡牌", "獲得卡牌"},
        // Kinds 14 and 15: the step copy fills the card label only.
        {{14, 1003, 0, 30}, "卡牌顧星辰-星空下的承諾達到30級", "卡牌顧星辰-星空下的承諾達到{1}級"},
        {{20, 1}, "累積獲得金幣", "累積獲得金幣"},
        {{21, 1, 5}, "每日獲得5金幣", "每日獲得5金幣"},
        {{28, 3, 3}, "", ""},  // checked below
        {{36, 9}, "完成測試活動本活動的全部任務", "完成{1}的全部任務"},  // one argument for two places: kept as written
        {{36, 1}, "完成測試活動的全部任務", "完成本活動{1}的全部任務"},
        {{43}, "累積儲值任意金額", "累積儲值任意金額"},
        {{44, 0, 7}, "每日儲值滿7天", "每日儲值滿7天"},
        {{48}, "綁定帳號即可領取", "綁定帳號即可領取"},
        // Without the row 11520 + kind the text is empty, whatever the kind.
        {{60}, "", ""},
        {{-1}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vars.kind);
        // The empty strings of this row in the table are markers, not expectations. Without the
        // continue below, the loop would go on to compare the real text with them and fail.
        if (c.vars.kind == 28) {
            // {0} V2, {1} the currency name of V1 (free gems).
            EXPECT_EQ(ConditionTask::GetText(ETaskCopy::Bookmark, c.vars, event.get()), "獲得免費鑽石的次數達");
            continue;
        }
        EXPECT_EQ(ConditionTask::GetText(ETaskCopy::Bookmark, c.vars, event.get()), c.bookmark);
        EXPECT_EQ(ConditionTask::GetText(ETaskCopy::Step, c.vars, event.get()), c.step);
    }
}

// The record's first number is the finished count and its fourth the inner progress of the current
// period. Kinds with two bars show the inner progress against V2 on the first and the finished
// count against V3 on the second; the other kinds show the finished count against V3 on one bar.
TEST_F(ConditionTaskTest, BarsOfTheKindsWithTheirRecords) {
    // The time is passed to Layout as an argument, so the reset cases give the same result
    // whenever the test runs.
    const int32_t now = 1'800'000'000;
    // The last argument is the reset time. The inner progress reads as 0 once that time lies
    // strictly before now: now - 1 turns the 4 into 0, while a time equal to now still shows 4.
    const WelfareData open(2, false, false, 4, now - 1);     // inner progress reset one second ago
    const WelfareData onTime(2, false, false, 4, now);       // resets at this second
    const WelfareData complete(2, true, false, 4, now - 1);  // complete: never reset
    struct Case {
        ETaskCopy copy;
        TaskVars vars;
        const WelfareData* record;
        Bar bar1, bar2;
    };
    const Bar hidden{};
    // In the first row {21, 1, 5, 3} gives totals of 5 and 3. The expired record zeroes the first
    // bar, but the second keeps its 2 finished days. Kind 22 with that same record still shows 4,
    // so its inner progress is not subject to the reset. A null record leaves the totals in place
    // and both currents at 0.
    const Case cases[] = {
        {ETaskCopy::Bookmark, {21, 1, 5, 3}, &open, {true, "T", 5, 0}, {true, "已完成天數", 3, 2}},
        {ETaskCopy::Step, {21, 1, 5, 3}, &onTime, {true, "T", 5, 4}, {true, "已完成天數", 3, 2}},
        {ETaskCopy::Bookmark, {44, 0, 5, 3}, &complete, {true, "T", 5, 4}, {true, "已完成天數", 3, 2}},
        {ETaskCopy::Bookmark, {22, 1, 5, 3}, &open, {true, "T", 5, 4}, {true, "已完成天數", 3, 2}},
        {ETaskCopy::Step, {25, 1, 5, 3}, nullptr, {true, "T", 5, 0}, {true, "已完成天數", 3, 0}},
        // Kinds 28, 31, 47: V2 follows the text on the bookmark row only.
        {ETaskCopy::Bookmark, {28, 1, 3, 9}, &open, {true, "T3", 9, 2}, hidden},
        {ETaskCopy::Step, {28, 1, 3, 9}, &open, {true, "T", 9, 2}, hidden},
        {ETaskCopy::Bookmark, {1, 1, 1, 0}, nullptr, {true, "T", 0, 0}, hidden},
        {ETaskCopy::Step, {99, 0, 0, 6}, &open, {true, "T", 6, 2}, hidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vars.kind);
        const auto bars = ConditionTask::Layout(c.copy, c.vars, c.record, now, "T");
        // Comparing field by field makes a failure name the bar and the value that differ.
        EXPECT_EQ(bars.bar1.shown, c.bar1.shown);
        EXPECT_EQ(bars.bar1.text, c.bar1.text);
        EXPECT_EQ(bars.bar1.total, c.bar1.total);
        EXPECT_EQ(bars.bar1.current, c.bar1.current);
        EXPECT_EQ(bars.bar2.shown, c.bar2.shown);
        EXPECT_EQ(bars.bar2.text, c.bar2.text);
        EXPECT_EQ(bars.bar2.total, c.bar2.total);
        EXPECT_EQ(bars.bar2.current, c.bar2.current);
    }
}

// TaskProgress is given just the root object, so it has to reach its texts through the children.
// They are parented and carry their text components before the bar is built.
TEST_F(ConditionTaskTest, ABarDrawsItsTargetAndClampedCurrent) {
    auto* go = engine::GameObject::Create("bar");
    auto* condition = engine::GameObject::Create("txt_condition");
    auto* num = engine::GameObject::Create("txt_num");
    condition->transform()->SetParent(go->transform());
    num->transform()->SetParent(go->transform());
    condition->AddComponent<engine::UIText>();
    auto* numText = num->AddComponent<engine::UIText>();
    TaskProgress bar(go);
    struct Case {
        int32_t total, current;
        std::string shown;
    };
    // A total below 1 is raised to 1 first, then the current is clamped between 0 and that total.
    // So {0, 5} becomes a total of 1 with a current of 1, and {10, 12} stops at 10/10.
    for (const Case& c : {Case{0, 0, "0/1"}, Case{0, 5, "1/1"}, Case{0, -3, "0/1"}, Case{10, 12, "10/10"},
                          Case{10, 4, "4/10"}, Case{10, -1, "0/10"}}) {
        bar.Apply({true, "x", c.total, c.current});
        EXPECT_EQ(numText->text(), c.shown) << c.total << " " << c.current;
    }
    // Destroying the root takes both children with it, so no object of this test is left for the
    // next one.
    engine::DestroyImmediate(go);
}

// The record decides first: claimed gives Claimed, complete but unclaimed gives Claim. With no
// record or an unfinished one the kind decides, which is why kind 8 is Claimed with the taken
// record and GoDisabled with none.
TEST_F(ConditionTaskTest, ButtonsByRecordAndKind) {
    const WelfareData done(1, true, false, 0, 0), taken(1, true, true, 0, 0), started(1, false, false, 0, 0);
    struct Case {
        int32_t kind;
        const WelfareData* record;
        EButton button;
    };
    // The disabled kinds do not form one range: 34 and 36 are disabled while 35 between them is
    // not. A kind without a rule of its own, such as 99, falls back to Go.
    const Case cases[] = {
        {1, &done, EButton::Claim},        {8, &taken, EButton::Claimed},   {1, &started, EButton::Go},
        {1, nullptr, EButton::Go},         {0, nullptr, EButton::Go},       {48, &started, EButton::Go},
        {8, nullptr, EButton::GoDisabled}, {13, &started, EButton::GoDisabled}, {20, nullptr, EButton::GoDisabled},
        {34, nullptr, EButton::GoDisabled}, {36, nullptr, EButton::GoDisabled}, {35, nullptr, EButton::Go},
        {99, nullptr, EButton::Go},
    };
    for (const Case& c : cases) EXPECT_EQ(ConditionTask::ButtonOf(c.kind, c.record), c.button) << c.kind;
}

TEST_F(ConditionTaskTest, GoTargetsOfTheThreeCopies) {
    const GoTarget none{};
    const int32_t friendPage = NotebookUI::ENP_Friend, training = NotebookUI::ENP_Training;
    struct Case {
        int32_t kind;
        GoTarget bookmark, step;
    };
    // The two copies part at kinds 37, 39 and 40: the bookmark goes to a certain wish pool or cat
    // window, the step copy to the plain screen.
    const Case cases[] = {
        {0, none, none},
        {1, Go(EGoShape::Map, EUI::ui_map, 0), Go(EGoShape::Map, EUI::ui_map, 0)},
        {4, Locked(Go(EGoShape::Map, EUI::ui_map, 1), L::eSUT_DifficultStage), Locked(Go(EGoShape::Map, EUI::ui_map, 1), L::eSUT_DifficultStage)},
        {5, Locked(Go(EGoShape::HomeDate, EUI::window_date), L::eSUT_Date), Locked(Go(EGoShape::HomeDate, EUI::window_date), L::eSUT_Date)},
        {6, Locked(Go(EGoShape::Plain, EUI::ui_star), L::eSUT_Star), Locked(Go(EGoShape::Plain, EUI::ui_star), L::eSUT_Star)},
        {7, Locked(Go(EGoShape::Card, EUI::ui_card, 3), L::eSUT_CardSystem, 4), Locked(Go(EGoShape::Card, EUI::ui_card, 3), L::eSUT_CardSystem, 4)},
        {16, Go(EGoShape::Card, EUI::ui_card, 1), Go(EGoShape::Card, EUI::ui_card, 1)},
        {17, Locked(Go(EGoShape::Plain, EUI::ui_fans), L::eSUT_CharSystem, 2), Locked(Go(EGoShape::Plain, EUI::ui_fans), L::eSUT_CharSystem, 2)},
        {19, Locked(Go(EGoShape::Notebook, EUI::ui_notebook, friendPage), L::eSUT_NoteBook), Locked(Go(EGoShape::Notebook, EUI::ui_notebook, friendPage), L::eSUT_NoteBook)},
        {20, none, none}, {34, none, none}, {36, none, none}, {48, none, none}, {77, none, none},
        {35, Locked(Go(EGoShape::Plain, EUI::ui_part), L::eSUT_CharSystem, 1), Locked(Go(EGoShape::Plain, EUI::ui_part), L::eSUT_CharSystem, 1)},
        {37, Locked(Go(EGoShape::WishPool, EUI::ui_wish, 12), L::eSUT_Gacha), Locked(Go(EGoShape::Plain, EUI::ui_wish), L::eSUT_Gacha)},
        {38, Locked(Go(EGoShape::Plain, EUI::ui_cat), L::eSUT_Cat), Locked(Go(EGoShape::Plain, EUI::ui_cat), L::eSUT_Cat)},
        {39, Locked(Go(EGoShape::CatWindow, EUI::ui_cat, 0), L::eSUT_Cat), Locked(Go(EGoShape::Plain, EUI::ui_cat), L::eSUT_Cat)},
        {40, Locked(Go(EGoShape::CatWindow, EUI::ui_cat, 1), L::eSUT_Cat), Locked(Go(EGoShape::Plain, EUI::ui_cat), L::eSUT_Cat)},
        {41, Locked(Go(EGoShape::Plain, EUI::ui_show), L::eSUT_Entertainment), Locked(Go(EGoShape::Plain, EUI::ui_show), L::eSUT_Entertainment)},
        {42, Locked(Go(EGoShape::Notebook, EUI::ui_notebook, training), L::eSUT_StarTraining), Locked(Go(EGoShape::Notebook, EUI::ui_notebook, training), L::eSUT_StarTraining)},
        {45, Go(EGoShape::Itemmall, EUI::ui_itemmall, 0), Go(EGoShape::Itemmall, EUI::ui_itemmall, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // V1 is 12 for all kinds, which shows whether a target carries it: the bookmark target of
        // kind 37 does, while the card pages 3 and 1 are fixed by the kind.
        EXPECT_EQ(ConditionTask::TargetOf(ETaskCopy::Bookmark, {c.kind, 12}), c.bookmark);
        EXPECT_EQ(ConditionTask::TargetOf(ETaskCopy::Step, {c.kind, 12}), c.step);
    }
    using A = EMissionActionType;
    struct MissionCase {
        A action;
        GoTarget target;
    };
    // Missions have their own numbering and rules. A date opens the date screen with the passed 12
    // instead of going through the home screen, and the show and cat actions have no lock here,
    // unlike kinds 41 and 38.
    const MissionCase missions[] = {
        {A::EMA_None, none},
        {A::EMA_PVPWin, Locked(Go(EGoShape::Plain, EUI::ui_star), L::eSUT_Star)},
        {A::EMA_Normal3Star, Go(EGoShape::Map, EUI::ui_map, 0)},
        {A::EMA_HardFinish, Locked(Go(EGoShape::Map, EUI::ui_map, 1), L::eSUT_DifficultStage)},
        {A::EMA_CardDecompose, Locked(Go(EGoShape::Card, EUI::ui_card, 3), L::eSUT_CardSystem, 4)},
        {A::EMA_CardLvUp, Go(EGoShape::Card, EUI::ui_card, 1)},
        {A::EMA_FriendHp, Go(EGoShape::Notebook, EUI::ui_notebook, friendPage)},  // no lock check
        {A::EMA_SpecialGacha, Locked(Go(EGoShape::Plain, EUI::ui_wish), L::eSUT_Gacha)},
        {A::EMA_Date, Locked(Go(EGoShape::DateScreen, EUI::ui_date, 12), L::eSUT_Date)},
        {A::EMA_Part, Locked(Go(EGoShape::Plain, EUI::ui_part), L::eSUT_CharSystem, 1)},
        {A::EMA_ShowFinish, Go(EGoShape::Plain, EUI::ui_show)},
        {A::EMA_CatTreasure, Go(EGoShape::Plain, EUI::ui_cat)},
        {static_cast<A>(40), none},
    };
    for (const MissionCase& m : missions)
        EXPECT_EQ(ConditionTask::MissionTargetOf(m.action, 12), m.target) << static_cast<int>(m.action);
}

TEST_F(ConditionTaskTest, ALockedFeatureRefusesWithItsHintAndARowlessKeyLetsThrough) {
    // Row 24 locks the notebook: bookmark kind 18 shows its hint and loads nothing,
    // while the mission's friend action opens the notebook without a check.
    SetLock(24, true);
    m_Log->Clear();
    EXPECT_FALSE(ConditionTask::GoPage(ConditionTask::TargetOf(ETaskCopy::Bookmark, {18})));
    // An empty Opened() straight after the tap could just mean that a load had not begun yet, so a
    // few frames pass first.
    Frames(3);
    EXPECT_EQ(Opened(), "");
    EXPECT_EQ(Toasts().size(), 1u);
    EXPECT_TRUE(ConditionTask::GoPage(ConditionTask::MissionTargetOf(EMissionActionType::EMA_FriendHp, 0)));
    // GoPage's true means that the page was asked for, not that it is open. The wait has to come
    // before the notebook is fetched and its page read.
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_notebook); }));
    EXPECT_EQ(UIManager::GetUI<NotebookUI>(EUI::ui_notebook)->m_Page, NotebookUI::ENP_Friend);
    BackHome();
    // The fans screen's key (2, 2) has no unlock row: the tap goes through to the
    // screen, whose missing template is the framework's logged error.
    m_Log->Clear();
    EXPECT_TRUE(ConditionTask::GoPage(ConditionTask::TargetOf(ETaskCopy::Bookmark, {17})));
    Frames(3);
    EXPECT_NE(Opened().find("ui_fans"), std::string::npos);
    // Kind 0 and 48 keep a working button that opens nothing and shows nothing.
    const size_t toasts = Toasts().size();
    // The toasts are compared with the number taken just before, because the lock hint from the
    // first part may still be among them.
    EXPECT_FALSE(ConditionTask::GoPage(ConditionTask::TargetOf(ETaskCopy::Bookmark, {48})));
    EXPECT_EQ(Toasts().size(), toasts);
}

TEST_F(ConditionTaskTest, TheMapTargetSwitchesAnOpenMapBeforeLoading) {
    EXPECT_TRUE(ConditionTask::GoPage(ConditionTask::TargetOf(ETaskCopy::Bookmark, {3})));
    // ASSERT ends the test here if the map never comes up, since the pointer fetched next is
    // dereferenced.
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_map); }));
    auto* map = UIManager::GetUI<MapUI>(EUI::ui_map);
    EXPECT_EQ(map->m_NowMode, EMenuUIMapMode::eMM_Hard);
    // The map is still on top when the mission asks for the normal mode. The pointer fetched
    // earlier is read again afterwards, so the check is that the open screen itself changed from
    // hard to normal.
    EXPECT_TRUE(ConditionTask::GoPage(ConditionTask::MissionTargetOf(EMissionActionType::EMA_NormalFinish, 0)));
    Frames(2);
    EXPECT_EQ(map->m_NowMode, EMenuUIMapMode::eMM_Normal);
}

}  // namespace
