// The team choice screen over the packed sample world: its rules on plain values
// (the score estimate, the judgement, the automatic team and experts) and the
// screen itself with cards, teams and a partner put into the real stores.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/store/player/CardDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharRecords.h"
#include "client/store/player/TeamDB.h"
#include "client/store/social/FriendData.h"
#include "client/tables/ExpertQueryTable.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/ui/stage/MainStageUI.h"
#include "engine/assets/Texture.h"
#include "engine/ui/Graphic.h"
#include "tests/client/ui/stage/MapTest.h"

namespace maptest {
namespace {

using Attrs = MainStageUI::Attrs;

// The estimate works in whole numbers and each rounding step drops the fraction toward zero. The
// expected values pin where that happens, so merging terms before dividing, or halving with a
// shift, would change them.
TEST(MainStageRulesTest, EstimateTruncatesEveryTermAndHalvesThePartner) {
    struct Case {
        const char* name;
        Attrs stage, character;
        std::vector<MainStageUI::ScoreCard> cards;
        Attrs partner, cooperation;
        int32_t expected;
    };
    // Each term is attribute times weight over 100. The character uses the stage weight alone: 10
    // x 55 / 100 gives 5 twice, so 10 and not 11. A card's weight is stage plus its buff plus
    // cooperation, the partner's is stage plus cooperation, and the partner's sum is halved. In
    // the fourth case the weight is 10 - 30 = -20: the card gives 0, the partner -20 / 2 = -10.
    const std::vector<Case> cases = {
        {"partner part 301 adds 150", {100, 0, 0, 0}, {}, {}, {301, 0, 0, 0}, {}, 150},
        {"negative partner part halves toward zero", {-100, 0, 0, 0}, {}, {}, {301, 0, 0, 0}, {}, -150},
        {"character terms truncate one by one", {10, 10, 0, 0}, {55, 55, 0, 0}, {}, {}, {}, 10},
        {"card weight below zero gives nothing, the partner's subtracts", {10, 0, 0, 0}, {}, {{{100, 0, 0, 0}, {0, 0, 0, 0}}},
         {100, 0, 0, 0}, {-30, 0, 0, 0}, -10},
        {"card buff and cooperation add to the weight", {10, 20, 0, 0}, {}, {{{100, 50, 0, 0}, {5, -25, 0, 0}}},
         {}, {5, 0, 0, 0}, 20},
        {"three cards and all parts", {30, 20, 10, 40}, {100, 100, 100, 100},
         {{{200, 0, 0, 0}, {}}, {{0, 300, 0, 0}, {}}, {{0, 0, 0, 401}, {}}}, {50, 50, 50, 50}, {}, 100 + 60 + 60 + 160 + 25},
    };
    // The case name is printed on failure, since the numbers alone do not tell which rule broke.
    for (const Case& c : cases)
        EXPECT_EQ(MainStageUI::EstimateScore(c.stage, c.character, c.cards, c.partner, c.cooperation), c.expected) << c.name;
}

// The judgement scales the current score by the two percentages and compares the results with the
// one star score. The cases sit on both sides of each limit.
TEST(MainStageRulesTest, JudgementAgainstTheOneStarScore) {
    struct Case {
        int32_t current;
        ETextIndex text;
        std::string colour;
    };
    // With 1000 needed, below 1000 is too low. From there 90 percent of the score decides: 1111
    // gives 999.9, still almost, and 1112 gives 1000.8, enough. Then 70 percent decides: 1428
    // gives 999.6 and stays enough, 1429 gives 1000.3 and is too high. Enough and too high share
    // one colour, so the text is what tells them apart.
    const Case cases[] = {
        {999, ETextIndex::eTI_2255_ScoreTooLow, "<color=#DC3E69FF>"},
        {1000, ETextIndex::eTI_2258_ScoreAlmost, "<color=#FFE17AFF>"},
        {1111, ETextIndex::eTI_2258_ScoreAlmost, "<color=#FFE17AFF>"},  // 999.9 below in floating point
        {1112, ETextIndex::eTI_2257_ScoreEnough, "<color=#3AE4A5FF>"},
        {1428, ETextIndex::eTI_2257_ScoreEnough, "<color=#3AE4A5FF>"},
        {1429, ETextIndex::eTI_2256_ScoreTooHigh, "<color=#3AE4A5FF>"},
    };
    for (const Case& c : cases) {
        const MainStageUI::Judgement j = MainStageUI::Judge(c.current, 1000, 70, 90);
        EXPECT_EQ(j.text, c.text) << c.current;
        EXPECT_EQ(j.colour, c.colour) << c.current;
    }
}

TEST(MainStageRulesTest, AutomaticTeamOrdersByScoreAndTiesKeepTheEarlierCard) {
    // Attributes 2 and 3 weigh nothing here, so the 9s of card 1 and the 50 of card 4 must not
    // count. Card 2 reaches 4 x 2 + 2 x 1 = 10 and ties with cards 1 and 5.
    const Attrs stage{2, 0, 0, 1};
    // Scores: 1 → 10, 2 → 10, 3 → 14, 4 → 0, 5 → 10, 6 → -6.
    const std::vector<std::pair<int32_t, Attrs>> cards = {
        {1, {5, 9, 9, 0}}, {2, {4, 0, 0, 2}}, {3, {7, 0, 0, 0}}, {4, {0, 50, 0, 0}}, {5, {5, 0, 0, 0}}, {6, {-3, 0, 0, 0}}};
    // Card 3 leads with 14. Cards 1, 2 and 5 tie at 10 for the two places left, and position in
    // the input decides, so 5 stays out. An unstable sort could break this.
    EXPECT_EQ(MainStageUI::BestTeam(cards, stage), (std::array<int32_t, 3>{3, 1, 2}));
    // Two cards above 0: their ids and 0; zero and below never enter.
    EXPECT_EQ(MainStageUI::BestTeam({{4, {0, 9, 0, 0}}, {8, {1, 0, 0, 0}}, {9, {0, 0, 0, 3}}}, stage),
              (std::array<int32_t, 3>{9, 8, 0}));
}

// Experts are picked one after another. Each round counts, slot by slot, how many of an expert's
// traits are still asked for, takes the highest count and removes that expert's traits from both
// lists before the next round.
TEST(MainStageRulesTest, AutomaticExpertsMatchTraitsAndStopAtThreeOrNoMatch) {
    using E = MainStageUI::ExpertTraits;
    // Counting goes by slot, so a repeated trait counts each time. Asked for {3, 5} and {4, 9},
    // expert 14 scores 1 + 5 = 6 and goes first. That leaves 3 and 4, where expert 13 scores 1 + 2
    // = 3, hence the order 14, 13.
    const std::vector<E> pool = {{11, {1, 0, 0}, {2, 0, 0, 0, 0, 0}}, {12, {1, 1, 0}, {0, 0, 0, 0, 0, 0}},
                                 {13, {3, 0, 0}, {4, 4, 0, 0, 0, 0}}, {14, {5, 6, 7}, {8, 9, 9, 9, 9, 9}}};
    // 11 and 12 both count 2: the first of equals wins, and its traits leave the lists.
    EXPECT_EQ(MainStageUI::AutoExperts({1}, {2}, pool), std::vector<int32_t>{11});
    // [0] and [0]: no automatic experts.
    EXPECT_EQ(MainStageUI::AutoExperts({0}, {0}, pool), std::vector<int32_t>{});
    // An entry 0 matches each empty slot: 12 (one empty ability) loses to 11 with the personality.
    EXPECT_EQ(MainStageUI::AutoExperts({3, 5}, {4, 9}, pool), (std::vector<int32_t>{14, 13}));
    // A best count of 0 ends the search with nothing picked, even though an expert is available.
    EXPECT_EQ(MainStageUI::AutoExperts({7}, {}, {{21, {1, 2, 3}, {}}}), std::vector<int32_t>{});
    // At most three.
    const std::vector<E> many = {{31, {1, 0, 0}, {}}, {32, {2, 0, 0}, {}}, {33, {3, 0, 0}, {}}, {34, {4, 0, 0}, {}}};
    // Each expert covers one different trait, so after three picks trait 4 is still asked for and
    // expert 34 would match. The limit of three ends the loop, not a lack of matches.
    EXPECT_EQ(MainStageUI::AutoExperts({1, 2, 3, 4}, {}, many), (std::vector<int32_t>{31, 32, 33}));
}

// Fixture that fills the stores with known cards and teams before the screen opens. Tests change
// the stage row, cards or teams first and then call OpenScreen, because the screen draws from
// these stores when it opens.
class MainStageUITest : public MapTest {
protected:
    // The base set-up has to run first, since it provides the Lua state and the stores that the
    // lines below write to.
    void SetUp() override {
        MapTest::SetUp();
        // Replaces the Lua send function with a recorder. It reads the first n ids from the global
        // CardIDMap and appends one line of text to Sent, for example
        // UISetTeamMembers(0:1001,1002,1003), so a test can compare both the content and the
        // number of sends.
        ASSERT_EQ(luaL_dostring(m_L, R"lua(
            UISetTeamMembers = function(team, n)
                local ids = {}
                for i = 1, n do ids[i] = tostring(CardIDMap[i]) end
                Sent[#Sent + 1] = "UISetTeamMembers(" .. team .. ":" .. table.concat(ids, ",") .. ")"
            end)lua"), 0);
        // Cards 1001 to 1006 with the first attribute 100 x their number's last digit.
        for (int32_t id = 1001; id <= 1006; ++id) {
            // Card 1004, for example, gets 400 in the first attribute and 10 in the other three.
            // Tests on sums and colours rely on these numbers.
            auto card = std::make_shared<CardData>(id, 10, 1, false);
            for (int32_t k = 1; k <= 4; ++k) card->BaseAttr.Set(static_cast<EBaseAttrDataType>(k), k == 1 ? (id - 1000) * 100 : 10);
            DB::Card()->Cards().Set(id, card);
        }
        // Team 0 holds 1001, 1002, 1003 and team 4 holds 1005, 1002, 1003. The first slot differs
        // from team to team, while slots 1 and 2 are the same everywhere.
        for (int32_t t = 0; t < 5; ++t) DB::Team()->GetTeamData(t)->m_IDs = {1001 + t, 1002, 1003};
        // The row is copied so that a test can edit event, weights or tags without touching the
        // shared table. The stage store keeps a pointer to this member, so edits made before
        // opening are seen by the screen.
        m_Row = *QueryDB::MainMap()->GetDataByID(1002);
        Stage().m_NowSelecetMainMapStage = &m_Row;
        Stage().m_StageData.Clear();
        Home();
    }
    // The store's pointer into this fixture is cleared before the base tears down, so that nothing
    // is left pointing at m_Row once the fixture is gone.
    void TearDown() override {
        Stage().m_NowSelecetMainMapStage = nullptr;
        MapTest::TearDown();
    }
    // Opens the screen and waits until it is on top. It reports failure with EXPECT because ASSERT
    // cannot be used in a function that returns a value, and it may return null, so callers assert
    // the result before using it. The button time is moved far into the past before any press.
    MainStageUI* OpenScreen() {
        UIManager::LoadUI<MainStageUI>(EUI::ui_mainstage, true);
        EXPECT_TRUE(Until([] { return UIManager::IsTopUI(EUI::ui_mainstage); }));
        auto* ui = UIManager::GetUI<MainStageUI>(EUI::ui_mainstage);
        if (ui) ui->m_BtnTime = -100;
        return ui;
    }
    // Names in page order: the previous team, the current one, the next one.
    static std::vector<std::string> PageNames(MainStageUI* ui) {
        std::vector<std::string> out;
        for (auto& p : ui->m_Pages) out.push_back(p->m_TeamName->text());
        return out;
    }
    ZyMainMapQueryRow m_Row;
};

// Team ids run from 0 to 4 and the shown name is the id plus 1. With team 0 in the middle, the
// left page wraps to team 4, shown as 5.
TEST_F(MainStageUITest, PagesShowTheNeighbourTeamsAndSwitchingWraps) {
    MainStageUI* ui = OpenScreen();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->m_NowTeamID, 0);
    EXPECT_EQ(PageNames(ui), (std::vector<std::string>{"隊伍5", "隊伍1", "隊伍2"}));
    EXPECT_EQ(ui->m_Pages[1]->m_Elements[0]->m_CardData->ID, 1001);
    EXPECT_EQ(ui->m_Pages[1]->m_Elements[3]->m_Loc, -1);  // the partner's slot
    ui->PreTeam();
    // The team id changes at once while the pages keep their old content until the slide ends.
    // Code that runs during a switch must not take the middle page for the current team.
    EXPECT_EQ(ui->m_NowTeamID, 4);
    EXPECT_TRUE(ui->m_PageSwitch.IsRunning());
    m_Rt->Seconds(1.0);
    EXPECT_EQ(PageNames(ui)[1], "隊伍1");  // redrawn after 1.1 s
    m_Rt->Seconds(0.2);
    EXPECT_FALSE(ui->m_PageSwitch.IsRunning());
    EXPECT_EQ(PageNames(ui), (std::vector<std::string>{"隊伍4", "隊伍5", "隊伍1"}));
    // At rest the two side pages hide their cards; the middle page is the one in use.
    EXPECT_FALSE(ui->m_Pages[0]->m_Cards->activeSelf());
    EXPECT_FALSE(ui->m_Pages[2]->m_Cards->activeSelf());
    // A second switch stops the running one after redrawing at once.
    ui->NextTeam();
    // The first call moved from team 4 to 0 and started a slide. This one first redraws the pages
    // for team 0, then moves on to 1, so the middle page shows team 0 while the id is already 1.
    ui->NextTeam();
    EXPECT_EQ(ui->m_NowTeamID, 1);
    EXPECT_EQ(PageNames(ui)[1], "隊伍1");
}

// Edits go into m_TempTeamCards, a working copy. A click either makes a pick or completes one, and
// a completed pair clears m_SelectLoc. The saved team is not written here, neither by the clicks
// nor by Ok.
TEST_F(MainStageUITest, TheCardListSwapsSlotsPutsOutsideCardsInAndOkSendsAChangedTeamOnce) {
    MainStageUI* ui = OpenScreen();
    ASSERT_TRUE(ui);
    // The argument is the slot already picked when the list opens, so the next click on another
    // cell completes a pair.
    ui->StartSelectMode(2);
    ASSERT_TRUE(ui->m_IsSelectMode);
    EXPECT_TRUE(ui->m_WindowTeam->activeSelf());
    // Cells 4 and 5 are read below, so six cards are needed: three in the team and three outside
    // it.
    ASSERT_GE(ui->m_WindowTeamData.size(), 6u);
    // Cells 0 to 2 are the team's slots.
    EXPECT_EQ(ui->m_WindowTeamData[0]->ID, 1001);
    EXPECT_EQ(ui->m_WindowTeamData[2]->ID, 1003);
    ui->SelectWindowItem(1001, 0);  // slot 2 picked, cell 0 clicked: slots 0 and 2 swap
    EXPECT_EQ(ui->m_TempTeamCards, (std::vector<int32_t>{1003, 1002, 1001}));
    EXPECT_EQ(ui->m_SelectLoc, -1);
    ui->StartSelectMode(2);  // the list is open: only the pick changes
    const int32_t outside = ui->m_WindowTeamData[4]->ID;
    ui->SelectWindowItem(outside, 4);  // a card outside the team goes into slot 2
    EXPECT_EQ(ui->m_TempTeamCards[2], outside);
    // A card outside the team picked first: only cells 0 to 2 and itself are usable.
    const int32_t fifth = ui->m_WindowTeamData[5]->ID;
    // No pick is pending after the last exchange, so this click makes cell 5 the pick and changes
    // no slot.
    ui->SelectWindowItem(fifth, 5);
    EXPECT_EQ(ui->m_SelectLoc, 5);
    ui->SetWindowTeamData();
    int usable = 0;
    // Cells without a card are skipped. With an outside card picked, the three slots and the
    // picked cell itself are usable, which gives 4.
    for (int i = 0; i < ui->m_TeamList->liveCount(); ++i)
        if (auto* cell = dynamic_cast<MainStageWindowTeamItem*>(ui->m_TeamList->liveCell(i)); cell && cell->CardData)
            usable += cell->m_CanUse ? 1 : 0;
    EXPECT_EQ(usable, 4);
    ui->SelectWindowItem(fifth, 5);  // the same cell again only clears the pick
    EXPECT_EQ(ui->m_SelectLoc, -1);
    EXPECT_EQ(ui->m_TempTeamCards[1], 1002);
    ui->SelectWindowItem(fifth, 5);
    // The pick now goes the other way round, outside card first and slot second. The result is the
    // same as picking the slot first: the card enters slot 1.
    ui->SelectWindowItem(ui->m_TempTeamCards[1], 1);  // into slot 1
    EXPECT_EQ(ui->m_TempTeamCards[1], fifth);
    // The edited page compares with the saved team.
    EXPECT_EQ(ui->m_Pages[1]->m_Elements[1]->m_CardData->ID, fifth);
    // Ok sends all three ids once; the saved team changes only with the answer.
    ClearSent();
    ui->ChangeMember();
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], "UISetTeamMembers(0:" + std::to_string(ui->m_TempTeamCards[0]) + "," + std::to_string(fifth) +
                             "," + std::to_string(outside) + ")");
    EXPECT_FALSE(ui->m_IsSelectMode);
    // Slot 1 of the saved team still holds 1002 right after the send.
    EXPECT_EQ(DB::Team()->GetTeamData(0)->m_IDs[1], 1002);
    // The mode flag drops at once, but the window stays active until it has slid out, so some
    // frames must pass.
    Frames(15);
    EXPECT_FALSE(ui->m_WindowTeam->activeSelf());  // slid out
    // Ok without a change sends nothing.
    ui->StartSelectMode(0);
    // Earlier sends are dropped first, so an empty record proves that this Ok sent nothing.
    ClearSent();
    ui->ChangeMember();
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MainStageUITest, AFourthExpertIsRefusedAndOkKeepsThePicks) {
    // These three experts are owned and fill the first cells of the list in this order, which the
    // cell checks below rely on.
    for (int32_t id : {1, 2, 5}) DB::Card()->Experts().Set(id, std::make_unique<ExpertData>(id, 1));
    MainStageUI* ui = OpenScreen();
    ASSERT_TRUE(ui);
    ui->StartSubSelectMode();
    ASSERT_TRUE(ui->m_IsSelectSubMode);
    ui->StartSelectMode(0);  // refused while the expert list is open
    EXPECT_FALSE(ui->m_IsSelectMode);
    // The fourth id arrives when three are picked and is dropped; it does not push out an older
    // pick.
    for (int32_t id : {1, 2, 5, 9}) ui->SelectSubMember(id);
    EXPECT_EQ(ui->m_SubTempIDs, (std::vector<int32_t>{1, 2, 5}));
    // Clicking a picked expert removes it, which frees a place. The next id is appended at the
    // end, so the order becomes 1, 5, 9 and not 1, 9, 5.
    ui->SelectSubMember(2);
    ui->SelectSubMember(9);
    EXPECT_EQ(ui->m_SubTempIDs, (std::vector<int32_t>{1, 5, 9}));
    ASSERT_GE(ui->m_SubCells.size(), 3u);
    // Cell 0 is expert 1, still picked. Cell 1 is expert 2, just removed.
    EXPECT_TRUE(ui->m_SubCells[0]->m_IsSelect);
    EXPECT_FALSE(ui->m_SubCells[1]->m_IsSelect);
    // Ok copies the picks to the stage data, closes the list and redraws the slots, so slot 1 now
    // holds expert 5.
    ui->ChangeSubMember();
    EXPECT_EQ(Stage().m_StageData.m_ExpertsID, (std::vector<int32_t>{1, 5, 9}));
    EXPECT_FALSE(ui->m_IsSelectSubMode);
    EXPECT_EQ(ui->m_SubTeamElements[1]->m_ID, 5);
}

// The numbers are chosen to land one point below the one star score: 999 x 100 / 100 = 999 against
// 1000, with empty slots, no character part and no partner adding to it.
TEST_F(MainStageUITest, HelperBelowTheMinimumWarnsAndTheRhythmStageAsksFirst) {
    // The row is edited before the screen opens, as its event decides which hints are shown.
    m_Row.m_Event = EStageEventType::eSET_Music;
    m_Row.m_Attr1Value = 100;
    m_Row.m_Attr2Value = m_Row.m_Attr3Value = m_Row.m_Attr4Value = 0;
    m_Row.m_ScoreStar1 = 1000;
    DB::Card()->Cards().Find(1001)->get()->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr1, 999);
    DB::Team()->GetTeamData(0)->m_IDs = {1001, 0, 0};
    DB::Char()->DisplayData().m_BaseAttr.Clear();  // no character part
    MainStageUI* ui = OpenScreen();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->m_Helper->activeSelf());
    EXPECT_FALSE(ui->m_FanTeam->activeSelf());
    EXPECT_TRUE(ui->m_Tip[0]->activeSelf());
    EXPECT_EQ(ui->m_CurrentScore, 999);
    EXPECT_EQ(ui->m_MinScore, 1000);
    EXPECT_EQ(ui->m_Message->text(), "分數太低了，換個隊伍吧！");
    EXPECT_EQ(ui->m_CurrentScoreText->text(), "目前估計 <color=#DC3E69FF>999</color>");
    EXPECT_EQ(ui->m_Mascot->sprite(), ui->m_Danger->sprite());
    // With a score that is too low, GoNext opens a question and holds back the next screen. The
    // five frames further down show that no load is asked before Yes.
    ui->GoNext();
    ASSERT_TRUE(Until([] { return Box() != nullptr; }));
    EXPECT_EQ(Box()->m_TxtContentMid->text(), "估計分數不足以過關，確定要開始嗎？");
    Frames(5);
    EXPECT_EQ(Opened().find("ui_mainstage_performance"), std::string::npos);
    Box()->m_BtnTime = -100;
    Box()->OnYesButton();
    // The performance screen is a later screen: its load is asked (a bare template).
    EXPECT_TRUE(Until([this] { return Opened().find("ui_mainstage_performance") != std::string::npos; }));
    // Empty slots are handed on as 0, so the list keeps three entries and each card its position.
    EXPECT_EQ(Stage().m_StageData.m_CardIDs, (std::vector<int32_t>{1001, 0, 0}));
}

TEST_F(MainStageUITest, MessageStageGoesOnAtOnceAndStagesWithoutTagsNeedNoExperts) {
    m_Row.m_Event = EStageEventType::eSET_MessageEliminate;
    // A list with the single entry 0 means that the stage asks for no tags. With both lists like
    // this the expert slots are marked as not needed.
    m_Row.m_AbilityList = {0};
    m_Row.m_PersonalityList = {0};
    MainStageUI* ui = OpenScreen();
    ASSERT_TRUE(ui);
    EXPECT_TRUE(ui->m_Tip[1]->activeSelf());
    EXPECT_EQ(ui->m_HelperTitle->text(), "直播助手");
    EXPECT_TRUE(ui->m_NoExpert->activeSelf());
    EXPECT_TRUE(ui->m_SubTeamElements[0]->m_IsNoNeed);
    // An expert left from before must go: with nothing asked for, the automatic choice is empty
    // and replaces the old list.
    Stage().m_StageData.m_ExpertsID = {1};
    ui->AutoSetTeam();
    EXPECT_TRUE(Stage().m_StageData.m_ExpertsID.empty());
    EXPECT_EQ(Toasts().back(), "自動編隊完成");
    // No question is answered here, unlike on the rhythm stage: the load is asked directly.
    ui->GoNext();
    EXPECT_TRUE(Until([this] { return Opened().find("ui_mainstage_performance") != std::string::npos; }));
    EXPECT_EQ(Stage().m_StageData.m_CardIDs, (std::vector<int32_t>{1001, 1002, 1003}));
}

// Gives an empty name for a missing image or one without a sprite yet, so it can be polled while a
// picture is still loading.
static std::string SpriteName(const engine::Image* image) {
    const auto sprite = image ? image->sprite() : nullptr;
    return sprite ? sprite->name() : std::string();
}
// Counts tags whose own active flag is set, whether or not a parent is hidden. Tags without an
// item are not counted.
static int ShownTags(const std::vector<std::unique_ptr<TagItem>>& tags) {
    int n = 0;
    for (const auto& t : tags) n += t->m_Item && t->m_Item->activeSelf();
    return n;
}

// Level and stars are changed through pointers into the card store before the screen opens, so the
// first drawing already uses them.
TEST_F(MainStageUITest, ATeamCellShowsLevelStarsBackgroundNamesAndTheSlotPicture) {
    ::CardData* r = DB::Card()->Cards().Find(1001)->get();
    r->Lv = 12;
    r->Star = 3;
    ::CardData* ssr = DB::Card()->Cards().Find(1003)->get();
    ssr->Lv = 7;
    ssr->Star = 5;
    MainStageUI* ui = OpenScreen();
    ASSERT_TRUE(ui);
    TeamElement* first = ui->m_Pages[1]->m_Elements[0].get();
    TeamElement* third = ui->m_Pages[1]->m_Elements[2].get();
    // The cell points at the store's own card and holds no copy. The evolve cases below depend on
    // this: they change the card and only call SetData again.
    ASSERT_EQ(first->m_CardData, r);
    EXPECT_EQ(first->m_TxtLv->text(), "12");
    EXPECT_EQ(first->m_CardName->text(), "練習室的夜晚");
    EXPECT_EQ(first->m_CharName->text(), "林柏宇");
    EXPECT_EQ(third->m_CardName->text(), "星空下的承諾");
    EXPECT_EQ(third->m_CharName->text(), "顧星辰");
    for (int i = 0; i < TeamElement::kStars; ++i) {
        EXPECT_EQ(first->m_Stars[static_cast<size_t>(i)]->activeSelf(), i < 3) << "star " << i;
        EXPECT_EQ(third->m_Stars[static_cast<size_t>(i)]->activeSelf(), i < 5) << "star " << i;
    }
    // The slot picture and the large background of the card's leading attribute.
    EXPECT_TRUE(Until([&] { return SpriteName(first->m_ImgCard.get()) == "card_1001_1_4"; })) << SpriteName(first->m_ImgCard.get());
    EXPECT_TRUE(Until([&] { return SpriteName(first->m_ImgBG.get()) == "cardbg_large_01r"; })) << SpriteName(first->m_ImgBG.get());
    EXPECT_TRUE(Until([&] { return SpriteName(third->m_ImgBG.get()) == "cardbg_large_03r"; }));
    EXPECT_EQ(first->m_ImgAttr->sprite(), ui->m_AttrFrames[0]->sprite());
    EXPECT_EQ(first->m_RareFrame->sprite(), ui->m_RareFrames[2]->sprite());
    // The support mark belongs to the partner's slot, index 3 on the page.
    EXPECT_FALSE(first->m_Support->activeSelf());
    EXPECT_TRUE(ui->m_Pages[1]->m_Elements[3]->m_Support->activeSelf());

    // An evolved card takes its evolved picture only while it is shown evolved.
    struct Case {
        bool evolved, shown;
        const char* picture;
    };
    // The middle number of the picture name becomes 2 when both flags are set and is 1 otherwise.
    // The second case also makes the cell change back from the evolved picture.
    for (const Case c : {Case{true, true, "card_1001_2_4"}, Case{true, false, "card_1001_1_4"}, Case{false, true, "card_1001_1_4"}}) {
        SCOPED_TRACE(c.picture);
        r->IsEvolve = c.evolved;
        r->IsShowEvolve = c.shown;
        first->SetData();
        EXPECT_TRUE(Until([&] { return SpriteName(first->m_ImgCard.get()) == c.picture; })) << SpriteName(first->m_ImgCard.get());
    }
}

// Page cells are reused from team to team. Slot 1 of the middle page first shows card 1002 and
// then has to drop its picture and name when team 1 brings a 0 there.
TEST_F(MainStageUITest, AnEmptyTeamSlotShowsItsMarkNotTheCardItShowedBefore) {
    DB::Team()->GetTeamData(1)->m_IDs = {1002, 0, 1003};
    MainStageUI* ui = OpenScreen();
    ASSERT_TRUE(ui);
    TeamElement* second = ui->m_Pages[1]->m_Elements[1].get();
    ASSERT_TRUE(second->m_CardData);
    EXPECT_TRUE(second->m_Img->gameObject()->activeSelf());
    EXPECT_FALSE(second->m_Empty->activeSelf());
    ui->NextTeam();
    // Longer than the 1.1 s of the slide, so the pages have been redrawn.
    m_Rt->Seconds(1.2);
    EXPECT_EQ(second->m_CardData, nullptr);
    EXPECT_TRUE(second->m_Empty->activeSelf());
    EXPECT_FALSE(second->m_Img->gameObject()->activeSelf());
    EXPECT_FALSE(second->m_CardName->gameObject()->activeSelf());
}

TEST_F(MainStageUITest, ExpertSlotsShowOnlyOwnedExpertsWithTheirTags) {
    // Expert 2 is in the table but not owned: its slot stays empty.
    DB::Card()->Experts().Set(1, std::make_unique<ExpertData>(1, 1));
    DB::Card()->Experts().Set(5, std::make_unique<ExpertData>(5, 1));
    Stage().m_StageData.m_ExpertsID = {1, 2};
    MainStageUI* ui = OpenScreen();
    ASSERT_TRUE(ui);
    ASSERT_FALSE(ui->m_NoExpert->activeSelf());
    SubTeamElement* owned = ui->m_SubTeamElements[0].get();
    SubTeamElement* unowned = ui->m_SubTeamElements[1].get();
    SubTeamElement* none = ui->m_SubTeamElements[2].get();
    ASSERT_TRUE(owned->m_ExpertData);
    EXPECT_TRUE(owned->m_Card->activeSelf());
    EXPECT_FALSE(owned->m_Plus->activeSelf());
    EXPECT_EQ(owned->m_TxtName->text(), "聲樂老師 葉蓁");
    EXPECT_TRUE(Until([&] { return SpriteName(owned->m_CardImg.get()) == "expert_1"; })) << SpriteName(owned->m_CardImg.get());
    // Abilities 1 to 3 then traits 1 to 6, on clones of the hidden template; the empty
    // trait cells (0) are made and hidden.
    ASSERT_EQ(owned->m_TagItems.size(), 9u);
    // Three abilities and three traits are filled, so 6 of the 9 tags show.
    EXPECT_EQ(ShownTags(owned->m_TagItems), 6);
    EXPECT_FALSE(owned->m_BaseAttr->activeSelf());
    EXPECT_EQ(owned->m_TagItems[0]->m_txt->text(), "歌唱");
    EXPECT_EQ(owned->m_TagItems[3]->m_txt->text(), "溫柔");
    // Index 2 is the third ability. Traits start at index 3, so index 5 is the third trait.
    EXPECT_EQ(owned->m_TagItems[2]->abilityType, 6);
    EXPECT_EQ(owned->m_TagItems[5]->personalityType, 2);
    EXPECT_FALSE(owned->m_TagItems[8]->m_Item->activeSelf());
    for (SubTeamElement* e : {unowned, none}) {
        EXPECT_EQ(e->m_ExpertData, nullptr);
        EXPECT_FALSE(e->m_Card->activeSelf());
        EXPECT_TRUE(e->m_Plus->activeSelf());
        EXPECT_FALSE(e->m_NoNeed->activeSelf());
    }
    // The slot keeps the id it was given even though it is drawn as empty.
    EXPECT_EQ(unowned->m_ID, 2);

    // The list holds the owned experts only, with their tags and the chosen mark.
    ui->StartSubSelectMode();
    ASSERT_GE(ui->m_SubCells.size(), 2u);
    SubTeamSelectElement* cell = ui->m_SubCells[0].get();
    EXPECT_EQ(cell->m_Item->name(), "0");
    EXPECT_EQ(cell->m_TxtName->text(), "聲樂老師 葉蓁");
    EXPECT_EQ(ShownTags(cell->m_TagItems), 6);
    EXPECT_TRUE(cell->m_Select->activeSelf());
    EXPECT_FALSE(ui->m_SubCells[1]->m_Select->activeSelf());
    EXPECT_EQ(ui->m_SubCells[1]->m_TxtName->text(), "攝影師 阿鏡");
    // A slot re-drawn with another expert reuses its tags.
    ui->SelectSubMember(1);
    // The list opened with 1 and 2 picked, so the clicks on 1 and 2 remove them and the click on 5
    // adds it, leaving only 5.
    ui->SelectSubMember(2);
    ui->SelectSubMember(5);
    ui->ChangeSubMember();
    EXPECT_EQ(Stage().m_StageData.m_ExpertsID, (std::vector<int32_t>{5}));
    EXPECT_EQ(ui->m_SubTeamElements[0]->m_TxtName->text(), "攝影師 阿鏡");
    // Still 9 after the second drawing and not 18: tags are filled again, not added.
    EXPECT_EQ(ui->m_SubTeamElements[0]->m_TagItems.size(), 9u);
    EXPECT_EQ(ui->m_SubTeamElements[0]->m_TagItems[0]->abilityType, 9);
}

TEST_F(MainStageUITest, NoNeedSlotsShowOnlyTheirMarkAndTakeNoTapAndAnEmptyTraitColumnHidesItsTag) {
    DB::Card()->Experts().Set(1, std::make_unique<ExpertData>(1, 1));
    m_Row.m_AbilityList = {0};
    m_Row.m_PersonalityList = {0};
    Stage().m_StageData.m_ExpertsID = {1};
    MainStageUI* ui = OpenScreen();
    ASSERT_TRUE(ui);
    ASSERT_TRUE(ui->m_NoExpert->activeSelf());
    for (auto& e : ui->m_SubTeamElements) {
        // Whatever the slot holds, only the mark shows.
        for (int32_t id : {1, 0}) {
            // Slots are tried with an owned expert and with none, because the not needed mark has
            // to win over both the card and the plus sign.
            e->m_ID = id;
            e->m_IsNoNeed = true;
            e->SetData();
            EXPECT_TRUE(e->m_NoNeed->activeSelf()) << id;
            EXPECT_FALSE(e->m_Card->activeSelf()) << id;
            EXPECT_FALSE(e->m_Plus->activeSelf()) << id;
        }
        Click(e->m_Item.get());
        EXPECT_FALSE(ui->m_IsSelectSubMode);
    }

    // An expert row without its second ability: five tags, the second made and hidden.
    const ExpertData* owned = DB::Card()->GetExpertdByID(1);
    ASSERT_TRUE(owned && owned->data);
    // The expert reads its table row through a pointer. Aiming it at an edited copy gives an
    // expert with a gap in the middle while the table stays as it is.
    ZyExpertQueryRow row = *owned->data;
    row.m_Ability2 = EZyAbilityType{};
    const_cast<ExpertData*>(owned)->data = &row;
    SubTeamElement& slot = *ui->m_SubTeamElements[0];
    slot.m_ID = 1;
    slot.m_IsNoNeed = false;
    slot.SetData();
    ASSERT_EQ(slot.m_TagItems.size(), 9u);
    // One fewer than the usual 6. The gap keeps its cell, so the third ability stays at index 2
    // and does not move up.
    EXPECT_EQ(ShownTags(slot.m_TagItems), 5);
    EXPECT_FALSE(slot.m_TagItems[1]->m_Item->activeSelf());
    EXPECT_TRUE(slot.m_TagItems[2]->m_Item->activeSelf());
    EXPECT_TRUE(slot.m_Card->activeSelf());
    EXPECT_FALSE(slot.m_NoNeed->activeSelf());
    // The counterpart to the refused tap above: with the mark off, the same slot opens the expert
    // list.
    Click(slot.m_Item.get());
    EXPECT_TRUE(ui->m_IsSelectSubMode);
}

TEST_F(MainStageUITest, ATapOnATeamCardOpensTheCardListAtItsSlotAndOnThePartnersCardGoesBack) {
    MainStageUI* ui = OpenScreen();
    ASSERT_TRUE(ui);
    TeamElement* second = ui->m_Pages[1]->m_Elements[1].get();
    ASSERT_EQ(second->m_Loc, 1);
    Click(second->m_Item.get());
    EXPECT_TRUE(ui->m_IsSelectMode);
    EXPECT_EQ(ui->m_SelectLoc, 1);
    ui->CloseWindowTeamTweener(false);
    // The card list has to be gone before the next tap, and the button time is reset again for it.
    ASSERT_TRUE(Until([ui] { return !ui->m_WindowTeam->activeSelf(); }));
    ui->m_BtnTime = -100;
    TeamElement* partner = ui->m_Pages[1]->m_Elements[3].get();
    // A location of -1 marks the partner's slot, which is no position in the team. Tapping it
    // leaves the screen and must not open the card list.
    ASSERT_EQ(partner->m_Loc, -1);
    // The tap may destroy the screen, so it is watched through a reference that can be tested
    // afterwards; the raw pointer must not be used after the click.
    engine::Ref<MainStageUI> screen(ui);
    Click(partner->m_Item.get());
    // The screen may be gone already: only a screen still there is asked.
    if (screen) {
        EXPECT_FALSE(screen->m_IsSelectMode);
    }
    EXPECT_TRUE(Until([] { return !UIManager::IsExistUI(EUI::ui_mainstage); }));
}

// The partner card's cooperation buff row names the buff line; without one it says so.
TEST_F(MainStageUITest, TheBuffLineNamesThePartnersCooperationBuffOrNoBuff) {
    struct Case {
        int32_t card;  // 0: no partner
        const char* line;
    } cases[] = {{1001, "合作加成：全屬性+5%"}, {1002, "合作加成：決斷+10%"}, {999999, "合作加成：No Buff"}, {0, "合作加成：No Buff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // The partner of the previous case stays in the stage data, so it is removed first;
        // otherwise the case with card 0 would still see one.
        Stage().m_StageData.m_FriendData.reset();
        if (c.card) {
            auto partner = std::make_shared<FriendData>();
            partner->MainCard = std::make_shared<CardData>(c.card, 10, 1, false);
            Stage().m_StageData.m_FriendData = partner;
        }
        MainStageUI* ui = OpenScreen();
        ASSERT_TRUE(ui);
        EXPECT_EQ(ui->m_Buff->text(), c.line);
        // The screen is destroyed so that the next case opens a new one and draws the line from
        // its own partner.
        UIManager::main->DestroyUI(EUI::ui_mainstage);
        Frames(2);
    }
}

// Editing slot 2: 1004 (attribute 1 at 400, attribute 2 at 0) for 1003 (300 and 10) raises the
// first sum and lowers the second against the saved team; the pages not edited stay white.
TEST_F(MainStageUITest, TheEditedPageColoursEachAttributeAgainstTheSavedTeam) {
    DB::Card()->Cards().Find(1004)->get()->BaseAttr.Set(EBaseAttrDataType::eBAD_Attr2, 0);
    MainStageUI* ui = OpenScreen();
    ASSERT_TRUE(ui);
    auto colour = [&](size_t page, size_t k) { return ui->m_Pages[page]->m_Attrs[k]->color(); };
    const engine::Color white{1, 1, 1, 1}, green{0, 1, 0, 1}, red{1, 0, 0, 1};
    // 100 + 200 + 300 from cards 1001 to 1003.
    EXPECT_EQ(ui->m_Pages[1]->m_Attrs[0]->text(), "600");
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(colour(1, k), white) << k;
    ui->StartSelectMode(2);
    // Past the three slots the test does not assume an order, so the cell of card 1004 is searched
    // for. An index of 3 or more confirms that the card is outside the team.
    int32_t cell = -1;
    for (size_t i = 0; i < ui->m_WindowTeamData.size(); ++i)
        if (ui->m_WindowTeamData[i]->ID == 1004) cell = static_cast<int32_t>(i);
    ASSERT_GE(cell, 3);
    ui->SelectWindowItem(1004, cell);
    ASSERT_EQ(ui->m_TempTeamCards, (std::vector<int32_t>{1001, 1002, 1004}));
    EXPECT_EQ(ui->m_Pages[1]->m_Attrs[0]->text(), "700");
    EXPECT_EQ(colour(1, 0), green);
    // 10 + 10 + 0 = 20 against 30 in the saved team, hence red. The first sum went from 600 to
    // 700, hence green, and the third is unchanged and stays white.
    EXPECT_EQ(ui->m_Pages[1]->m_Attrs[1]->text(), "20");
    EXPECT_EQ(colour(1, 1), red);
    EXPECT_EQ(colour(1, 2), white);
    EXPECT_EQ(colour(0, 0), white);
    EXPECT_EQ(colour(2, 0), white);
}

// The stage's event marks and the expert lock (parameter 151 names the unlock row).
TEST_F(MainStageUITest, EventMarksAndTheExpertLockFollowTheStageAndTheUnlockRow) {
    using E = EStageEventType;
    struct Case {
        E event;
        bool locked, select, play;
    } cases[] = {
        {E::eSET_Select, false, true, false}, {E::eSET_Option, true, true, false},  {E::eSET_Random, false, false, true},
        {E::eSET_Combo, true, false, true},   {E::eSET_Music, false, false, false},
    };
    // The parameter's value is the id of the unlock row, not the lock state itself.
    int32_t row = 0;
    ASSERT_TRUE(QueryDB::Param()->GetIntValue(EParamIndex::e151_MainstageExpertOpen, row));
    SystemLockState* lock = DB::Char()->GetSystemLockData().Find(row);
    // A missing entry is added and then looked up again, so that lock points at the entry inside
    // the store and setting it below reaches the screen.
    if (!lock) {
        DB::Char()->GetSystemLockData().LockList().push_back(SystemLockState{row, false, false});
        lock = DB::Char()->GetSystemLockData().Find(row);
    }
    ASSERT_TRUE(lock);
    for (const Case& c : cases) {
        // Event and lock state in one number: the last digit is 1 when locked.
        SCOPED_TRACE(static_cast<int>(c.event) * 10 + c.locked);
        m_Row.m_Event = c.event;
        // Set before opening, since the expert panel is expected in its locked or open form as
        // soon as the screen is up.
        lock->m_isLock = c.locked;
        MainStageUI* ui = OpenScreen();
        ASSERT_TRUE(ui);
        EXPECT_EQ(ui->m_StageSelect->activeSelf(), c.select);
        EXPECT_EQ(ui->m_StagePlay->activeSelf(), c.play);
        EXPECT_EQ(ui->m_MaskLock->activeSelf(), c.locked);
        EXPECT_EQ(ui->m_SubHint->activeSelf(), !c.locked);
        EXPECT_EQ(ui->m_SubTeam->activeSelf(), !c.locked);
        // Locked, the lock is the panel's one message.
        EXPECT_EQ(ui->m_NoExpert->activeInHierarchy(), !c.locked && ui->m_NoExpert->activeSelf());
        UIManager::main->DestroyUI(EUI::ui_mainstage);
        Frames(2);
    }
    // Leaves the entry unlocked after the last case.
    lock->m_isLock = false;
}

// A team switch closes an open card list, is refused while the expert list is open and
// while a tutorial plays.
TEST_F(MainStageUITest, TeamSwitchesCloseTheCardListAndWaitForTheExpertListAndTutorials) {
    MainStageUI* ui = OpenScreen();
    ASSERT_TRUE(ui);
    ui->StartSelectMode(1);
    ASSERT_TRUE(ui->m_IsSelectMode);
    // The open card list does not block the switch: it is closed, the pick is cleared, and the
    // team changes in the same call.
    ui->NextTeam();
    EXPECT_FALSE(ui->m_IsSelectMode);
    EXPECT_EQ(ui->m_SelectLoc, -1);
    EXPECT_EQ(ui->m_NowTeamID, 1);
    m_Rt->Seconds(1.2);
    ui->StartSubSelectMode();
    ASSERT_TRUE(ui->m_IsSelectSubMode);
    // Both directions are refused while experts are being chosen. The id stays, no slide starts,
    // and the list remains open.
    ui->NextTeam();
    ui->PreTeam();
    EXPECT_EQ(ui->m_NowTeamID, 1);
    EXPECT_FALSE(ui->m_PageSwitch.IsRunning());
    EXPECT_TRUE(ui->m_IsSelectSubMode);
    ui->ChangeSubMember();
    ASSERT_FALSE(ui->m_IsSelectSubMode);
    tutorial = true;  // the fixture's tutorial runner plays
    ui->PreTeam();
    EXPECT_EQ(ui->m_NowTeamID, 1);
    tutorial = false;
    // The same call works once the tutorial is over, so the refusal leaves nothing behind that
    // blocks later switches.
    ui->PreTeam();
    EXPECT_EQ(ui->m_NowTeamID, 0);
}

}  // namespace
}  // namespace maptest
