// The staged performance over the packed sample world: its phases driven by taps
// on the test clock, skips in each phase, the end request by stage class, and
// what its pause freezes and gives back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/common/Util.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/social/FriendData.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "client/ui/framework/UIElement.h"
#include "client/ui/stage/MainStagePerformanceUI.h"
#include "client/ui/widgets/windows/WindowNoviceTeaching.h"
#include "engine/anim/Animator.h"
#include "engine/text/Format.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"
#include "tests/client/ui/stage/MapTest.h"

namespace maptest {
namespace {

class PerformanceUITest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        ASSERT_EQ(luaL_dostring(m_L, R"lua(
            for _, n in ipairs({"UICompletePerformanceStage", "UICompleteActivityPerformanceStage"}) do
                _G[n] = function(...)
                    local parts = {}
                    for i, v in ipairs({...}) do parts[i] = tostring(v) end
                    Sent[#Sent + 1] = n .. "(" .. table.concat(parts, ",") .. ")"
                end
            end)lua"), 0);
        // Three team cards and a partner, attribute 1 only.
        for (int32_t id = 1001; id <= 1004; ++id) {
            auto card = std::make_shared<CardData>(id, 10, 1, false);
            for (int32_t k = 1; k <= 4; ++k) card->BaseAttr.Set(static_cast<EBaseAttrDataType>(k), k == 1 ? (id - 1000) * 100 : 0);
            DB::Card()->Cards().Set(id, card);
        }
        m_Row = *QueryDB::MainMap()->GetDataByID(1002);
        m_Row.m_Event = EStageEventType::eSET_None;
        m_Row.m_Class = EStageClassType(1);
        m_Row.m_Attr1Value = 100;
        m_Row.m_Attr2Value = m_Row.m_Attr3Value = m_Row.m_Attr4Value = 0;
        m_Row.m_AbilityList.clear();
        m_Row.m_PersonalityList.clear();
        m_Row.m_PerfectScore = 50;
        Stage().m_NowSelecetMainMapStage = &m_Row;
        Stage().m_StageData.Clear();
        Stage().m_StageData.m_MainMapID = m_Row.ID();
        Stage().m_StageData.m_CardIDs = {1001, 1002, 1003};
        auto partner = std::make_shared<FriendData>();
        partner->MainCard = DB::Card()->Cards().Find(1004) ? *DB::Card()->Cards().Find(1004) : nullptr;
        Stage().m_StageData.m_FriendData = partner;
        // The normal stage's tutorials were played: these shows run without hints.
        for (ESystemLockType t : {ESystemLockType::eSUT_NormalGame, ESystemLockType::eSUT_NormalGameFans})
            if (const auto* rows = QueryDB::SystemUnlcok()->GetSystemUnlocksByType(t))
                for (const SystemUnlockQueryRow* row : *rows)
                    if (SystemLockState* st = DB::Char()->GetSystemLockData().Find(row->ID())) st->m_isExecute = true;
        Home();
    }
    void TearDown() override {
        Stage().m_NowSelecetMainMapStage = nullptr;
        MapTest::TearDown();
    }
    MainStagePerformanceUI* Open() {
        UIManager::LoadUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance, true);
        EXPECT_TRUE(Until([] {
            auto* p = UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance);
            return p && p->m_State != EPerformanceState::ePS_None;
        }));
        return UIManager::GetUI<MainStagePerformanceUI>(EUI::ui_mainstage_performance);
    }
    // Taps whenever the tap layer shows, until the show is over; the phases seen, in order.
    std::vector<int32_t> PlayThrough(MainStagePerformanceUI* p, int maxFrames = 3000) {
        std::vector<int32_t> seen;
        for (int f = 0; f < maxFrames && p->m_State != EPerformanceState::ePS_None; ++f) {
            const int32_t s = static_cast<int32_t>(p->m_State);
            if (seen.empty() || seen.back() != s) seen.push_back(s);
            if (p->m_Touch && p->m_Touch->activeSelf()) p->NextState();
            Frames(1);
        }
        return seen;
    }
    std::vector<std::string> Completions() {
        std::vector<std::string> out;
        for (const std::string& s : Sent())
            if (s.rfind("UIComplete", 0) == 0) out.push_back(s);
        return out;
    }
    ZyMainMapQueryRow m_Row;
};

TEST_F(PerformanceUITest, ANormalStageRunsEveryPhaseInOrderAndSendsItsScoreOnce) {
    MainStagePerformanceUI* p = Open();
    ASSERT_TRUE(p);
    // The sample partner card 1004 adds 5 to weight 1: cards 105, 210, 315, partner (420 × 40) / 100.
    EXPECT_EQ(p->m_CardScores, (std::array<int32_t, 4>{105, 210, 315, 168}));
    EXPECT_EQ(p->m_CardScore, 798);
    EXPECT_EQ(p->m_FanScore, 50);  // nothing asked: perfect
    ClearSent();
    const std::vector<int32_t> seen = PlayThrough(p);
    // 7 and 9 pass within a frame; without experts the partner card ends the show (9 → 12 → 0).
    const std::vector<int32_t> want = {1, 2, 3, 6, 8};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_None);
    const int32_t total = p->m_CharacterScore + 798 + 50;
    EXPECT_EQ(Stage().m_StageScoreData.m_TotalScore, total);
    EXPECT_EQ(Stage().m_StageScoreData.m_CardScore, 798);
    EXPECT_EQ(Stage().m_StageScoreData.m_FanScore, 50);
    const auto sent = Completions();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("UICompletePerformanceStage(1002," + std::to_string(total) + ",0", 0), 0u) << sent[0];
    EXPECT_EQ(p->m_SkipState, ESkipState::eSS_None);
}

TEST_F(PerformanceUITest, TheBarAndStarsAgreeWithTheShownScoreEvenAgainstThresholdsOfZero) {
    m_Row.m_ScoreStar1 = m_Row.m_ScoreStar2 = m_Row.m_ScoreStar3 = 0;
    MainStagePerformanceUI* p = Open();
    ASSERT_TRUE(p);
    p->SetUIScore(0);
    EXPECT_EQ(p->m_TotalText->text(), "0");
    EXPECT_FLOAT_EQ(p->m_Bar->value(), 0.0f);
    for (const auto& mark : p->m_StarMarks) EXPECT_FALSE(mark->activeSelf());
    p->SetUIScore(1);
    EXPECT_FLOAT_EQ(p->m_Bar->value(), 1.0f);
    for (const auto& mark : p->m_StarMarks) EXPECT_TRUE(mark->activeSelf());
}

TEST_F(PerformanceUITest, ACardTapFirstCompletesTheCardThenMovesOn) {
    MainStagePerformanceUI* p = Open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(Until([p] { return p->m_State == EPerformanceState::ePS_CharacterEnd; }));
    p->NextState();
    ASSERT_TRUE(Until([p] { return p->m_State == EPerformanceState::ePS_CardStart; }));
    Frames(2);
    // The card animation is still running: the tap completes it and shows the card's total.
    p->NextState();
    EXPECT_EQ(p->m_NowCard, 0);
    EXPECT_EQ(static_cast<int32_t>(p->m_ShownScore), p->m_CharacterScore + 105);
    Frames(1);
    p->NextState();
    EXPECT_EQ(p->m_NowCard, 1);
}

TEST_F(PerformanceUITest, ASkipInEachPhaseSendsThatPhasesSkipStateAndTheFullScore) {
    struct Case {
        EPerformanceState at;
        int32_t skip;
    };
    const std::vector<Case> cases = {{EPerformanceState::ePS_Begin, 0},     {EPerformanceState::ePS_CharacterStart, 1},
                                     {EPerformanceState::ePS_CharacterEnd, 1}, {EPerformanceState::ePS_PreCardStart, 3},
                                     {EPerformanceState::ePS_CardStart, 3}};
    for (const Case& c : cases) {
        MainStagePerformanceUI* p = Open();
        ASSERT_TRUE(p);
        ClearSent();
        for (int f = 0; f < 2000 && p->m_State != c.at; ++f) {
            if (p->m_Touch && p->m_Touch->activeSelf()) p->NextState();
            Frames(1);
        }
        ASSERT_EQ(p->m_State, c.at);
        p->EndPerformance();
        EXPECT_EQ(static_cast<int32_t>(p->m_SkipState), c.skip);
        EXPECT_EQ(p->m_State, EPerformanceState::ePS_None);
        const auto sent = Completions();
        ASSERT_EQ(sent.size(), 1u);
        const int32_t total = p->m_CharacterScore + 798 + 50;
        EXPECT_EQ(sent[0].rfind("UICompletePerformanceStage(1002," + std::to_string(total) + "," + std::to_string(c.skip), 0), 0u)
            << sent[0];
        UIManager::main->DestroyUI(EUI::ui_mainstage_performance);
        Frames(2);
    }
}

TEST_F(PerformanceUITest, TheEndRequestFollowsTheStageClass) {
    struct Case {
        int32_t cls;
        const char* prefix;  // nullptr: nothing sent
    };
    const std::vector<Case> cases = {{1, "UICompletePerformanceStage("}, {7, "UICompletePerformanceStage("},
                                     {9, "UICompletePerformanceStage("}, {8, nullptr},  // no current activity
                                     {0, nullptr},                            {10, nullptr}};
    for (const Case& c : cases) {
        m_Row.m_Class = EStageClassType(c.cls);
        MainStagePerformanceUI* p = Open();
        ASSERT_TRUE(p);
        ClearSent();
        p->EndPerformance();
        const auto sent = Completions();
        if (c.prefix) {
            ASSERT_EQ(sent.size(), 1u) << c.cls;
            EXPECT_EQ(sent[0].rfind(c.prefix, 0), 0u) << c.cls;
        } else {
            EXPECT_TRUE(sent.empty()) << c.cls;
        }
        UIManager::main->DestroyUI(EUI::ui_mainstage_performance);
        Frames(3);
    }
}

// The effect's texts (the stage's name, the character score, the cards, the fans) draw over
// the screen at its sorting order, not under its backdrop.
TEST_F(PerformanceUITest, TheEffectsCanvasDrawsOverTheScreen) {
    MainStagePerformanceUI* p = Open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(Until([p] { return p->m_Effect != nullptr; }));
    auto* fx = UIElement::Get<engine::Canvas>(p->m_Effect.get(), "Canvus");
    auto* own = p->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_TRUE(fx && own);
    EXPECT_EQ(fx->sortingOrder(), own->sortingOrder());
    const std::vector<engine::Canvas*> order = engine::UISystem::Get().SortRoots();
    const auto at = [&order](const engine::Canvas* c) { return std::find(order.begin(), order.end(), c) - order.begin(); };
    ASSERT_LT(at(own), static_cast<std::ptrdiff_t>(order.size()));
    ASSERT_LT(at(fx), static_cast<std::ptrdiff_t>(order.size()));
    EXPECT_GT(at(fx), at(own));
}

TEST_F(PerformanceUITest, PauseFreezesOnlyWhatMovedAndResumeGivesBackExactlyThat) {
    MainStagePerformanceUI* p = Open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(Until([p] { return p->m_Effect != nullptr; }));
    ASSERT_GE(p->m_Animators.size(), 2u);
    engine::Animator* off = p->m_Animators[0].get();
    off->SetEnabled(false);
    std::vector<engine::Animator*> on;
    for (auto& a : p->m_Animators)
        if (a && a->enabled()) on.push_back(a.get());
    ASSERT_FALSE(on.empty());
    p->Pause();
    EXPECT_TRUE(p->m_IsPause);
    for (engine::Animator* a : on) EXPECT_FALSE(a->enabled());
    const auto state = p->m_State;
    Frames(200);  // pausable waits do not move while paused
    EXPECT_EQ(p->m_State, state);
    p->Resume();
    for (engine::Animator* a : on) EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(off->enabled());
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

TEST_F(PerformanceUITest, AStageWithAMiniGameRunsItsPhaseAndCountsItsScore) {
    m_Row.m_Event = EStageEventType::eSET_Select;
    m_Row.m_SelectID = 1;  // answer 2 scores 50
    MainStagePerformanceUI* p = Open();
    ASSERT_TRUE(p);
    ClearSent();
    std::vector<int32_t> seen;
    bool answered = false;
    for (int f = 0; f < 3000 && p->m_State != EPerformanceState::ePS_None; ++f) {
        const int32_t s = static_cast<int32_t>(p->m_State);
        if (seen.empty() || seen.back() != s) seen.push_back(s);
        if (!answered && UIManager::IsTopUI(EUI::ui_mainstage_selection)) {
            auto* game = dynamic_cast<ISpecialEventUI*>(UIManager::GetUI(UIName::GetUIName(EUI::ui_mainstage_selection)));
            ASSERT_EQ(game, p->m_SpecialEventUI);
            engine::GameObject* answer =
                UIElement::Find(UIManager::GetUI(UIName::GetUIName(EUI::ui_mainstage_selection))->gameObject(),
                                "e1007/bg1/selections/selection02");
            ASSERT_TRUE(answer);
            Click(answer);
            answered = true;
        }
        if (p->m_Touch && p->m_Touch->activeSelf()) p->NextState();
        Frames(1);
    }
    EXPECT_TRUE(answered);
    EXPECT_NE(std::find(seen.begin(), seen.end(), 4), seen.end());
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_None);
    EXPECT_EQ(p->m_SpecialEventScore, 50);
    EXPECT_EQ(Stage().m_StageData.m_Select, 2);
    EXPECT_EQ(Completions().size(), 1u);
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

TEST_F(PerformanceUITest, WithAnExpertTheFansHoldForATapThenCountUpToTheFullTotal) {
    m_Row.m_AbilityList = {1, 9};  // expert 1 has ability 1, not 9: the normal fan score
    m_Row.m_NormalScore = 30;
    Stage().m_StageData.m_ExpertsID = {1};
    MainStagePerformanceUI* p = Open();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->m_FanScore, 30);
    EXPECT_EQ(p->m_AbilityType, (std::vector<int32_t>{1}));
    // Through the cards, tapping only until the fans start.
    for (int f = 0; f < 3000 && p->m_State != EPerformanceState::ePS_FansStart; ++f) {
        if (p->m_Touch && p->m_Touch->activeSelf()) p->NextState();
        Frames(1);
    }
    ASSERT_EQ(p->m_State, EPerformanceState::ePS_FansStart);
    // Without a tap the fan effect holds and waits.
    ASSERT_TRUE(Until([p] { return p->m_FanEffectPause; }));
    Frames(60);
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_FansStart);
    ClearSent();
    p->NextState();  // the tap on the hold starts the count-up
    EXPECT_FALSE(p->m_FanEffectPause);
    ASSERT_TRUE(Until([p] { return p->m_State == EPerformanceState::ePS_None; }));
    const int32_t total = p->m_CharacterScore + 798 + 30;
    EXPECT_EQ(static_cast<int32_t>(p->m_ShownScore), total);
    EXPECT_EQ(Stage().m_StageScoreData.m_FanScore, 30);
    ASSERT_EQ(Completions().size(), 1u);
    EXPECT_EQ(Completions()[0].rfind("UICompletePerformanceStage(1002," + std::to_string(total) + ",0", 0), 0u);
}

}  // namespace
}  // namespace maptest

namespace maptest {
namespace {

// The performance's own first-time tutorials, with the real hint window.
class PerformanceTutorialTest : public PerformanceUITest {
protected:
    // Opens the performance with one of its two tutorials still to run.
    MainStagePerformanceUI* OpenWithTutorial(ESystemLockType type) {
        SystemLockState* st = LockOf(type);
        EXPECT_TRUE(st);
        if (!st) return nullptr;
        st->m_isLock = false;
        st->m_isExecute = false;
        m_LockID = st->m_systemID;
        MainStagePerformanceUI* p = Open();
        EXPECT_TRUE(p && Until([p] { return p->m_WindowNoviceTeaching.get() != nullptr; }));
        return p;
    }
    // Plays on, tapping whenever the tap layer shows, until a hint shows; its text, or "" when the show ended first.
    std::string NextHint(MainStagePerformanceUI* p, int maxFrames = 3000) {
        for (int f = 0; f < maxFrames && p->m_State != EPerformanceState::ePS_None; ++f) {
            ZyUI::WindowNoviceTeaching* w = p->m_WindowNoviceTeaching.get();
            if (w && w->IsActive()) return w->m_PlaceHolderText ? w->m_PlaceHolderText->text() : "?";
            if (p->m_Touch && p->m_Touch->activeSelf()) p->NextState();
            Frames(1);
        }
        return "";
    }
    // The typing, then the hint.
    static void CloseHint(MainStagePerformanceUI* p) {
        p->m_WindowNoviceTeaching->CloseHint();
        if (p->m_WindowNoviceTeaching->IsActive()) p->m_WindowNoviceTeaching->CloseHint();
    }
    std::string Reported() const { return "UIExecuteNoviceTeach(" + std::to_string(m_LockID) + ")"; }
    size_t Reports() {
        const auto sent = Sent();
        return static_cast<size_t>(std::count(sent.begin(), sent.end(), Reported()));
    }
    static std::string Text(ETextIndex i) { return Util::GetTextIndex(i); }
    int32_t m_LockID = 0;
};

TEST_F(PerformanceTutorialTest, TheStageTutorialHidesSkipHoldsTapsShowsFourHintsAndReportsAfterThePartner) {
    MainStagePerformanceUI* p = OpenWithTutorial(ESystemLockType::eSUT_NormalGame);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->m_ExecuteNovice);
    EXPECT_EQ(p->m_ExecuteNoviceType, 25);
    EXPECT_FALSE(p->m_SkipBtn->activeSelf());
    // The back key only warns: no pause, no question.
    p->OnBackKey();
    EXPECT_EQ(Toasts(), std::vector<std::string>{Text(ETextIndex::eTI_12002_ExecuteNovice)});
    EXPECT_FALSE(p->m_IsPause);
    EXPECT_FALSE(UIManager::IsExistWindowUI(EUI::window_check_with_toggle));
    ClearSent();

    // Hint 1 at the character's pop-up; the hint pauses the show and a tap cannot cut it short.
    EXPECT_EQ(NextHint(p), Text(ETextIndex::eTI_43451_NoviceNormalStageState1));
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_CharacterStart);
    EXPECT_TRUE(p->m_IsPause);
    p->NextState();
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_CharacterStart);
    CloseHint(p);
    EXPECT_FALSE(p->m_IsPause);
    p->NextState();  // still ignored during the count-up of the tutorial
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_CharacterStart);
    EXPECT_LT(p->m_ShownScore, static_cast<float>(p->m_CharacterScore));

    // The first card: hint 2 at its pop-up, hint 3 at the first star once counted; no tap passes meanwhile.
    EXPECT_EQ(NextHint(p), Text(ETextIndex::eTI_43453_NoviceNormalStageState3));
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_CardStart);
    EXPECT_EQ(p->m_NowCard, 0);
    EXPECT_FALSE(p->m_Touch->activeSelf());
    p->NextState();
    EXPECT_EQ(p->m_NowCard, 0);
    CloseHint(p);
    EXPECT_EQ(NextHint(p), Text(ETextIndex::eTI_43452_NoviceNormalStageState2));
    EXPECT_EQ(p->m_NowCard, 0);
    EXPECT_EQ(static_cast<int32_t>(p->m_ShownScore), p->m_CharacterScore + 105);
    CloseHint(p);
    EXPECT_EQ(Reports(), 0u);

    // Hint 4 after the partner's card, then the report, once.
    EXPECT_EQ(NextHint(p), Text(ETextIndex::eTI_43454_NoviceNormalStageState4));
    EXPECT_EQ(p->m_NowCard, 3);
    EXPECT_EQ(Reports(), 0u);
    CloseHint(p);
    ASSERT_TRUE(Until([this] { return Reports() == 1u; }));

    // The server's answer marks the tutorial done: the skip button is back.
    DB::Char()->GetSystemLockData().Find(m_LockID)->m_isExecute = true;
    p->Refresh(ERefresh::eER_UpdateLock, nullptr);
    EXPECT_TRUE(p->m_SkipBtn->activeSelf());
    EXPECT_EQ(NextHint(p), "");  // no further hint; the show ends and sends its score
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_None);
    EXPECT_EQ(Reports(), 1u);
    EXPECT_EQ(Completions().size(), 1u);
}

TEST_F(PerformanceTutorialTest, TheFansTutorialHoldsForHintFiveReportsThenHintSixBeforeTheTotal) {
    Stage().m_StageData.m_ExpertsID = {1};
    MainStagePerformanceUI* p = OpenWithTutorial(ESystemLockType::eSUT_NormalGameFans);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->m_ExecuteNoviceType, 26);
    EXPECT_FALSE(p->m_SkipBtn->activeSelf());
    ClearSent();
    // The stage's hints are not this tutorial's: the first hint is at the held fans.
    EXPECT_EQ(NextHint(p), Text(ETextIndex::eTI_43501_NoviceNormalStageState9));
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_FansStart);
    EXPECT_TRUE(p->m_FanEffectPause);
    p->NextState();  // the tap waits for the hint
    EXPECT_TRUE(p->m_FanEffectPause);
    EXPECT_EQ(Reports(), 0u);
    CloseHint(p);
    ASSERT_TRUE(Until([this] { return Reports() == 1u; }));
    EXPECT_TRUE(p->m_ExecuteFansNovice1);
    // The tap on the hold starts the count-up; half a second on, hint 6, and a tap does not cut the count short.
    p->NextState();
    EXPECT_FALSE(p->m_FanEffectPause);
    EXPECT_EQ(NextHint(p), Text(ETextIndex::eTI_43502_NoviceNormalStageState10));
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_FansStart);
    p->NextState();
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_FansStart);
    CloseHint(p);
    EXPECT_TRUE(Until([p] { return p->m_ExecuteFansNovice; }));
    ASSERT_TRUE(Until([p] { return p->m_State == EPerformanceState::ePS_None; }));
    EXPECT_EQ(static_cast<int32_t>(p->m_ShownScore), p->m_CharacterScore + 798 + 50);
    EXPECT_EQ(Reports(), 1u);
    EXPECT_EQ(Completions().size(), 1u);
}

TEST_F(PerformanceUITest, TapsCutTheOpeningAndTheCharacterCountShortAndATapOnTheFansHoldsThemAtOnce) {
    Stage().m_StageData.m_ExpertsID = {1};
    MainStagePerformanceUI* p = Open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(Until([p] { return p->m_State == EPerformanceState::ePS_Begin; }));
    Frames(2);
    p->NextState();  // the opening ends at once
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_CharacterStart);
    Frames(2);
    p->NextState();  // the count-up shows the whole character score and waits for a tap
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_CharacterEnd);
    EXPECT_EQ(static_cast<int32_t>(p->m_ShownScore), p->m_CharacterScore);
    EXPECT_TRUE(p->m_Touch->activeSelf());
    Frames(90);
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_CharacterEnd);
    // On to the fans; the first tap after they start holds them at once.
    for (int f = 0; f < 3000 && p->m_State != EPerformanceState::ePS_FansStart; ++f) {
        if (p->m_Touch && p->m_Touch->activeSelf()) p->NextState();
        Frames(1);
    }
    ASSERT_EQ(p->m_State, EPerformanceState::ePS_FansStart);
    EXPECT_FALSE(p->m_FanEffectPause);
    p->NextState();
    EXPECT_TRUE(p->m_FanEffectPause);
    Frames(30);  // well past 0.45 s: held, waiting
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_FansStart);
    EXPECT_TRUE(p->m_FanEffectPause);
    p->NextState();
    // A tap during the fan count-up shows the full total and ends the show.
    Frames(2);
    p->NextState();
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_None);
    EXPECT_EQ(static_cast<int32_t>(p->m_ShownScore), p->m_CharacterScore + 798 + 50);
}


TEST_F(PerformanceUITest, RareCardsPlayTheRareSetThePartnerShowsTheSupportMarkAndTheFanLinesNameWhatTheStageAsks) {
    m_Row.m_AbilityList = {1, 9};       // expert 1 has 歌唱, not 攝影
    m_Row.m_PersonalityList = {2, 44};  // 開朗 it has; the fourth entry gets no line
    m_Row.m_NormalScore = 30;
    Stage().m_StageData.m_ExpertsID = {1};
    MainStagePerformanceUI* p = Open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(Until([p] { return p->m_Effect != nullptr; }));
    engine::GameObject* fx = p->m_Effect.get();
    // Cards 1001 (R), 1002 (SR), 1003 (SSR), then the partner's 1004 (N), each with its own line.
    const bool rare[4] = {false, true, true, false};
    bool seen[4] = {false, false, false, false};
    for (int f = 0; f < 3000 && p->m_State != EPerformanceState::ePS_FansStart; ++f) {
        if (p->m_State == EPerformanceState::ePS_CardStart && !seen[p->m_NowCard]) {
            const int32_t i = p->m_NowCard;
            seen[i] = true;
            EXPECT_TRUE(fx->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName(
                rare[i] ? "mainstageperformance_cardsr" : "mainstageperformance_cardnr"))
                << i;
            const char* set = rare[i] ? "Canvus/e1013" : "Canvus/e1010";
            EXPECT_EQ(UIElement::Find(fx, engine::Format("{0}/support", set))->activeSelf(), i == 3) << i;
            const ZyCardQueryRow* row = QueryDB::Card()->GetDataByID(1001 + i);
            ASSERT_TRUE(row);
            EXPECT_EQ(UIElement::Get<engine::UIText>(fx, engine::Format("{0}/txt", set))->text(), row->m_MsgStr) << i;
        }
        if (p->m_Touch && p->m_Touch->activeSelf()) p->NextState();
        Frames(1);
    }
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(seen[i]) << i;
    ASSERT_EQ(p->m_State, EPerformanceState::ePS_FansStart);
    struct Line {
        const char* name;
        bool fail;
    };
    const Line lines[3] = {{"歌唱", false}, {"攝影", true}, {"開朗", false}};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* line = UIElement::Find(fx, engine::Format("Canvus/txt/txt_attr{0}", i + 1));
        ASSERT_TRUE(line);
        EXPECT_TRUE(line->activeSelf()) << i;
        EXPECT_EQ(line->GetComponent<engine::UIText>()->text(), lines[i].name) << i;
        EXPECT_EQ(UIElement::Find(line, "fail")->activeSelf(), lines[i].fail) << i;
    }
    EXPECT_TRUE(UIElement::Find(fx, "Canvus/txt")->activeSelf());
    EXPECT_FALSE(UIElement::Find(fx, "Canvus/txt/txt_add")->activeSelf());
    EXPECT_EQ(UIElement::Get<engine::UIText>(fx, "Canvus/txt/txt_add")->text(), "+30");
    // One expert: one fan cell shows its look, the other two the empty one.
    ASSERT_EQ(p->m_ExtraList.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p->m_ExtraList[i]->m_Fan->activeSelf(), i == 0) << i;
        EXPECT_EQ(p->m_ExtraList[i]->m_Empty->activeSelf(), i != 0) << i;
    }
    // Destroying the screen takes the effect object with it.
    engine::Ref<engine::GameObject> effect(fx);
    UIManager::main->DestroyUI(EUI::ui_mainstage_performance);
    Frames(2);
    EXPECT_FALSE(effect);
}

TEST_F(PerformanceUITest, AStageWithFewerAsksHidesTheLinesLeftOver) {
    m_Row.m_AbilityList = {1};
    m_Row.m_PersonalityList = {};
    Stage().m_StageData.m_ExpertsID = {1};
    MainStagePerformanceUI* p = Open();
    ASSERT_TRUE(p);
    for (int f = 0; f < 3000 && p->m_State != EPerformanceState::ePS_FansStart; ++f) {
        if (p->m_Touch && p->m_Touch->activeSelf()) p->NextState();
        Frames(1);
    }
    ASSERT_EQ(p->m_State, EPerformanceState::ePS_FansStart);
    engine::GameObject* fx = p->m_Effect.get();
    EXPECT_TRUE(UIElement::Find(fx, "Canvus/txt/txt_attr1")->activeSelf());
    EXPECT_FALSE(UIElement::Find(fx, "Canvus/txt/txt_attr2")->activeSelf());
    EXPECT_FALSE(UIElement::Find(fx, "Canvus/txt/txt_attr3")->activeSelf());
    EXPECT_EQ(UIElement::Get<engine::UIText>(fx, "Canvus/txt/txt_add")->text(), "+50");
}


TEST_F(PerformanceUITest, AnEventWithoutAMiniGameOpensNoneScoresZeroAndTheShowGoesOn) {
    m_Row.m_Event = static_cast<EStageEventType>(7);
    MainStagePerformanceUI* p = Open();
    ASSERT_TRUE(p);
    ClearSent();
    const std::vector<int32_t> seen = PlayThrough(p);
    EXPECT_NE(std::find(seen.begin(), seen.end(), 4), seen.end()) << "the special-event phase ran";
    EXPECT_EQ(p->m_State, EPerformanceState::ePS_None) << "and did not wait for ever";
    EXPECT_EQ(p->m_SpecialEventScore, 0);
    EXPECT_EQ(m_Log->Count("MainStagePerformanceUI: stage 1002 names event 7, which has no mini-game"), 1u);
    ASSERT_EQ(Completions().size(), 1u);
    EXPECT_EQ(Completions()[0].rfind("UICompletePerformanceStage(1002," + std::to_string(p->m_CharacterScore + 798 + 50) + ",0", 0), 0u);
}


TEST_F(PerformanceUITest, AnActivityStageReportsToTheCurrentActivityAndItsGroup) {
    m_Row.m_Class = EStageClassType(8);
    auto activity = std::make_shared<RecommendActivityQueryData>();
    activity->m_ID = 77;
    activity->m_TypeValue = 3;
    Stage().m_CurrentRecommendActivity = activity;
    MainStagePerformanceUI* p = Open();
    ASSERT_TRUE(p);
    ClearSent();
    p->EndPerformance();
    Stage().m_CurrentRecommendActivity = nullptr;
    const auto sent = Completions();
    ASSERT_EQ(sent.size(), 1u);
    const int32_t total = p->m_CharacterScore + 798 + 50;
    EXPECT_EQ(sent[0].rfind("UICompleteActivityPerformanceStage(77,3,1002," + std::to_string(total) + ",", 0), 0u) << sent[0];
}

}  // namespace
}  // namespace maptest
