// The route windows, the personality quiz and the story road over the packed
// sample world: real templates, tables and stores, a Lua state that records the
// requests, and the engine's test clock.
#include <gtest/gtest.h>

#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/player/PsychoTestDB.h"
#include "client/store/player/StageDB.h"
#include "client/store/social/OutDoorDB.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/PsychoTestQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/routes/road/RoadTypes.h"
#include "client/ui/routes/road/RouteWindows.h"
#include "client/ui/routes/road/StoryRoadUI.h"
#include "client/ui/routes/road/WindowPsychoTest.h"
#include "client/ui/stage/StageServices.h"
#include "client/ui/widgets/gestures/SlideActionDetect.h"
#include "client/ui/widgets/WidgetTypes.h"
#include "engine/assets/Texture.h"
#include "engine/core/Application.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/shops/ShopTest.h"

namespace {

using shoptest::EUI;
using ZyType::EEndWayType;

// The leads form a ring 1, 3, 4 and back to 1, and PreChar walks it the other way. Lead 2 has
// exits (3 forward, 1 back) but is not the result of any call checked here, so paging can leave it
// and not return to it.
TEST(RouteRulesTest, PagingRunsOneThreeFourAndReachesTwoOnlyByItsButton) {
    struct Case {
        int32_t from, next, previous;
    } cases[] = {{1, 3, 4}, {3, 4, 1}, {4, 1, 3}, {2, 3, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(RouteRules::NextChar(c.from), c.next) << c.from;
        EXPECT_EQ(RouteRules::PreChar(c.from), c.previous) << c.from;
    }
    // The table checks single steps; this walk feeds each result into the next call and proves
    // that three steps from 1 close the ring, with 2 missing from the list.
    int32_t n = 1;
    std::vector<int32_t> seen{n};
    for (int i = 0; i < 3; ++i) seen.push_back(n = RouteRules::NextChar(n));
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 3, 4, 1}));
}

// Up to 16:9 the placement is constant, from 2:1 upward it is constant again, and between the two
// it is blended. The expected numbers fit a weight of height / (2 * width): at 1080x1921 that is
// 1921 / 2160 = 0.88935, so y = -640 - 80 * 0.88935 = -711.148. The placement therefore jumps just
// above 16:9 and does not start from the 16:9 values.
TEST(RouteRulesTest, TheFiguresArePlacedByTheScreenShape) {
    struct Case {
        int32_t w, h;
        float scale, y;
    } cases[] = {
        {1080, 1920, 0.6275f, -640.0f},  // 16:9 and wider
        {1080, 1440, 0.6275f, -640.0f},
        {1080, 2400, 0.705f, -720.0f},   // taller than 2:1
        {1080, 2160, 0.705f, -720.0f},   // at 2:1 the blend meets the tall values
        {1080, 1921, 0.6964213f, -711.1481f},  // just above 16:9: not the 16:9 values
    };
    for (const Case& c : cases) {
        // Both outputs start at 0, a value no case expects, so a call that leaves one of them
        // unwritten fails.
        float scale = 0, y = 0;
        RouteRules::SpinePlacement(c.w, c.h, scale, y);
        // The tolerances differ because y is in the hundreds, where a float is much coarser than
        // near 0.7.
        EXPECT_NEAR(scale, c.scale, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(y, c.y, 1e-3f) << c.w << "x" << c.h;
    }
}

// ResultOf looks for the highest count among keys 1 to 4, and a later key must beat the best so
// far, not just equal it. With {2: 2, 3: 1, 4: 2} key 2 keeps its place against key 4. Result 1 is
// also the answer when nothing was counted or the map is empty, so a caller gets a usable result
// for every map tried here.
TEST(PsychoTestResultTest, TheMostCountedKeyWinsTiesGoToTheSmallerKey) {
    struct Case {
        std::map<int32_t, int32_t> counts;
        int32_t result;
    } cases[] = {
        {{{1, 0}, {2, 0}, {3, 0}, {4, 0}}, 1},  // no answers
        {{}, 1},
        {{{1, 0}, {2, 0}, {3, 1}, {4, 0}}, 3},  // a single answer
        {{{1, 0}, {2, 2}, {3, 1}, {4, 2}}, 2},  // a tie between 2 and 4
        {{{1, 1}, {2, 1}, {3, 1}, {4, 0}}, 1},
        {{{1, 2}, {2, 0}, {3, 0}, {4, 3}}, 4},
        {{{1, 0}, {5, 9}}, 1},                   // a key outside 1 to 4 is never the result
    };
    for (const Case& c : cases) EXPECT_EQ(WindowPsychoTest::ResultOf(c.counts), c.result);
}

// Row 51 holds the threshold for a single ending and row 52 the one for both endings. Each falls
// back by itself, to 150 and 120: a sheet with just "52, 90" gives 150 and 90. A value that is not
// a number or is blank counts as a missing row.
TEST(StoryRoadRulesTest, ThresholdsFallBackWhenTheirRowsAreMissingOrUnreadable) {
    struct Case {
        const char* sheet;
        int32_t single, both;
    } cases[] = {
        {"51\t160\n52\t100\n", 160, 100},
        {"", 150, 120},
        {"52\t90\n", 150, 90},
        {"51\tabc\n52\t\n", 150, 120},
        {"51\t170\n", 170, 120},
    };
    for (const Case& c : cases) {
        // A fresh table for each case keeps rows of an earlier sheet from hiding a fallback. The
        // rows have to be imported before BuildOnce.
        ParameterQueryTable t;
        t.ImportSheet(c.sheet, "test.tsv");
        t.BuildOnce();
        int32_t single = 0, both = 0;
        StoryRoadUI::WayThresholds(&t, single, both);
        EXPECT_EQ(single, c.single) << c.sheet;
        EXPECT_EQ(both, c.both) << c.sheet;
    }
    // A null table is a valid argument and gives both defaults, so callers need no check of their
    // own.
    int32_t single = 0, both = 0;
    StoryRoadUI::WayThresholds(nullptr, single, both);
    EXPECT_EQ(single, 150);
    EXPECT_EQ(both, 120);
}

// Columns are the item's chapter and branch, the open chapter and stage, the lead's stage count,
// the chosen branch, whether the branch is ended and whether the open chapter's bond is met. The
// open chapter's bar is stage / count, such as 2 / 4 = 0.5; passed chapters are full and chapters
// ahead are empty. An unmet bond moves the in-progress mark back one chapter: with chapter 3 open,
// chapter 2 shows it and chapter 3 shows no mark, while chapter 1 stays finished.
TEST(StoryRoadRulesTest, ChapterItemsFollowTheOpenPositionBranchAndBond) {
    struct Case {
        int32_t c, w, o, s, n, e;
        bool wayEnd, bond;
        float progress;
        bool execute, finish, grey;
    } cases[] = {
        {3, 0, 3, 2, 4, 0, false, true, 0.5f, true, false, false},    // the open chapter
        {3, 0, 3, 2, 4, 0, false, false, 0.5f, false, false, false},  // its bond not met
        {2, 0, 3, 1, 4, 0, false, false, 1, true, false, false},      // the last one keeps going until the bond is met
        {2, 0, 3, 1, 4, 0, false, true, 1, false, true, false},
        {1, 0, 3, 1, 4, 0, false, false, 1, false, true, false},
        {5, 0, 3, 1, 4, 0, false, true, 0, false, false, true},       // ahead
        {10, 1, 9, 2, 4, 0, false, true, 0, false, false, true},      // no branch yet: greyed, empty
        {10, 2, 10, 1, 4, 1, false, true, 0, false, false, true},     // the other branch
        {10, 1, 10, 1, 4, 1, false, true, 0.25f, true, false, false},
        {12, 2, 12, 4, 4, 2, false, true, 1, true, false, false},
        {12, 2, 12, 4, 4, 2, true, true, 1, false, true, false},      // the branch's end
        {11, 1, 12, 4, 4, 1, false, false, 1, true, false, false},
        {4, 0, 4, 3, 0, 0, false, true, 0, true, false, false},       // no stages of the lead: an empty bar
    };
    for (const Case& c : cases) {
        // Compute works on plain values without a window or a store, so the branch and bond rules
        // can be checked here apart from the widgets; the road tests below check that the items
        // apply them.
        const StoryRoadItemView v = StoryRoadItem::Compute(c.c, c.w, c.o, c.s, c.n, c.e, c.wayEnd, c.bond);
        const std::string at = "chapter " + std::to_string(c.c) + " way " + std::to_string(c.w) + " open " + std::to_string(c.o);
        EXPECT_FLOAT_EQ(v.progress, c.progress) << at;
        EXPECT_EQ(v.execute, c.execute) << at;
        EXPECT_EQ(v.finish, c.finish) << at;
        EXPECT_EQ(v.grey, c.grey) << at;
    }
}

// Fixture for the window tests. Tests put their state straight into the stores, open a window
// through the helpers and compare the Lua requests, toasts and widget states. No server answers
// here, so a request changes nothing in the stores by itself.
class RoadTest : public shoptest::ShopTest {
protected:
    // The base set-up runs first because the Lua state used below belongs to the base fixture. The
    // widget and road types are registered before a test opens its first window.
    void SetUp() override {
        ShopTest::SetUp();
        RegisterWidgetTypes();
        RegisterRoadTypes();
        // Each request function is replaced by a recorder that joins its name and arguments with
        // commas, giving for example "UISelectMainActor,2". select("#", ...) counts nil arguments
        // too, and the extra parentheses around select(i, ...) keep one value instead of the whole
        // rest of the list. A result of 0 means that the chunk compiled and ran.
        ASSERT_EQ(luaL_dostring(m_L, R"(
            for _, name in ipairs({ "UIPsychoTestComplete", "UISelectMainActor", "UIChangeMainActor", "UISelectActorWay" }) do
                _G[name] = function(...)
                    local parts = { name }
                    for i = 1, select("#", ...) do parts[#parts + 1] = tostring((select(i, ...))) end
                    Requests[#Requests + 1] = table.concat(parts, ",")
                end
            end)"),
                  0);
    }
    // The resolution is global to the process, so a test that changes it would otherwise alter the
    // layout in the tests that follow.
    void TearDown() override {
        engine::Screen::SetResolution(720, 1280);
        ShopTest::TearDown();
    }
    // Writes both route values and the lead directly into the stores, uncapped. Call it before
    // opening a window, since an open one is not told about the change.
    static void Ways(int32_t way1, int32_t way2, int32_t lead = 1) {
        DB::Char()->WayValue()[EEndWayType::EEW_Way1] = way1;
        DB::Char()->WayValue()[EEndWayType::EEW_Way2] = way2;
        DB::Stage()->m_WayType = lead;
    }
    // The page type must be set before Init runs, so both happen in the callback. The ten frames
    // let the window settle before a test touches its widgets.
    WindowSelectChar* OpenChar(ESelectCharPageType type) {
        auto* w = OpenWindow<WindowSelectChar>(EUI::window_selectchar, [type](WindowSelectChar* c) {
            c->m_Type = type;
            c->Init();
        });
        Frames(10);
        return w;
    }
    // Opens the window through the service, as the game does, and waits because it does not appear
    // at once. Without a score it is the route choice; with one it is the timed display. The check
    // is an EXPECT because a fatal gtest assertion cannot be used in a function that returns a
    // value; callers must therefore test the pointer, which is null if the window is missing or of
    // another type.
    WindowSelectWay* OpenWay(std::shared_ptr<WayScore> score = nullptr) {
        StageWindowService::OpenWindowSelectWay.Call(std::move(score));
        EXPECT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_selectend); }));
        Frames(10);
        return dynamic_cast<WindowSelectWay*>(UIManager::GetWindowUI(EUI::window_selectend));
    }
    // The service opens the quiz with ID 0 and group 1. As with OpenWay, a failed wait does not
    // stop the test, so the result has to be checked for null.
    WindowPsychoTest* OpenQuiz() {
        StageWindowService::OpenWindowPsychoTest.Call();
        EXPECT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_mindtest); }));
        Frames(10);
        return dynamic_cast<WindowPsychoTest*>(UIManager::GetWindowUI(EUI::window_mindtest));
    }
    // The ASSERT leaves just this helper, not the calling test. If no box is open, the caller goes
    // on and fails at its own check of the requests.
    void YesOnBox() {
        WindowCheck* box = Box();
        ASSERT_TRUE(box);
        box->OnYesButton();
        Frames(2);
    }
    static std::string Text(const engine::Ref<engine::UIText>& t) { return t ? t->text() : "(none)"; }
    // Gives "(none)" while an image has no sprite. Tests use this to poll for pictures that arrive
    // some frames after the window.
    static std::string SpriteOf(const engine::Ref<engine::Image>& i) {
        return i && i->sprite() ? i->sprite()->name() : std::string("(none)");
    }
};

TEST_F(RoadTest, TheFiguresArePlacedFor1080x1920And1080x2400) {
    struct Case {
        int32_t h;
        float scale, y;
    } cases[] = {{1920, 0.6275f, -640.0f}, {2400, 0.705f, -720.0f}};
    for (const Case& c : cases) {
        // The resolution has to be in place before the window opens, because the test does not ask
        // for a new layout afterwards.
        engine::Screen::SetResolution(1080, c.h);
        WindowSelectChar* w = OpenChar(ESelectCharPageType::eSCP_FirstSelect);
        ASSERT_TRUE(w);
        ASSERT_EQ(w->m_Spines.size(), 3u);  // leads 1, 3 and 4
        for (const auto& spine : w->m_Spines) {
            ASSERT_TRUE(spine);
            EXPECT_FLOAT_EQ(spine->localScale().x, c.scale) << c.h;
            EXPECT_FLOAT_EQ(spine->localScale().y, c.scale) << c.h;
            EXPECT_FLOAT_EQ(spine->localScale().z, 0.0f);
            EXPECT_EQ(spine->anchorMin(), engine::Vector2(0.5f, 0.5f));
            EXPECT_EQ(spine->anchorMax(), engine::Vector2(0.5f, 0.5f));
            EXPECT_EQ(spine->anchoredPosition(), engine::Vector2(0, c.y)) << c.h;
        }
        // The window is removed before the next resolution is tried; otherwise the next pass could
        // find figures placed for the previous one.
        UIManager::OnDestroyWindowUI(w->gameObject());
        Frames(2);
    }
}

// Covers both ways to a lead: paging through the ring by button or swipe, and a lead's own button
// on the overview. A choice sends nothing until the confirmation box is answered.
TEST_F(RoadTest, TheFirstChoicePagesOneThreeFourOneAndSendsTheChosenLead) {
    WindowSelectChar* w = OpenChar(ESelectCharPageType::eSCP_FirstSelect);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->m_PageSelect->activeSelf());
    w->m_ButtonChars[0]->onClick.Invoke();
    ASSERT_TRUE(w->m_PageSelect->activeSelf());
    // Returns the number of the one visible page, 0 if none is visible and -1 if several are, so
    // that two overlapping pages cannot pass as a correct one.
    auto page = [w] {
        int32_t shown = 0;
        for (int32_t i = 0; i < 4; ++i)
            if (w->m_PageChars[i]->activeSelf()) shown = shown ? -1 : i + 1;
        return shown;
    };
    std::vector<int32_t> pages{page()};
    w->m_BtnNext->onClick.Invoke();
    pages.push_back(page());
    ASSERT_TRUE(w->m_SlideActionDetect);
    w->m_SlideActionDetect->m_EventSlideLeftEnd();  // a swipe to the left is the next lead
    pages.push_back(page());
    w->m_BtnNext->onClick.Invoke();
    pages.push_back(page());
    EXPECT_EQ(pages, (std::vector<int32_t>{1, 3, 4, 1}));
    // From lead 1 a swipe to the right goes back round the ring to 4, and the previous button then
    // leads to 3.
    w->m_SlideActionDetect->m_EventSlideRightEnd();
    EXPECT_EQ(w->m_NowSelect, 4);
    w->m_BntPre->onClick.Invoke();
    EXPECT_EQ(w->m_NowSelect, 3);
    w->m_BtnBack->onClick.Invoke();
    // Going back clears the selection to 0, so a page left behind does not count as a choice.
    EXPECT_EQ(w->m_NowSelect, 0);
    EXPECT_FALSE(w->m_PageSelect->activeSelf());
    w->m_ButtonChars[1]->onClick.Invoke();  // lead 2 through its own button
    EXPECT_EQ(page(), 2);
    w->m_BtnSelect->onClick.Invoke();
    EXPECT_EQ(BoxText(), "確定選擇沈知遠作為你的主角嗎？");
    EXPECT_TRUE(Requests().empty());
    YesOnBox();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UISelectMainActor,2"}));
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_selectchar); }));
}

// In change mode a lead's button skips the detail page and opens the box directly. The index is
// zero-based, so button 2 stands for lead 3, and the confirmed request is UIChangeMainActor
// instead of UISelectMainActor.
TEST_F(RoadTest, AChangeAsksAtOnceAndSendsTheChange) {
    WindowSelectChar* w = OpenChar(ESelectCharPageType::eSCP_Change);
    ASSERT_TRUE(w);
    w->m_ButtonChars[2]->onClick.Invoke();
    EXPECT_FALSE(w->m_PageSelect->activeSelf());
    EXPECT_EQ(BoxText(), "確定選擇顧星辰作為你的主角嗎？");
    YesOnBox();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIChangeMainActor,3"}));
}

// The limit includes 90 itself: 89 is refused and 90 is sent. The cap concerns the label alone, so
// 250 reads "200" and can still be chosen.
TEST_F(RoadTest, ARouteIsChoosableFromNinetyAndItsValueIsShownCappedAt200) {
    struct Case {
        int32_t value;
        bool sent;
    } cases[] = {{89, false}, {90, true}, {250, true}};
    for (const Case& c : cases) {
        Ways(c.value, c.value);
        WindowSelectWay* w = OpenWay();
        ASSERT_TRUE(w);
        EXPECT_EQ(Text(w->m_Way1Value), std::to_string(std::min(c.value, 200)));
        EXPECT_EQ(w->m_Way1Change->activeSelf(), !c.sent);
        EXPECT_FALSE(w->m_Way1PlusValue->gameObject()->activeSelf());
        // The button stays clickable below the limit, because the click is what brings up the
        // toast explaining how to raise the value.
        EXPECT_TRUE(w->m_Way1Btn->interactable());
        w->m_Way1Btn->onClick.Invoke();
        if (c.sent) {
            // Both sending cases expect exactly one entry, so the request of case 90 must not
            // still be listed when case 250 is checked.
            EXPECT_EQ(Requests(), (std::vector<std::string>{"UISelectActorWay,1"}));
            EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_selectend); }));
            continue;
        }
        EXPECT_TRUE(Requests().empty());
        EXPECT_EQ(Toasts(), (std::vector<std::string>{"幸福度不足，可使用甜蜜信物提升。"}));  // item e104 (401)
        w->m_Way2Btn->onClick.Invoke();
        EXPECT_EQ(Toasts().back(), "甜蜜度不足，可使用幸福信物提升。");  // item e103 (402)
        EXPECT_TRUE(Requests().empty());
        // A refused choice leaves the window open, unlike a sent one, so it is removed by hand
        // before the next case opens its own.
        UIManager::OnDestroyWindowUI(w->gameObject());
        Frames(30);
    }
}

// A score passed to the window turns it into a display: the gain of 5 appears on route 2 alone,
// and the route button checked here cannot be pressed. The pending hint in the store is cleared as
// well, so the same gain is not left there to be shown again.
TEST_F(RoadTest, TheDisplayShowsOnlyTheGainedRouteAndRemovesItselfAfterThreeSeconds) {
    Ways(120, 95, 7);  // a lead outside 1 to 4 shows the pictures of lead 1
    auto score = std::make_shared<WayScore>();
    score->m_StoryGoodEnd = 5;
    DB::Stage()->m_HintWayData = score;
    WindowSelectWay* w = OpenWay(score);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_PageType, EWindowSelectWay::eWSW_ShowValue);
    EXPECT_FALSE(w->m_Way1PlusValue->gameObject()->activeSelf());
    EXPECT_TRUE(w->m_Way2PlusValue->gameObject()->activeSelf());
    EXPECT_EQ(Text(w->m_Way2PlusValue), "+5");
    EXPECT_FALSE(w->m_Way1Tweener->gameObject()->activeSelf());
    EXPECT_TRUE(w->m_Way2Tweener->gameObject()->activeSelf());
    EXPECT_FALSE(w->m_Way1Btn->interactable());
    EXPECT_EQ(DB::Stage()->m_HintWayData, nullptr);
    // Pictures load over several frames, so the names are compared after the first one has
    // arrived. The suffix 01 shows the fallback from lead 7 to lead 1.
    EXPECT_TRUE(Until([w] { return SpriteOf(w->m_Way2Img) != "(none)"; }));
    EXPECT_EQ(SpriteOf(w->m_Way1Img), "img_he_cg_01");
    EXPECT_EQ(SpriteOf(w->m_Way2Txt), "img_ne_text_01");
    // The two steps bracket the limit: at 2.5 seconds the window must still be there, and at 3.2
    // it must have removed itself. The extra frames let the removal take effect.
    m_Rt->Seconds(2.5);
    EXPECT_TRUE(UIManager::IsExistWindowUI(EUI::window_selectend));
    m_Rt->Seconds(0.7);
    Frames(2);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_selectend));
}

// Runs the quiz from cover to result: each submitted answer adds one to the key it belongs to, the
// last page leads to the result, and the end button sends it and opens the choice of a lead.
TEST_F(RoadTest, TheQuizCountsItsThreePagesAndOpensTheLeadChoice) {
    WindowPsychoTest* w = OpenQuiz();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_ID, 0);
    EXPECT_EQ(w->m_Group, 1);
    EXPECT_EQ(w->m_MaxPage, 3);
    EXPECT_TRUE(w->m_PageCover->activeSelf());
    EXPECT_EQ(Text(w->m_CoverTitle), "星光心理測驗");
    EXPECT_FALSE(w->m_SkipButton->gameObject()->activeSelf());  // no completed record
    EXPECT_EQ(Text(w->m_RewardText), "首次完成測驗可獲得獎勵信件");
    // A group whose results carry no reward mail has no reward label.
    const auto results = w->m_PsychoTestResults;
    // Removes the rows with a mail from the window's own list. The full list was copied beforehand
    // and is put back below, since the result page still needs its rows.
    std::erase_if(w->m_PsychoTestResults, [](const PsychoTestQueryRow* r) { return r->m_Mail != 0; });
    // Without this check the test would prove nothing if no row carried a mail and nothing had
    // been removed.
    ASSERT_LT(w->m_PsychoTestResults.size(), results.size());
    w->SetPageCover();
    EXPECT_FALSE(w->m_RewardText->gameObject()->activeSelf());
    w->m_PsychoTestResults = results;
    w->SetPageCover();
    EXPECT_TRUE(w->m_RewardText->gameObject()->activeSelf());
    w->m_StartButton->onClick.Invoke();
    ASSERT_TRUE(w->m_PageOption->activeSelf());
    EXPECT_FALSE(w->m_PageCover->activeSelf());
    EXPECT_EQ(Text(w->m_PageNumberText), "1/3");
    EXPECT_EQ(Text(w->m_QuestionText), "週末的早晨，你最想做什麼？");
    EXPECT_TRUE(w->m_Options[2]->gameObject()->activeSelf());
    EXPECT_FALSE(w->m_Options[3]->gameObject()->activeSelf());  // three answers on this page
    EXPECT_EQ(Text(w->m_SubmitButtonText), "下一題");
    // A submit without an answer shows a toast and stays on page 1, so it must not add to any
    // count either.
    w->m_SubmitButton->onClick.Invoke();  // nothing chosen
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"請先選擇一個答案"}));
    EXPECT_EQ(w->m_Page, 1);
    // Page 1: answer 2 counts for key 2; page 2: answer 1 for key 2; page 3: answer 3 for key 3.
    const int32_t picks[3] = {1, 0, 2};
    for (int32_t page = 0; page < 3; ++page) {
        // Switching the toggle on is enough to select the answer; the window follows the toggle's
        // change and records its zero-based index.
        w->m_Options[picks[page]]->SetIsOn(true);
        EXPECT_EQ(w->m_SelectedOption, picks[page]);
        EXPECT_EQ(w->m_OptionsText[picks[page]]->color(), engine::Color(1, 1, 1, 1));
        if (page == 2) {
            EXPECT_EQ(Text(w->m_SubmitButtonText), "完成測驗");
        }
        w->m_SubmitButton->onClick.Invoke();
    }
    ASSERT_TRUE(w->m_PageResult->activeSelf());
    // The counts start with keys 1 to 4 at zero, so unused keys are present in the map. The
    // answers gave 2, 2 and 3, so key 2 wins by two to one and the quiz ends with result 2.
    EXPECT_EQ((std::map<int32_t, int32_t>(w->m_ResultCount)), (std::map<int32_t, int32_t>{{1, 0}, {2, 2}, {3, 1}, {4, 0}}));
    EXPECT_EQ(Text(w->m_ResultContentText), "你熱情勇敢，喜歡追逐閃耀的光芒。與你最契合的，是總能帶你看見新風景的他。");
    const bool titles[4] = {false, false, true, false};  // result 2 shows the third title
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(w->m_ResultTitles[i]->gameObject()->activeSelf(), titles[i]) << i;
    EXPECT_TRUE(Until([w] { return SpriteOf(w->m_ResultImage) != "(none)"; }));
    EXPECT_EQ(SpriteOf(w->m_ResultImage), "psy_result_2_1");
    // Reaching the result page sends nothing yet; the end button does. The request carries the ID,
    // the group and the result, here 0, 1 and 2.
    EXPECT_TRUE(Requests().empty());
    w->m_EndButton->onClick.Invoke();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIPsychoTestComplete,0,1,2"}));
    EXPECT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_selectchar); }));
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_mindtest));
    auto* choice = dynamic_cast<WindowSelectChar*>(UIManager::GetWindowUI(EUI::window_selectchar));
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->m_Type, ESelectCharPageType::eSCP_FirstSelect);
}

// The stored record holds result 3, yet skipping sends 1, so the skip does not repeat the earlier
// result. The completed record is also what makes the skip button visible and changes the reward
// text.
TEST_F(RoadTest, SkippingACompletedQuizSendsResultOneAndStillOpensTheChoice) {
    DB::PsychoTest()->AddPsychoTest(0, 1, 3, true);
    WindowPsychoTest* w = OpenQuiz();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->m_SkipButton->gameObject()->activeSelf());
    EXPECT_EQ(Text(w->m_RewardText), "已領取測驗獎勵");
    w->m_SkipButton->onClick.Invoke();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"UIPsychoTestComplete,0,1,1"}));
    EXPECT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_selectchar); }));
}

// Here the window is opened directly and Init gets no arguments, unlike in OpenQuiz. With no quiz
// to load it must stay open with its three pages hidden and a page count of 0.
TEST_F(RoadTest, AnEventQuizWithoutItsRecordStaysEmpty) {
    auto* w = OpenWindow<WindowPsychoTest>(EUI::window_mindtest, [](WindowPsychoTest* q) { q->Init(); });
    ASSERT_TRUE(w);
    Frames(5);
    EXPECT_FALSE(w->m_PageCover->activeSelf());
    EXPECT_FALSE(w->m_PageOption->activeSelf());
    EXPECT_FALSE(w->m_PageResult->activeSelf());
    EXPECT_EQ(w->m_MaxPage, 0);
}

// Checks the whole road for lead 1. Route 1 is above the single threshold, route 2 is below both
// but has its ending outing, and the open position is chapter 2, stage 1. The stores are filled
// first because the screen reads them when it opens.
TEST_F(RoadTest, TheStoryRoadShowsCappedScoresEndingsAndHints) {
    Ways(250, 90, 1);
    StageDB& s = *DB::Stage();
    s.m_MainStageOpen.m_Chapter = 2;
    s.m_MainStageOpen.m_Stage = 1;
    s.m_WayEndType = 0;
    DB::OutDoor()->AddOutDoorData(true, 132, true, false);  // lead 1's ending B outing (e31)
    auto* road = OpenScreen<StoryRoadUI>(EUI::ui_storyroad, [](StoryRoadUI* r) { r->m_NowSelectChar = 1; });
    ASSERT_TRUE(road);
    // Fifteen items fit chapters 1 to 9 once and chapters 10 to 12 once for each of the two
    // branches, 9 + 2 * 3. Index 9 is therefore chapter 10 of the first branch.
    ASSERT_EQ(road->m_Items.size(), 15u);
    for (const auto& item : road->m_Items) ASSERT_TRUE(item->m_Process);
    EXPECT_EQ(Text(road->m_Way1Value), "200");
    EXPECT_FLOAT_EQ(road->m_SliderWay1->value(), 1.0f);
    EXPECT_EQ(Text(road->m_Way2Value), "90");
    // The ending pictures are indexed by lead minus one, so lead 1 uses entry 0.
    EXPECT_TRUE(road->m_NEEnds[0]->activeSelf());
    EXPECT_FALSE(road->m_NEEnds[2]->activeSelf());
    EXPECT_TRUE(road->m_NEStory->activeSelf());   // 200 reaches e51 (160)
    EXPECT_FALSE(road->m_NEStoryGet->activeSelf());
    EXPECT_TRUE(road->m_HEStory->activeSelf());   // 90 does not, but its outing is held
    EXPECT_TRUE(road->m_HEStoryGet->activeSelf());
    EXPECT_FALSE(road->m_DStory->activeSelf());   // 90 is below e52 (100)
    // Chapter 1 passed, chapter 2 open, the rest ahead. Chapter 2 asks a bond of 20
    // with the route's lead: below it chapter 1 keeps its in-progress mark.
    EXPECT_EQ(DB::Char()->GetCharData()->CharKizu[1], 0);
    EXPECT_TRUE(road->m_Items[0]->m_View.execute);
    EXPECT_FALSE(road->m_Items[0]->m_View.finish);
    EXPECT_FALSE(road->m_Items[1]->m_View.execute);
    EXPECT_FALSE(road->m_Items[1]->m_View.grey);
    EXPECT_FALSE(road->m_Items[2]->m_View.execute);
    EXPECT_TRUE(road->m_Items[2]->m_View.grey);
    EXPECT_TRUE(road->m_Items[2]->m_Icon_Disable->activeSelf());
    EXPECT_FALSE(road->m_Items[2]->m_Icon->activeSelf());
    // Changing the bond in the store does not refresh the items; SetData has to compute them
    // again. At exactly 20 the bond is met, so chapter 1 turns finished and chapter 2 takes over
    // the in-progress mark.
    DB::Char()->GetCharData()->CharKizu[1] = 20;
    road->SetData();
    EXPECT_FALSE(road->m_Items[0]->m_View.execute);
    EXPECT_TRUE(road->m_Items[0]->m_Finish->activeSelf());
    EXPECT_TRUE(road->m_Items[1]->m_Eexcute->activeSelf());
    EXPECT_TRUE(road->m_Items[9]->m_View.grey);   // 10A before the branch is chosen
    EXPECT_FLOAT_EQ(road->m_Items[9]->m_Process->value(), 0.0f);
    // The hint depends on whether the ending is held: route 1 and the double ending get the
    // general text, while route 2 names the outing already gained.
    road->m_NEBtn->onClick.Invoke();
    road->m_HEBtn->onClick.Invoke();
    road->m_DoubleBtn->onClick.Invoke();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"幸福度達到門檻並完成路線即可獲得幸福結局。", "林柏宇的甜蜜結局外出已獲得，可在外出中回味。",
                                                  "幸福度與甜蜜度都達到門檻即可獲得雙結局。"}));
}

// Both values are at the cap and an outing is held, so the missing marks can come neither from low
// scores nor from an empty outing store. The lead's own picture is still shown, and the three
// buttons fall back to the general hints, including the one that named an outing for lead 1.
TEST_F(RoadTest, LeadTwoHasNoEndingsAndOnlyGenericHints) {
    Ways(200, 200, 2);
    DB::OutDoor()->AddOutDoorData(true, 231, true, false);  // e22 names 231, but lead 2 has no endings
    auto* road = OpenScreen<StoryRoadUI>(EUI::ui_storyroad, [](StoryRoadUI* r) { r->m_NowSelectChar = 2; });
    ASSERT_TRUE(road);
    EXPECT_FALSE(road->m_NEStoryGet->activeSelf());
    EXPECT_FALSE(road->m_HEStoryGet->activeSelf());
    EXPECT_FALSE(road->m_DStoryGet->activeSelf());
    EXPECT_TRUE(road->m_NEEnds[1]->activeSelf());
    road->m_NEBtn->onClick.Invoke();
    road->m_HEBtn->onClick.Invoke();
    road->m_DoubleBtn->onClick.Invoke();
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"幸福度達到門檻並完成路線即可獲得幸福結局。", "甜蜜度達到門檻並完成路線即可獲得甜蜜結局。",
                                                  "幸福度與甜蜜度都達到門檻即可獲得雙結局。"}));
}

}  // namespace
