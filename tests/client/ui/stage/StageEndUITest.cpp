// The stage result screen over the packed sample world: stars, gains and pages by
// the total, the experience count-up traced frame by frame, the drop strip, the
// partner friend question, the normal-stage tutorial and where each button leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/common/Util.h"
#include "client/store/core/GlobalPlayerSetting.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/BuffDB.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/FriendDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/ItemQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/cards/CardUI.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/framework/WindowCheckWithToggle.h"
#include "client/ui/stage/MainStageEndUI.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/stage/WindowEndStageItem.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/client/ui/stage/MapTest.h"

namespace maptest {
namespace {

// Drives the result screen through shared state. The fixture keeps its own copy of a stage row and
// points the Stage() state at it, with a three-card team and a partner beside it. Result() then
// writes the total, loads the screen and hands it back, and the tests press its handlers directly
// and read its members. Whatever the screen reads while opening, such as thresholds, event, card
// ids and drops, has to be set before Result() is called. Tests that open it once per case end it
// and wait until it is gone before the next round.
class StageEndUITest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // Defines the global Lua function UIInviteFriend as a recorder: a call is appended to Sent
        // as its name with the arguments joined by commas, for example UIInviteFriend(777), so the
        // friend request can be checked as one string.
        ASSERT_EQ(luaL_dostring(m_L, R"lua(
            for _, n in ipairs({"UIInviteFriend"}) do
                _G[n] = function(...)
                    local parts = {}
                    for i, v in ipairs({...}) do parts[i] = tostring(v) end
                    Sent[#Sent + 1] = n .. "(" .. table.concat(parts, ",") .. ")"
                end
            end)lua"), 0);
        for (int32_t id = 1001; id <= 1003; ++id) DB::Card()->Cards().Set(id, std::make_shared<CardData>(id, 10, 2, false));
        // The row is copied by value, so a test can change its thresholds, event or class without
        // altering the query table that other tests read.
        m_Row = *QueryDB::MainMap()->GetDataByID(1002);  // class 1, 60 experience, 5 kizuna, stars at 1000/2000/3000
        // The tutorial test switches this to eSET_None to get the novice hints; the other tests
        // keep Combo so their taps meet no hint window.
        m_Row.m_Event = EStageEventType::eSET_Combo;
        // Stage() holds a bare pointer into this fixture. It is valid only while the fixture
        // lives, so TearDown has to clear it.
        Stage().m_NowSelecetMainMapStage = &m_Row;
        Stage().m_StageData.Clear();
        Stage().m_StageData.m_CardIDs = {1001, 1002, 1003};
        m_Partner = std::make_shared<FriendData>();
        m_Partner->ID = 777;
        m_Partner->Name = "阿光";
        Stage().m_StageData.m_FriendData = m_Partner;
        // The setting belongs to a global instance and some tests turn it on, so it is put back
        // here. Left on, it would suppress the partner question in the tests that expect one.
        GlobalPlayerSetting::instance()->SetAddFriendCheckToday(false);
        Home();
    }
    void TearDown() override {
        // Cleared before the base teardown, so that nothing run there can reach m_Row through the
        // stage state.
        Stage().m_NowSelecetMainMapStage = nullptr;
        MapTest::TearDown();
    }
    // The total goes in before the load because the screen works out its stars from it on opening.
    // An ASSERT cannot be used in a function that returns a value, so a failed load is only
    // recorded here and null may come back; callers check the pointer with ASSERT_TRUE before
    // using it.
    MainStageEndUI* Result(int32_t total) {
        Stage().m_StageScoreData.m_TotalScore = total;
        UIManager::LoadUI<MainStageEndUI>(EUI::ui_mainstage_end, true);
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_mainstage_end); }));
        auto* s = UIManager::GetUI<MainStageEndUI>(EUI::ui_mainstage_end);
        if (s) s->m_BtnTime = -100;
        return s;
    }
    // Replaces the pending drop list with n entries of consecutive ids and rising amounts:
    // Drops(5) gives items 301 to 305 with amounts 1 to 5, and Drops(0) leaves the list empty.
    // Clearing first keeps the drops of an earlier case out of the count.
    void Drops(int n) {
        DB::Item()->ClearMultiDropItem();
        for (int i = 0; i < n; ++i) {
            auto e = std::make_shared<ZyItemData>(0, 301 + i);
            e->Amount = i + 1;
            DB::Item()->AddItemToMultiDropItemListHead(std::move(e));
        }
    }
    // Looks at the object's own active flag, not at its parents', and counts a null reference as
    // hidden.
    static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
    // A missing text yields a visible marker instead of a crash, so the failed comparison says
    // what was wrong.
    static std::string TextOf(const engine::Ref<engine::UIText>& t) { return t ? t->text() : "(none)"; }
    // Null when the window is not open, which the tests use as the sign that no question is on
    // screen.
    static WindowCheckWithToggle* ToggleBox() {
        return dynamic_cast<WindowCheckWithToggle*>(UIManager::GetWindowUI(EUI::window_check_with_toggle));
    }
    // Taps the screen until the get page has come and its tween ended.
    void TapToGetPage(MainStageEndUI* s) {
        // Taps on frames 0, 20, 40 and so on, at most 20 taps in 400 frames. Both conditions are
        // needed: the tween has to stand at its end and also be switched off. The cap keeps a
        // screen that does not get there from hanging the run, and the caller's next expectation
        // then reports it.
        for (int f = 0; f < 400 && s->m_GetTween && (s->m_GetTween->normalizedTime() < 1 || s->m_GetTween->enabled()); ++f) {
            if (f % 20 == 0) s->OnClick();
            Frames(1);
        }
    }
    // The screen reads this object through the pointer in Stage(), so edits made before Result()
    // take effect.
    ZyMainMapQueryRow m_Row;
    std::shared_ptr<FriendData> m_Partner;
};

// The thresholds are inclusive: 3000 earns three stars, 2999 two, 1000 one and 999 none. Only the
// full three stars open on the magazine page and hide the shortcut buttons; every lower grade
// starts on the score page with them shown. Without a star both gains are 0.
TEST_F(StageEndUITest, StarsPagesShortcutsAndGainsFollowTheTotal) {
    struct Case {
        int32_t total;
        int32_t stars;
        bool fail, shortcuts, magazineFirst;
        std::string gain, kizuna;
        std::vector<std::string> lines;  // the appraisal drawn from these
    };
    // Stage 1002 has appraisals of its own for grades 2 (one) and 3 (two): other grades
    // find none and keep the template's empty line.
    const std::vector<Case> cases = {
        {3000, 3, false, false, true, "經驗值+60", "羈絆 +5", {"這次的舞台，我會一直記得。", "剛剛那個轉身超帥的！"}},
        {2999, 2, false, true, false, "經驗值+60", "羈絆 +5", {"下次一起站上更大的舞台。"}},
        {1000, 1, false, true, false, "經驗值+60", "羈絆 +5", {""}},
        {999, 0, true, true, false, "經驗值+0", "羈絆 +0", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        Drops(0);
        MainStageEndUI* s = Result(c.total);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->m_Stars, c.stars);
        EXPECT_EQ(TextOf(s->m_ScoreText), "總分 " + std::to_string(c.total));
        // Mark i lights when the grade is above i, so two stars light marks 0 and 1 and leave 2
        // dark.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(s->m_StarMarks[static_cast<size_t>(i)]), c.stars > i) << i;
        EXPECT_EQ(Shown(s->m_Fail), c.fail);
        EXPECT_EQ(Shown(s->m_LoseBtns), c.shortcuts);
        EXPECT_EQ(Shown(s->m_LoseObj), c.shortcuts);
        // Exactly one of the two page tweens runs at the start, which is how the first page is
        // recognised.
        EXPECT_EQ(s->m_MagTween->enabled(), c.magazineFirst);
        EXPECT_EQ(s->m_ScoreTween->enabled(), !c.magazineFirst);
        EXPECT_EQ(TextOf(s->m_PlayerExp), c.gain);
        EXPECT_EQ(TextOf(s->m_Kizuna), c.kizuna);
        // The line is picked from the grade's candidates, so the test accepts any of them rather
        // than one fixed text.
        EXPECT_NE(std::find(c.lines.begin(), c.lines.end(), TextOf(s->m_CharLine)), c.lines.end()) << TextOf(s->m_CharLine);
        s->End();
        // The wait matters for the next round: while the old screen is still on top, Result()
        // would be satisfied at once and return the old instance with the previous total's values.
        ASSERT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_mainstage_end); }));
    }
}

// By comparison alone 0 >= 0 would pass all three thresholds and give three stars. A total of 0
// must still count as a failure, while a total of 1 against the same thresholds earns all three.
TEST_F(StageEndUITest, AZeroScoreEarnsNoStarEvenAgainstThresholdsOfZero) {
    m_Row.m_ScoreStar1 = m_Row.m_ScoreStar2 = m_Row.m_ScoreStar3 = 0;
    Drops(0);
    MainStageEndUI* s = Result(0);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->m_Stars, 0);
    EXPECT_EQ(TextOf(s->m_ScoreText), "總分 0");
    for (const auto& mark : s->m_StarMarks) EXPECT_FALSE(Shown(mark));
    EXPECT_TRUE(Shown(s->m_Fail));
    EXPECT_EQ(TextOf(s->m_PlayerExp), "經驗值+0");
    s->End();
    ASSERT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_mainstage_end); }));
    // Any score at all clears thresholds of 0.
    s = Result(1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->m_Stars, 3);
}

// PlayerGainOf is static and takes the row and the stars, so the rule is checked without opening a
// screen. No stars gives 0 whatever the class, and a class outside 1 to 3 gives 0 even with three
// stars.
TEST_F(StageEndUITest, ThePlayersGainTakesTheClassesRewardBuffAndOnlyClassesOneToThree) {
    ZyMainMapQueryRow row = m_Row;
    // An odd amount makes the rounding visible: 61 at 150 % is 91.5, so 91 shows that the fraction
    // is dropped.
    row.m_GetExp = 61;
    struct Case {
        int32_t cls, stars, gain;
    };
    // No reward buff in this world: 100 %; 61 × 100 / 100.
    for (const Case& c : std::vector<Case>{{1, 3, 61}, {2, 1, 61}, {3, 2, 61}, {1, 0, 0}, {4, 3, 0}, {9, 3, 0}, {0, 3, 0}}) {
        row.m_Class = EStageClassType(c.cls);
        EXPECT_EQ(MainStageEndUI::PlayerGainOf(row, c.stars), c.gain) << c.cls << " " << c.stars;
    }
    // A buff of 150 % on main-stage experience for the row's lead and chapter: 61 × 150 / 100 = 91 (truncated).
    row.m_Class = EStageClassType(1);
    RewardBuffData buff;
    buff.SetValue(EBuffProject::eBP_MainStageExp, 150);
    // The buff is written straight into the lookup under a hash of project, actor type and
    // chapter. The key has to be built from the same row values that PlayerGainOf is given, or the
    // lookup would miss and the gain would stay at 61.
    DB::Buff()->m_RewardBuffLookUpDict[BuffDB::GetRewardBuffHashID(EBuffProject::eBP_MainStageExp, row.GetActorType(), row.m_Chapter)] = buff;
    EXPECT_EQ(MainStageEndUI::PlayerGainOf(row, 3), 91);
    row.m_Class = EStageClassType(2);
    EXPECT_EQ(MainStageEndUI::PlayerGainOf(row, 3), 61);  // the hard stage asks another project
}

// The ladder gives the total experience at which a level begins, so level 3 starts at 200. Each
// trace entry is the level and the bar's fill within that level, in the order the callback
// received them.
TEST_F(StageEndUITest, TheExperienceCountUpPassesOneLevelAFrameAndAlwaysMoves) {
    // Levels 1 to 10, each 100 wide.
    const ExpLadder ladder{[](int32_t level) { return (level - 1) * 100; }, 10};
    using Trace = std::vector<std::pair<int32_t, float>>;
    struct Case {
        const char* name;
        int32_t level, exp, gain;
        float dt;
        int frames;
        Trace want;
    };
    // The fill can pass 1 while the level catches up. From 50 with a gain of 300 the total is 350
    // after one step: at level 2 that is (350 - 100) / 100 = 2.5, at level 3 it is 1.5 and at
    // level 4 it settles at 0.5.
    const std::vector<Case> cases = {
        // 300 in one frame's step: level 1 → 4 over three frames, then the final values again.
        // (The start runs to its first wait: the first step is in the starting frame.)
        {"big step", 1, 50, 300, 1.0f, 3, {{1, 0.5f}, {2, 2.5f}, {3, 1.5f}, {4, 0.5f}, {4, 0.5f}}},
        // 5 × 1/30 has no whole part: one point a frame instead of none for ever.
        {"small gain", 1, 10, 5, 1.0f / 30, 5, {{1, 0.1f}, {1, 0.11f}, {1, 0.12f}, {1, 0.13f}, {1, 0.14f}, {1, 0.15f}, {1, 0.15f}}},
        // The top level is reached: the bar is full and the count-up ends.
        {"to the top", 9, 820, 500, 1.0f, 3, {{9, 0.2f}, {10, 1.0f}}},
        // At the top already: nothing is shown.
        {"at the top", 10, 900, 50, 1.0f, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace got;
        Frames(1, c.dt);  // the start's own step takes the last frame's time
        // The callback holds a reference to the local trace, so the routine has to be stopped
        // before the trace goes out of scope at the end of the round.
        engine::RoutineHandle h = m_Host->StartRoutine(
            PlayAddExpAnimation(ladder, c.level, c.exp, c.gain, [&got](int32_t l, float b) { got.emplace_back(l, b); }));
        // Starting already delivers the opening value and the first step, and each frame after it
        // adds one entry. The big step thus has 2 + 3 = 5 entries and the small gain 2 + 5 = 7. At
        // the top the count-up has ended, so further frames add nothing.
        for (int f = 0; f < c.frames; ++f) Frames(1, c.dt);
        m_Host->StopRoutine(h);
        // The sizes must match before the loop, which indexes the expected trace by the length of
        // the recorded one.
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, c.want[i].first) << i;
            EXPECT_NEAR(got[i].second, c.want[i].second, 1e-5) << i;
        }
    }
}

// The limit is checked from both sides: four drops leave the strip fixed with no hints, and a
// fifth makes it scroll and shows the right hint. The left hint stays hidden in both cases, as the
// strip has not been moved yet.
TEST_F(StageEndUITest, TheDropStripScrollsOnlyPastFourAndTheDropsAreTakenOnce) {
    for (int n : {4, 5}) {
        SCOPED_TRACE(n);
        Drops(n);
        MainStageEndUI* s = Result(2000);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->m_DropCells.size(), static_cast<size_t>(n));
        // The template itself stays inactive and is not among the counted cells, so the cell count
        // equals the number of drops.
        EXPECT_FALSE(s->m_DropTemplate->activeSelf());
        EXPECT_EQ(s->m_DropScroll->horizontal(), n > 4);
        EXPECT_FALSE(Shown(s->m_HintLeft));
        EXPECT_EQ(Shown(s->m_HintRight), n > 4);
        // Opening the screen empties the pending list, so a later result cannot show the same
        // drops again. This is also why the list is refilled for each case.
        EXPECT_TRUE(DB::Item()->GetComposeMultiDropItem().empty());
        s->End();
        ASSERT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_mainstage_end); }));
    }
}

// The reward cells: a piece of the SR card 1002 (item 202), an expert (1511, quality 3) and
// a plain item (301).
TEST_F(StageEndUITest, RewardCellsMarkCardPiecesAndMaskCardsAndExpertsWithTheirRarity) {
    // The list is filled by hand because Drops() only makes consecutive ids, while this test needs
    // one item of each kind.
    DB::Item()->ClearMultiDropItem();
    for (int32_t id : {202, 1511, 301}) {
        auto e = std::make_shared<ZyItemData>(0, id);
        e->Amount = 2;
        DB::Item()->AddItemToMultiDropItemListHead(std::move(e));
    }
    MainStageEndUI* s = Result(2000);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->m_DropCells.size(), 3u);
    struct Case {
        int32_t id;
        bool clip, mask, badge;
        std::string frame;
    } cases[] = {
        {202, true, true, true, Util::GetRarityFrameImg(EZyRareType{4})},
        {1511, false, true, false, Util::GetRarityFrameImg(EItemQuality{3})},
        {301, false, false, false, Util::GetRarityFrameImg(QueryDB::Item()->GetDataByID(301)->m_Quality)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const ZyItemQueryRow* row = QueryDB::Item()->GetDataByID(c.id);
        ASSERT_TRUE(row);
        // Cells are found by the item's name, so the test does not depend on the order in which
        // the drops are laid out.
        auto at = std::find_if(s->m_DropCells.begin(), s->m_DropCells.end(),
                               [&](const auto& go) { return WindowEndStageItem(go.get()).m_TxtName->text() == row->m_Name; });
        ASSERT_NE(at, s->m_DropCells.end());
        // Builds a view over the existing cell object to reach its parts by member.
        WindowEndStageItem cell(at->get());
        EXPECT_EQ(cell.m_TxtNum->text(), engine::Format(Util::GetTextIndex(ETextIndex::eTI_102_XAmount), 2));
        EXPECT_EQ(cell.m_Clip->activeSelf(), c.clip);
        EXPECT_EQ(cell.m_Mask->enabled(), c.mask);
        EXPECT_EQ(cell.m_RarityImage->gameObject()->activeSelf(), c.badge);
        if (c.badge) {
            EXPECT_EQ(cell.m_RarityImage->sprite(), cell.m_RarityImages[3]->sprite());  // SR
        }
        EXPECT_TRUE(cell.m_FrameRarityImage->gameObject()->activeSelf());
        // The frame picture may arrive some frames after the cell, so the sprite is awaited before
        // its name is read.
        ASSERT_TRUE(Until([&] { return cell.m_FrameRarityImage->sprite() != nullptr; }));
        EXPECT_EQ(cell.m_FrameRarityImage->sprite()->name(), c.frame);
    }
}

// The screen keeps three card cells whatever the team's size; with two ids the third cell exists
// but its item is inactive.
TEST_F(StageEndUITest, CardCellsShowTheTeamAndAFullCardShowsTheMaximumText) {
    // Find gives a pointer to the stored shared pointer, hence the double dereference. The entry
    // exists because SetUp added card 1002.
    CardData& full = **DB::Card()->Cards().Find(1002);
    // The old level is what is raised here, so the card counts as full already before this stage's
    // gain: text and bar show the maximum instead of an amount.
    full.OldLv = full.MaxLv;
    Stage().m_StageData.m_CardIDs = {1001, 1002};
    MainStageEndUI* s = Result(2000);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->m_Cards.size(), 3u);
    EXPECT_TRUE(s->m_Cards[0]->m_Item->activeSelf());
    EXPECT_EQ(TextOf(s->m_Cards[0]->m_GetExp), "經驗值+100");
    EXPECT_EQ(TextOf(s->m_Cards[1]->m_GetExp), "經驗值已達上限");
    EXPECT_FLOAT_EQ(s->m_Cards[1]->m_ExpSlider->value(), 1.0f);
    EXPECT_FALSE(s->m_Cards[2]->m_Item->activeSelf());  // two ids: the third cell hides
    // Stars: two shown on the first card, cloned from the template.
    size_t shown = 0;
    // Counts active stars only, since the list may also hold inactive ones.
    for (auto& st : s->m_Cards[0]->m_Stars) shown += Shown(st) ? 1 : 0;
    EXPECT_EQ(shown, 2u);
}

// The first tap is used up by the question and must not turn the page. After the answer the same
// kind of tap goes on through the pages, and arriving at the get page starts the count-ups of all
// the cards.
TEST_F(StageEndUITest, TheFirstTapAsksThePartnerOnceThenTheTapsTurnThePagesAndStartTheGains) {
    CharData* player = DB::Char()->GetCharData();
    // The old level and experience are recorded before 30 points are added, which gives the
    // count-up a start and an end that differ.
    player->SetOldLV(player->LV());
    player->SetOldEXP(player->EXP());
    player->SetEXP(player->EXP() + 30);
    MainStageEndUI* s = Result(3000);
    ASSERT_TRUE(s);
    Frames(30);  // the magazine is in
    ClearSent();
    s->OnClick();
    ASSERT_TRUE(Until([] { return ToggleBox() != nullptr; }));
    EXPECT_EQ(ToggleBox()->m_TxtContentMid->text(), "要向阿光送出好友申請嗎？");
    EXPECT_FALSE(ToggleBox()->m_Toggle->isOn());
    EXPECT_FALSE(s->m_ScoreTween->enabled());  // the asking tap did nothing else
    Frames(15);
    ToggleBox()->OnAdmit();
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIInviteFriend(777)"});
    ASSERT_TRUE(Until([] { return ToggleBox() == nullptr; }));
    // Next taps: the score page, then (once the line is in) the get page and the count-ups.
    s->OnClick();
    EXPECT_TRUE(s->m_ScoreTween->enabled());
    TapToGetPage(s);
    EXPECT_EQ(s->m_GetTween->normalizedTime(), 1.0f);
    EXPECT_EQ(ToggleBox(), nullptr);  // asked once on this screen
    for (auto& c : s->m_Cards) EXPECT_TRUE(c->IsPlaying());
    Frames(60);
    // The level is read after the frames have run, and the label must have ended on the player's
    // actual level rather than on a step in between.
    const int32_t lv = player->LV();
    EXPECT_EQ(TextOf(s->m_PlayerLv), "Lv." + std::to_string(lv));
}

// Two ways of not asking are told apart. For a friend or an applicant the tap still performs the
// check, sets m_FriendChcek and is used up without a window. With today's decline set, the check
// is skipped, the flag stays false and the same tap turns the page.
TEST_F(StageEndUITest, NoQuestionForAFriendAnApplicationOrATodayDeclineButOnlyTheDeclineSparesTheTap) {
    struct Case {
        const char* name;
        EFriendTabType tab;
        bool declined;
        bool firstTapTurns;
    };
    for (const Case& c : std::vector<Case>{{"friend", EFriendTabType::eFTT_Friend, false, false},
                                           {"applied", EFriendTabType::eFTT_Apply, false, false},
                                           {"declined", EFriendTabType::eFTT_Recommend, true, true}}) {
        SCOPED_TRACE(c.name);
        // The declined case puts the partner in the recommend list, which is neither friend nor
        // applicant, so only the daily setting can hold the question back.
        DB::Friend()->AddFriendData(c.tab, m_Partner);
        GlobalPlayerSetting::instance()->SetAddFriendCheckToday(c.declined);
        MainStageEndUI* s = Result(3000);
        ASSERT_TRUE(s);
        Frames(30);
        s->OnClick();
        Frames(5);
        EXPECT_EQ(ToggleBox(), nullptr);
        EXPECT_EQ(s->m_FriendChcek, !c.declined);
        // The page counts as turned if its tween is running or has already moved, because five
        // frames have passed since the tap.
        EXPECT_EQ(s->m_ScoreTween->enabled() || s->m_ScoreTween->normalizedTime() > 0, c.firstTapTurns);
        // The partner object is shared by all the cases, so its entry is removed again; otherwise
        // an earlier tab would still hold it in the next round.
        DB::Friend()->RemoveFriendData(c.tab, m_Partner->ID);
        s->End();
        ASSERT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_mainstage_end); }));
    }
}

// The state goes from 1 to 4. Hint 1 comes by itself, hint 2 with the get page, and hints 3 and 4
// each follow when the one before is closed. Closing the last one ends the screen.
TEST_F(StageEndUITest, TheNormalStageTutorialRunsItsFourHintsAndTheEndButtonEndsIt) {
    m_Row.m_Event = EStageEventType::eSET_None;
    const auto* rows = QueryDB::SystemUnlcok()->GetSystemUnlocksByType(ESystemLockType::eSUT_NormalGame);
    ASSERT_TRUE(rows && !rows->empty());
    const SystemUnlockQueryRow* first = rows->front();
    // The hint window has to be open before the result loads, because the screen picks up the
    // existing window and the test checks that it is the same one.
    auto* hint = FrameworkTest::Open<ZyUI::WindowNoviceTeaching>(EUI::window_novice_teaching, [first](ZyUI::WindowNoviceTeaching* w) { w->State(first); });
    ASSERT_TRUE(hint);
    // Keeps the partner question away, which would otherwise use up the first tap.
    GlobalPlayerSetting::instance()->SetAddFriendCheckToday(true);
    ClearSent();
    MainStageEndUI* s = Result(2000);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->m_ExecuteNovice);
    EXPECT_EQ(s->m_WindowNoviceTeaching.get(), hint);
    EXPECT_EQ(Sent(), std::vector<std::string>{"UIExecuteNoviceTeach(" + std::to_string(first->ID()) + ")"});
    ASSERT_TRUE(Until([s] { return s->m_NoviceState == 1; }, 200));  // at the end of the character's tween
    EXPECT_EQ(hint->m_TextHintText ? hint->m_PlaceHolderText->text() : "", "演出結束！這裡是這次的評價。");
    // Each hint takes two calls: the first completes the text being typed, the second closes the
    // hint.
    hint->CloseHint();
    hint->CloseHint();
    TapToGetPage(s);
    EXPECT_EQ(s->m_NoviceState, 2);
    EXPECT_EQ(hint->m_PlaceHolderText->text(), "完成關卡可以提升你的經驗值。");
    hint->CloseHint();
    hint->CloseHint();
    EXPECT_EQ(s->m_NoviceState, 3);
    hint->CloseHint();
    hint->CloseHint();
    EXPECT_EQ(s->m_NoviceState, 4);
    EXPECT_EQ(hint->m_PlaceHolderText->text(), "點擊<color=#DC3E69FF>返回</color>回到地圖吧！");
    // The end button now only closes the hint; the close ends the screen.
    hint->CloseHint();  // the typing
    s->m_BtnEnd->onClick.Invoke();
    ASSERT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_mainstage_end); }));
    EXPECT_TRUE(Until([] { return !UIManager::IsExistWindowUI(EUI::window_novice_teaching); }));
}

// Each handler is called through a member pointer with both stage screens open, and both must be
// gone afterwards, whether or not the target screen could load.
TEST_F(StageEndUITest, EachButtonDeletesTheStageScreensAndOpensItsWay) {
    struct Case {
        const char* name;
        void (MainStageEndUI::*press)();
        EUI asked;
    };
    // The company screen is not built yet and this world's item mall has no template:
    // their loads fail with a log line and the stage screens are gone all the same.
    const std::vector<Case> cases = {{"end", &MainStageEndUI::End, EUI::ui_menu},
                                     {"strengthen", &MainStageEndUI::Strengh, EUI::ui_card},
                                     {"wish", &MainStageEndUI::Gacha, EUI::ui_wish},
                                     {"company", &MainStageEndUI::Company, EUI::ui_part},
                                     {"diamond", &MainStageEndUI::Diamond, EUI::ui_itemmall}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Placed under the result screen so the case can show that both are removed, not just the
        // top one.
        Push(EUI::ui_mainstage);
        MainStageEndUI* s = Result(2000);
        ASSERT_TRUE(s);
        ClearSent();
        // Cleared just before the press, so that the names found below come from this button
        // alone.
        m_Log->Clear();
        (s->*c.press)();
        Frames(30);
        EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_mainstage_end));
        EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_mainstage));
        if (c.asked == EUI::ui_menu) {
            EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_menu));  // the screen under the stage screens
        } else {
            EXPECT_NE(Opened().find(UIName::GetUIName(c.asked)), std::string::npos) << Opened();
        }
        if (c.asked == EUI::ui_card) {
            auto* card = UIManager::GetUI<CardUI>(EUI::ui_card);
            ASSERT_TRUE(card);
            // The strengthen button must open the card screen on page 1 with its novice flag set,
            // not merely open it.
            EXPECT_EQ(card->m_Page, 1);
            EXPECT_TRUE(card->m_IsShowNovice);
        }
        if (c.asked == EUI::ui_itemmall) {
            EXPECT_EQ(Sent(), std::vector<std::string>{"UICheckItemmallSoldOutRefresh()"});
        }
        // Returns to the menu, so the next case does not start on top of the screen this one
        // opened.
        BackHome();
    }
}

TEST_F(StageEndUITest, AgainOpensTheStageWindowOfTheSameStage) {
    const ZyMainMapQueryRow* asked = nullptr;
    // Replaces the window opener with a recorder, so the test sees which row is asked for without
    // opening the stage window.
    StageWindowService::OpenWindowMap.Fill([&asked](const ZyMainMapQueryRow* row) { asked = row; });
    MainStageEndUI* s = Result(2000);
    ASSERT_TRUE(s);
    s->Again();
    // Compares addresses: the very row the stage state points to must be passed on, not a lookup
    // or a copy with equal values.
    EXPECT_EQ(asked, &m_Row);
    ASSERT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_mainstage_end); }));
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_menu));
}


// One screen serves all the cases, since a press that meets a pending notice must leave both stage
// screens in place and send nothing.
TEST_F(StageEndUITest, APendingCrossDayNoticeIsShownInsteadOfWhatEveryButtonAndTheBackKeyDo) {
    struct Case {
        const char* name;
        void (MainStageEndUI::*press)();
    };
    const std::vector<Case> cases = {{"back key", &MainStageEndUI::OnBackKey}, {"end", &MainStageEndUI::End},
                                     {"again", &MainStageEndUI::Again},        {"wish", &MainStageEndUI::Gacha},
                                     {"diamond", &MainStageEndUI::Diamond}};
    Push(EUI::ui_mainstage);
    MainStageEndUI* s = Result(2000);
    ASSERT_TRUE(s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Added anew for every case, because showing the notice uses up the message and the next
        // press would then do its normal work.
        MessageCenter::AddMessage(EMessageType::eMT_CrossDay, nullptr);
        ClearSent();
        (s->*c.press)();
        ASSERT_TRUE(Until([] { return UIManager::IsExistWindowUI(EUI::window_check); }));
        Frames(5);
        EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_mainstage_end));
        EXPECT_TRUE(UIManager::IsExistUI(EUI::ui_mainstage));
        EXPECT_TRUE(Sent().empty());
        // Closes the notice without answering it, so the next case's wait cannot be met by the old
        // window.
        UIManager::OnAllDestroyWindow();
        Frames(1);
    }
    // With the notice seen the back key leaves as the end button does.
    s->OnBackKey();
    Frames(5);
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_mainstage_end));
    EXPECT_FALSE(UIManager::IsExistUI(EUI::ui_mainstage));
    EXPECT_TRUE(UIManager::IsTopUI(EUI::ui_menu));
}


TEST_F(StageEndUITest, TheResultOverThePerformanceHidesItsBackgroundEffect) {
    m_Row.m_Class = EStageClassType(0);  // the show sends nothing
    UIManager::LoadUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance, true);
    // The effect is set some time after the screen appears, so both the screen and its effect are
    // awaited before the effect is searched.
    ASSERT_TRUE(Until([] {
        auto* p = UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance);
        return p && p->m_Effect;
    }));
    auto* p = UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance);
    // The node is found before the result opens and checked as active, so the later inactive state
    // is proved to come from opening the result.
    engine::GameObject* bg = UIElement::Find(p->m_Effect.get(), "e1018");
    ASSERT_TRUE(bg);
    EXPECT_TRUE(bg->activeSelf());
    ASSERT_TRUE(Result(2000));
    EXPECT_FALSE(bg->activeSelf());
}

}  // namespace
}  // namespace maptest
