/*
 * Drives the whole story map screen: which chapter it shows, how bond, story state and way decide
 * where the player may go next, how a selection scrolls the list, and what becomes of notices and
 * stage requests from elsewhere. Tests write the player's state into the stores, load the map over
 * the home screen, act on it, then read its fields, the recorded Lua requests or the handlers put
 * in place of windows. When state changes under an open map, they call SetData, Refresh or a
 * chapter or mode change to have it drawn again.
 */
#include "client/store/player/CharDB.h"
#include "client/ui/framework/UIServices.h"
#include "client/ui/framework/home/HomeServices.h"
#include "client/ui/profile/AlbumTypes.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/stage/MapTest.h"

namespace maptest {
namespace {

class MapUITest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // With the opening marked as seen, the map itself stays on top after loading; the test of
        // the first draw takes this mark back.
        OpeningSeen();
    }
    // Selects way 1 along with writing the bond stored under key 1. A test that wants no way has
    // to set m_WayType back to 0 afterwards.
    static void SetBond(int32_t bond) {
        Stage().m_WayType = 1;
        DB::Char()->GetCharData()->CharKizu[1] = bond;
    }
};

// The Level table's bond limits of chapters 1, 2, 3 are 0, 20, 40.
TEST_F(MapUITest, BondCapsTheNormalChapterAndRefusesAChoice) {
    struct Case {
        int32_t bond, open, shown, chosen, after;
        const char* box;  // "" when the choice is accepted
    };
    // With bond 30 and chapter 3 open, chapter 3 asks for 40, so the map falls back to chapter 2,
    // whose limit is 20. Choosing 3 is then refused, and the box names the gap, 40 - 30 = 10. With
    // bond 19, chapter 2 is one point short.
    const Case cases[] = {
        {30, 3, 2, 3, 2, "羈絆值不足，還需要 10 點羈絆才能進入這一章。"},
        {0, 3, 1, 2, 1, "羈絆值不足，還需要 20 點羈絆才能進入這一章。"},
        {19, 2, 1, 2, 1, "羈絆值不足，還需要 1 點羈絆才能進入這一章。"},
        {40, 3, 3, 1, 1, ""},  // exactly at the limit
        {0, 1, 1, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bond * 100 + c.open * 10 + c.chosen);
        SetBond(c.bond);
        Stage().m_MainStageOpen.SetData(c.open, 1);
        MapUI* map = OpenMap();
        ASSERT_TRUE(map);
        EXPECT_EQ(map->m_CurrentChapter, c.shown);
        EXPECT_EQ(map->m_ChapterDropDown->value(), c.shown);
        // Chapters 1 to 3 hold stages of the first lead's route.
        ASSERT_FALSE(map->m_AllStages.empty());
        EXPECT_EQ(map->m_AllStages.front()->m_Chapter, c.shown);
        // The prologue counts as an option, so open chapter 3 gives four entries and an option's
        // index equals its chapter number. Chapters above the bond are listed as well; the refusal
        // comes only when one is chosen.
        EXPECT_EQ(map->m_ChapterDropDown->options().size(), static_cast<size_t>(c.open + 1));
        map->m_ChapterDropDown->SetValue(c.chosen);
        if (*c.box) {
            EXPECT_TRUE(Until([] { return Box() != nullptr; }));
        }
        // In the accepted cases these frames give an unwanted box time to appear before its
        // absence is checked.
        Frames(2);
        EXPECT_EQ(map->m_CurrentChapter, c.after);
        // After a refusal the dropdown must be set back too, or it would name a chapter other than
        // the one on screen.
        EXPECT_EQ(map->m_ChapterDropDown->value(), c.after);
        WindowCheck* box = Box();
        EXPECT_EQ(box ? box->m_TxtContentMid->text() : std::string(), c.box);
        if (box) UIManager::OnDestroyWindowUI(box->gameObject());
        EXPECT_TRUE(Until([] { return Box() == nullptr; }));
        // The map is destroyed so that the next case loads a new one, whose first draw picks the
        // chapter from the new bond and progress.
        UIManager::main->DestroyUI(EUI::ui_map);
        Frames(2);
    }
}

TEST_F(MapUITest, HardAndDailyMapsAreNeverCapped) {
    // Bond 0 would hold a normal map at chapter 1, so showing hard chapter 3 proves that the cap
    // is not applied there.
    SetBond(0);
    Stage().m_HardStageOpen.SetData(3, 1);
    MapUI* map = OpenMap(EMenuUIMapMode::eMM_Hard);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->m_CurrentChapter, 3);
    EXPECT_TRUE(map->m_ModeToggles[1]->isOn());
    map->ChangeMapMode(EMenuUIMapMode::eMM_Daily);
    EXPECT_EQ(map->m_CurrentChapter, 0);
    // The daily map has a single entry, chapter 0, in place of the chapter list.
    ASSERT_EQ(map->m_ChapterDropDown->options().size(), 1u);
    EXPECT_EQ(map->m_ChapterDropDown->options()[0].text, "每日關卡");
    EXPECT_TRUE(map->m_ModeToggles[2]->isOn());
    EXPECT_FALSE(map->m_ModeToggles[0]->isOn());
}

TEST_F(MapUITest, AChapterWithoutRowsKeepsThePreviousList) {
    // A high bond keeps the cap out of the way, and open chapter 5 puts chapter 4 into the
    // dropdown, so only the lack of rows is left to matter.
    SetBond(500);
    Stage().m_MainStageOpen.SetData(5, 1);
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    map->GoToChapter(0);
    ASSERT_EQ(map->m_CurrentChapter, 0);
    const std::string name = map->m_ChapterName->text();
    const size_t open = map->m_OpenStages.size();
    // Guards the comparison below: two empty lists would be equal as well.
    ASSERT_GT(open, 0u);
    map->m_ChapterDropDown->SetValue(4);  // the sample world has no chapter 4 rows
    // The chapter number and the dropdown do move to 4; the name, the open stages and the cells
    // stay those of the prologue.
    EXPECT_EQ(map->m_CurrentChapter, 4);
    EXPECT_EQ(map->m_ChapterDropDown->value(), 4);
    EXPECT_EQ(map->m_ChapterName->text(), name);
    EXPECT_EQ(map->m_OpenStages.size(), open);
    EXPECT_TRUE(map->m_MapStageItems[0]->gameObject()->activeSelf());
}

TEST_F(MapUITest, SelectionScrollsToTheStage) {
    Stage().m_MainStageOpen.SetData(0, 3);
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    const float view = map->m_View->rect().height;
    // Rows of the prologue with stage numbers 1, 4 and 10 (copies: the arithmetic reads the stage number).
    struct Case {
        int32_t stage, openRows;
        bool next;
    };
    const Case cases[] = {{1, 3, false}, {4, 12, false}, {10, 12, false}, {10, 12, true}, {4, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage * 100 + c.openRows * 2 + c.next);
        ZyMainMapQueryRow row = *QueryDB::MainMap()->GetDataByID(1002);
        row.m_Stage = c.stage;
        // The same row fills the list, because only the list's length enters the expected height.
        map->m_OpenStages.assign(static_cast<size_t>(c.openRows), &row);
        map->m_StageNext->SetActive(c.next);
        map->SetSelect(&row);
        // A row is 115 high and the next-chapter button adds 95. Stage 10 gives an offset of 6.5 *
        // 115 = 747.5; twelve rows with the button make 1475 of content, so the bar stands at 1 -
        // 747.5 / (1495 - view), held within 0 and 1. Stage 1 gives a negative offset, which
        // becomes 0 and leaves the bar at the top.
        const float offset = std::max(0.0f, (c.stage - 3.5f) * 115.0f);
        const float content = c.openRows * 115.0f + (c.next ? 95.0f : 0.0f);
        const float room = content - view + 20.0f;
        // When the content fits the view there is nothing to scroll: the bar stays at 1, and the
        // division by zero or by a negative room is avoided.
        const float expected = room > 0 ? std::clamp(1.0f - offset / room, 0.0f, 1.0f) : 1.0f;
        // The target value is ready as soon as SetSelect returns, while the scroll bar itself
        // takes it over some frames later.
        EXPECT_FLOAT_EQ(map->m_ScrollBarValue, expected);
        EXPECT_GE(map->m_ScrollBarValue, 0.0f);
        EXPECT_LE(map->m_ScrollBarValue, 1.0f);
        Frames(4);  // the delayed placement
        EXPECT_FLOAT_EQ(map->m_MapScrollBar->value(), expected);
        // The open list and the selection point at the local row, so both are emptied before it
        // goes out of scope.
        map->m_OpenStages.clear();
        map->SetSelect(nullptr);
    }
}

TEST_F(MapUITest, FoldTweensMoveTheScrollEdges) {
    // SetBond also selects a way, without which the panel checked below would be hidden.
    SetBond(10);
    Stage().m_MainStageOpen.SetData(0, 3);
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    auto* rect = dynamic_cast<engine::RectTransform*>(map->m_ScrollRect->transform());
    EXPECT_TRUE(map->m_Char->activeSelf());
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -260.0f);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 310.0f);
    map->SwitchShowWay();
    // Folding the way panel is a tween and needs frames to finish; it moves the top edge from -260
    // to -170, which gives the list 90 more.
    Frames(20);
    EXPECT_FALSE(map->m_IsWayShow);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -170.0f);
    map->SwitchStarAmount();
    // The lower edge is read without waiting a frame: folding the star panel moves it at once from
    // 310 to 200.
    EXPECT_FLOAT_EQ(rect->offsetMin().y, 200.0f);
    EXPECT_FALSE(map->m_StarAmount->activeSelf());
    map->SwitchShowWay();
    Frames(1);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -260.0f);
}

TEST_F(MapUITest, OpenStageOfAnUnshownIdLeavesTheNoticePending) {
    Stage().m_MainStageOpen.SetData(0, 3);
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    auto* handler = MessageCenter::Handler<OpenStageMessageHandler>(EMessageType::eMT_OpenStage);
    ASSERT_TRUE(handler);
    handler->m_StageID = 9999;
    // The waiting id is set to 0 only when the map can open the stage. 9999 is not on the map, so
    // its id stays, while 1002 is open in the prologue and clears it.
    map->OpenStage(9999);
    EXPECT_EQ(handler->m_StageID, 9999);
    handler->m_StageID = 1002;
    map->OpenStage(1002);
    EXPECT_EQ(handler->m_StageID, 0);
    // A notice still waiting when the map goes is dropped with it.
    handler->m_StageID = 9999;
    UIManager::main->DestroyUI(EUI::ui_map);
    ASSERT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_map); }));
    Frames(1);
    EXPECT_EQ(handler->m_StageID, 0);
}

TEST_F(MapUITest, LeavingTheTopDropsTheCardScreens) {
    Stage().m_MainStageOpen.SetData(0, 3);
    ASSERT_TRUE(OpenMap());
    UIManager::LoadUI<MainMenu>(EUI::ui_card, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card); }));
    UIManager::LoadUI<MainMenu>(EUI::ui_company, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_company); }));
    // The map has to be on top again first, because the card screen is dropped when another screen
    // then takes the top from the map.
    UIManager::MoveToTopUI(EUI::ui_map);
    Frames(2);
    RegisterAlbumTypes();  // the album's template names its screen type
    UIManager::LoadUI<MainMenu>(EUI::ui_achievement, true);
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_achievement); }));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_card));
    // Cleared so that nothing bound to these services during the test reaches the next one.
    NoticeServices::WindowAchievement_Open.Clear();
    HomeScreenService::AchievementBack.Clear();
}

TEST_F(MapUITest, TheFirstDrawAfterTheUnlockPlaysTheOpening) {
    int32_t id = 0;
    QueryDB::Param()->GetIntValue(EParamIndex::e10_OpSystemID, id);
    SystemLockState* s = DB::Char()->GetSystemLockData().Find(id);
    // The record exists because SetUp marked the opening as seen; only its executed flag is taken
    // back here.
    ASSERT_TRUE(s);
    s->m_isExecute = false;
    Stage().m_MainStageOpen.SetData(0, 3);
    Home();
    // Loaded by hand because OpenMap waits for the map to be on top, and here the opening takes
    // that place.
    UIManager::LoadUI<MapUI>(EUI::ui_map, false, [](MapUI* map) { UIManager::SetUI(map); });
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_op); }));
    // An opening started by the map carries the flag that leads on to stage 4 when it ends; the
    // one from the options menu does not.
    EXPECT_TRUE(UIManager::GetUI<OpUI>(EUI::ui_op)->m_AutoPlayChap04);
}

// The story state decides what the next-chapter button and a chapter past the open one do;
// the way window needs the bond of the next chapter (20 for chapter 2).
TEST_F(MapUITest, PastTheOpenChapterTheStoryStateOpensTheTestTheWayWindowOrABox) {
    int psycho = 0, way = 0;
    StageWindowService::OpenWindowPsychoTest.Fill([&] { ++psycho; });
    StageWindowService::OpenWindowSelectWay.Fill([&](std::shared_ptr<WayScore> score) {
        // For a choice of way the window gets no score. The same window receives one when it has a
        // finished way's result to show.
        EXPECT_EQ(score, nullptr);
        ++way;
    });
    struct Case {
        int32_t state, bond;
        bool viaGoTo;  // GoToChapter (2) instead of the button
        int psycho, way;
        const char* box;
    };
    // State 1 leads to the test, 2 to the way window, 4 to the box about later chapters, and 3 and
    // 0 to nothing. In state 2 the button asks for chapter 2's bond, so 10 falls short of 20 by
    // 10.
    const Case cases[] = {
        {1, 30, false, 1, 0, ""},
        {2, 30, false, 0, 1, ""},
        {2, 10, false, 0, 0, "羈絆值不足，還需要 10 點羈絆才能進入這一章。"},
        {2, 10, true, 0, 1, ""},  // the jump checks the bond of the chapter shown (1): none needed
        {4, 30, false, 0, 0, "後續章節尚未開放，敬請期待。"},
        {3, 30, false, 0, 0, ""},
        {0, 30, true, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state * 1000 + c.bond * 10 + c.viaGoTo);
        psycho = way = 0;
        SetBond(c.bond);
        // Only chapter 1 is open, so chapter 2 lies past the end by either route.
        Stage().m_MainStageOpen.SetData(1, 1);
        Stage().m_NowMainStageState = c.state;
        MapUI* map = OpenMap();
        ASSERT_TRUE(map);
        ASSERT_EQ(map->m_CurrentChapter, 1);
        if (c.viaGoTo) {
            map->GoToChapter(2);
        } else {
            // State 3 shows the button as well, although pressing it opens nothing.
            EXPECT_EQ(map->m_StageNext->activeSelf(), c.state >= 1 && c.state <= 4);
            map->NextChapter();
        }
        if (*c.box) {
            EXPECT_TRUE(Until([] { return Box() != nullptr; }));
        }
        Frames(2);
        // Whatever window opens, the map itself must not move on to the chapter that is still
        // closed.
        EXPECT_EQ(map->m_CurrentChapter, 1);
        EXPECT_EQ(psycho, c.psycho);
        EXPECT_EQ(way, c.way);
        WindowCheck* box = Box();
        EXPECT_EQ(box ? box->m_TxtContentMid->text() : std::string(), c.box);
        if (box) UIManager::OnDestroyWindowUI(box->gameObject());
        EXPECT_TRUE(Until([] { return Box() == nullptr; }));
        UIManager::main->DestroyUI(EUI::ui_map);
        Frames(2);
    }
    // Below the open chapter the button goes on to the next chapter when the bond allows it.
    SetBond(30);
    Stage().m_MainStageOpen.SetData(2, 1);
    // State 0 shows that below the last open chapter the button depends on progress and not on the
    // story state.
    Stage().m_NowMainStageState = 0;
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    map->GoToChapter(1);
    ASSERT_EQ(map->m_CurrentChapter, 1);
    EXPECT_TRUE(map->m_StageNext->activeSelf());
    map->NextChapter();
    EXPECT_EQ(map->m_CurrentChapter, 2);
    // Chapter 2 is now the last open one, and in state 0 nothing follows it, so the button goes.
    EXPECT_FALSE(map->m_StageNext->activeSelf());
    // These handlers refer to local counters and must not outlive them; MapTest's own TearDown
    // clears only the map window's handler.
    StageWindowService::OpenWindowPsychoTest.Clear();
    StageWindowService::OpenWindowSelectWay.Clear();
}

// The sample world's route A of the first lead ends at chapter 10; chapter 12 is lent two
// copies of its rows for the test.
TEST_F(MapUITest, AtChapterTwelveAfterTheWayEndTheResetButtonReplacesTheNextOneAndAsksFirst) {
    auto* table = const_cast<MainMapQueryTable*>(QueryDB::MainMap());
    // The cleanup removes chapter 12 altogether, which restores the table only if it had no such
    // entry before.
    ASSERT_FALSE(table->m_NormalWayASceneGroups.Find(12));
    std::vector<ZyMainMapQueryRow> lent;
    for (int32_t id : {1201, 1202}) {
        lent.push_back(*table->GetDataByID(id));
        lent.back().m_Chapter = 12;
    }
    // Pointers are taken in a second loop because push_back may move the rows while the vector
    // grows, which would leave earlier pointers dangling.
    for (const ZyMainMapQueryRow& r : lent) table->m_NormalWayASceneGroups[12][EStageClass::eSC_Char1].push_back(&r);
    // A destructor does the cleanup so that it also happens when a failed ASSERT leaves the test
    // early. The guard is declared after the rows and so runs first, while the table's pointers to
    // them are still valid.
    struct Return {
        MainMapQueryTable* t;
        ~Return() { t->m_NormalWayASceneGroups.Remove(12); }
    } back{table};
    SetBond(9999);
    // The reset button needs all three together: a finished way, chapter 12 and story state 3. The
    // steps after the request change the state and then the chapter to show that each one matters.
    Stage().m_WayEndType = static_cast<int32_t>(EStageWayEndType::eSWT_WayA);
    Stage().m_MainStageOpen.SetData(12, 6);
    Stage().m_NowMainStageState = 3;
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    ASSERT_EQ(map->m_CurrentChapter, 12);
    ASSERT_FALSE(map->m_OpenStages.empty());
    EXPECT_TRUE(map->m_StageReset->activeSelf());
    EXPECT_FALSE(map->m_StageNext->activeSelf());
    // As the last sibling, the reset button comes after the stage cells under the same parent.
    EXPECT_EQ(map->m_StageReset->transform()->GetSiblingIndex(),
              static_cast<int>(map->m_StageReset->transform()->parent()->childCount()) - 1);
    ClearSent();
    map->ClearActorWay();
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    EXPECT_EQ(Box()->m_TxtContentMid->text(), "重置路線");
    EXPECT_TRUE(Sent().empty()) << "nothing before the yes";
    // The last press is set far back, so the box's cool-down does not swallow the yes.
    Box()->m_BtnTime = -100;
    Box()->OnYesButton();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIClearActorWay(1)"});
    // Another state at chapter 12, or the way end at another chapter: no reset button.
    Stage().m_NowMainStageState = 2;
    map->SetData();
    EXPECT_FALSE(map->m_StageReset->activeSelf());
    EXPECT_TRUE(map->m_StageNext->activeSelf());
    Stage().m_NowMainStageState = 3;
    map->GoToChapter(1);
    EXPECT_FALSE(map->m_StageReset->activeSelf());
    EXPECT_TRUE(map->m_StageNext->activeSelf());
}

TEST_F(MapUITest, TheRouteValuesAreCappedAtTwoHundredAndThePanelNeedsAWay) {
    SetBond(7);
    // Both the slider and the text stop at 200, so 250 reads as a full slider and "200"; 120 gives
    // 120 / 200 = 0.6. Keys 1 and 2 fill the first and second slider.
    DB::Char()->WayValue()[CharDB::EEndWayType{1}] = 250;
    DB::Char()->WayValue()[CharDB::EEndWayType{2}] = 120;
    Stage().m_MainStageOpen.SetData(0, 3);
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->m_Char->activeSelf());
    EXPECT_FLOAT_EQ(map->m_WaySliders[0]->value(), 1.0f);
    EXPECT_EQ(map->m_WayValues[0]->text(), "200");
    EXPECT_FLOAT_EQ(map->m_WaySliders[1]->value(), 0.6f);
    EXPECT_EQ(map->m_WayValues[1]->text(), "120");
    EXPECT_EQ(map->m_KizuValue->text(), "7");
    map->ChangeMapMode(EMenuUIMapMode::eMM_Daily);
    EXPECT_FALSE(map->m_Char->activeSelf());
    map->ChangeMapMode(EMenuUIMapMode::eMM_Normal);
    EXPECT_TRUE(map->m_Char->activeSelf());
    // Without a way the panel hides even on the normal map, but only the redraw applies it.
    Stage().m_WayType = 0;
    map->SetData();
    EXPECT_FALSE(map->m_Char->activeSelf());
}

// The prologue (stages 0 to 5) all open, its last stage starred, the story waiting for the
// way choice: nothing is selected and the list waits at its end with the button's mark.
TEST_F(MapUITest, ACaughtUpChapterSelectsNothingAndMarksTheNextChapterButton) {
    Stage().m_MainStageOpen.SetData(0, 5);
    Stage().m_NowMainStageState = 2;
    Stage().AddCompleteStageData(1005, 999999, 0, true, true, 1, 0, nullptr);
    // The rest of the test depends on the last stage having a star, so a record without one stops
    // it here.
    ASSERT_GE(Stage().GetCompleteStageData(1005)->GetStar(), 1);
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    ASSERT_EQ(map->m_CurrentChapter, 0);
    ASSERT_EQ(map->m_OpenStages.size(), map->m_AllStages.size());
    EXPECT_EQ(map->m_NowSelect, nullptr);
    EXPECT_TRUE(map->m_StageNext->activeSelf());
    EXPECT_TRUE(map->m_StageNextSelect->activeSelf());
    Frames(4);
    // The bar runs from 1 at the top to 0 at the end, where the next-chapter button stands.
    EXPECT_FLOAT_EQ(map->m_MapScrollBar->value(), 0.0f);
    // A stage the player chose: the star on the last stage still clears the selection...
    const ZyMainMapQueryRow* chosen = QueryDB::MainMap()->GetDataByID(1003);
    map->SetSelfSelect(chosen);
    map->SetData();
    EXPECT_EQ(map->m_NowSelect, nullptr);
    EXPECT_TRUE(map->m_StageNextSelect->activeSelf());
    // ...and without it the chosen stage stays selected and the mark hides.
    Stage().RemoveCompleteStageData(1005);
    // Chosen anew because the redraw above cleared the selection.
    map->SetSelfSelect(chosen);
    map->SetData();
    EXPECT_EQ(map->m_NowSelect, chosen);
    EXPECT_EQ(Stage().m_NowSelecetMainMapStage, chosen);
    EXPECT_FALSE(map->m_StageNextSelect->activeSelf());
}

// A stage another screen asks for is selected and opened once its chapter is drawn;
// one that is not open or not on the player's way is dropped.
TEST_F(MapUITest, AStageAskedForByAnotherScreenOpensItsWindowWhenItsChapterIsDrawn) {
    std::vector<const ZyMainMapQueryRow*> opened;
    StageWindowService::OpenWindowMap.Fill([&](const ZyMainMapQueryRow* row) { opened.push_back(row); });
    // The bond is high enough for chapter 2, so the map opens there and the stage asked for lies
    // in another open chapter.
    SetBond(500);
    Stage().m_MainStageOpen.SetData(2, 2);
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    ASSERT_EQ(map->m_CurrentChapter, 2);
    const ZyMainMapQueryRow* first = QueryDB::MainMap()->GetDataByID(1102);  // chapter 1, the first lead's
    // This field is the request: the map looks at it on each redraw and clears it once the stage
    // is opened or turned down.
    Stage().m_NowSelecetCardStage = first;
    map->SetData();
    EXPECT_TRUE(opened.empty()) << "another chapter: kept for later";
    EXPECT_EQ(Stage().m_NowSelecetCardStage, first);
    map->GoToChapter(1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], first);
    EXPECT_EQ(Stage().m_NowSelecetCardStage, nullptr);
    EXPECT_EQ(Stage().m_NowSelecetMainMapStage, first);
    EXPECT_EQ(map->m_NowSelect, first);
    // Another lead's stage (1103) and a stage not open yet (1601, chapter 3) are dropped.
    for (int32_t id : {1103, 1601}) {
        SCOPED_TRACE(id);
        Stage().m_NowSelecetCardStage = QueryDB::MainMap()->GetDataByID(id);
        map->SetData();
        EXPECT_EQ(Stage().m_NowSelecetCardStage, nullptr);
        // The count stays at the one window opened before. Stage 1601 is also in a chapter not on
        // screen, but that chapter is closed, so its request is not kept as the one for chapter 1
        // was.
        EXPECT_EQ(opened.size(), 1u);
    }
}

// A return to the map redraws it, sets the shortcut dots and shows a pending way result.
TEST_F(MapUITest, TheBackRefreshSetsTheDotsAndShowsAPendingWayResult) {
    std::vector<std::shared_ptr<WayScore>> shown;
    StageWindowService::OpenWindowSelectWay.Fill([&](std::shared_ptr<WayScore> score) { shown.push_back(score); });
    // Only two of the hints are on, so the checks below would notice a dot wired to the wrong
    // hint.
    HomeRedPointService::IsMainMenuHint.Fill(
        [](EMainMenuHint h) { return h == EMainMenuHint::Phone || h == EMainMenuHint::Card; });
    Stage().m_MainStageOpen.SetData(0, 3);
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    struct Case {
        int32_t normalEnd, goodEnd;
        bool shows;
    } cases[] = {{0, 0, false}, {1, 0, true}, {0, 2, true}};
    // A normal or a good end that is not 0 is enough to open the window; the first case has only
    // the extra end, 5, and opens nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normalEnd * 10 + c.goodEnd);
        shown.clear();
        auto score = std::make_shared<WayScore>();
        score->m_StoryNormalEnd = c.normalEnd;
        score->m_StoryGoodEnd = c.goodEnd;
        score->m_ExtraGoodEnd = 5;  // the extra ends do not count
        Stage().m_HintWayData = score;
        map->Refresh(ERefresh::eER_BackRefresh, nullptr);
        EXPECT_EQ(shown.size(), c.shows ? 1u : 0u);
        if (!shown.empty()) {
            // The window must get the very object that was waiting, not an equal copy.
            EXPECT_EQ(shown[0], score);
        }
        EXPECT_TRUE(map->m_PhoneHint->activeSelf());
        EXPECT_TRUE(map->m_CardHint->activeSelf());
        EXPECT_FALSE(map->m_OutDoorHint->activeSelf());
        EXPECT_FALSE(map->m_CharacterHint->activeSelf());
        EXPECT_FALSE(map->m_PuzzleHint->activeSelf());
    }
    // No result waiting: nothing opens.
    shown.clear();
    Stage().m_HintWayData.reset();
    map->Refresh(ERefresh::eER_BackRefresh, nullptr);
    EXPECT_TRUE(shown.empty());
    StageWindowService::OpenWindowSelectWay.Clear();
}

// The shortcuts pass the screen's cool-down: a second press at once does nothing.
TEST_F(MapUITest, ShortcutsReportTheirUseOncePerCoolDown) {
    Stage().m_MainStageOpen.SetData(0, 3);
    MapUI* map = OpenMap();
    ASSERT_TRUE(map);
    // Set far back so that the first press passes the cool-down. The second follows without a
    // frame in between and falls inside it.
    map->m_BtnTime = -100;
    ClearSent();
    Click(map->gameObject()->FindChild("screen/chapter/btn_card"));
    Click(map->gameObject()->FindChild("screen/chapter/btn_card"));
    Frames(2);
    std::vector<std::string> sent = Sent();
    // Only this entry is counted, as opening the card screen may send requests of its own.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "UILogSystemUse(4)"), 1);
    EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_card); }));
}

}  // namespace
}  // namespace maptest
