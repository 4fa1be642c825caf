// Flow 22 through the client's dispatcher and real Lua tables: the refresh codes
// of every operation in order, the records and the missions' locks, the
// open-stage notice and the greeting pushes, the finished stage's first-clear
// rewards, analytics and the result screen or the dialogue scene.
#include "client/store/core/Pusher.h"
#include "client/store/items/ZyItemData.h"
#include "client/tables/ItemQueryTable.h"
#include "tests/client/store/player/StageTestSupport.h"

namespace {

using stagetest::MapRow;
using stagetest::SampleSheet;

// State(main chapter, main stage, hard chapter, hard stage, way, way end): a stage-state table.
constexpr const char* kState = R"(
function State(mc, ms, hc, hs, way, wayEnd)
    return { MainOpenChapter = mc, MainOpenStage = ms, HardOpenChapter = hc, HardOpenStage = hs,
             Actor1OpenChapter = 1, Actor1OpenStage = 2, Actor2OpenChapter = 3, Actor2OpenStage = 4,
             Actor3OpenChapter = 5, Actor3OpenStage = 6, Actor4OpenChapter = 7, Actor4OpenStage = 8,
             EndJudgeType = 2, StageWayType = way or 1, StageWayEndType = wayEnd or 0 }
end
)";

class StageFlowTest : public stagetest::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StageWorld({
            // Story stages 15 and 16 with both first-clear rewards and a three-star one.
            MapRow("1001", {{"m_Id", "15"}, {"m_FirstPass3StarGet", "501"}, {"m_FirstPass3StarGetNum", "1"}}),
            MapRow("1001", {{"m_Id", "16"}}),
            // A performance stage whose second reward has amount 0 and no three-star item.
            MapRow("1002", {{"m_Id", "17"}, {"m_FirstPassGet", "301"}, {"m_FirstPassGetNum", "3"},
                            {"m_FirstPassGet2", "302"}, {"m_FirstPassGetNum2", "0"}, {"m_FirstPass3StarGet", "0"}}),
            // The normal and the hard stage 5 of chapter 2.
            MapRow("1102", {{"m_Id", "1505"}, {"m_Chapter", "2"}, {"m_Stage", "5"}}),
            MapRow("2002", {{"m_Id", "2505"}, {"m_Chapter", "2"}, {"m_Stage", "5"}}),
        }));
        Lua(kState);
        StageScreenService::DialogSystemUI_Leave.Fill([this] { ++m_Leaves; });
        StageScreenService::MapUI_SetNewest.Fill([this](ZyUI::UI*) { ++m_Newest; });
    }
    void TearDown() override {
        StageScreenService::DialogSystemUI_Leave.Clear();
        StageScreenService::MapUI_SetNewest.Clear();
        StageTest::TearDown();
    }
    void F22(int32_t op, const std::string& table) { Flow(22, op, "StageInfo = " + table); }
    static OpenStageMessageHandler* OpenStage() {
        return MessageCenter::Handler<OpenStageMessageHandler>(EMessageType::eMT_OpenStage);
    }
    static std::string Name(int32_t item) { return QueryDB::Item()->GetDataByID(item)->m_Name; }
    static std::vector<std::string> Achieved() {
        std::vector<std::string> names;
        for (const auto& e : qmsdk::StandIn::AnalyticsEvents())
            if (e.name.find("stage_achieved") != std::string::npos) names.push_back(e.name + "|" + e.json);
        return names;
    }
    static std::vector<std::string> Toasts() {
        std::vector<std::string> t = playertest::QueuedToasts();
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            h->m_SystemMessageQueue.clear();
        return t;
    }

    int m_Leaves = 0;
    int m_Newest = 0;
};

TEST_F(StageFlowTest, EveryOperationRaisesItsCodesInOrder) {
    struct Case {
        int32_t op;
        const char* table;
        std::vector<int32_t> codes;
    };
    const Case cases[] = {
        {0, "{StageID = 1001}", {12}},
        {1, "{{ID = 1001, Score = 0, IsComplete = true}}", {10}},
        {2, "{{ID = 1002, Score = 2100, IsComplete = true, PlayTimes = 2}}", {10}},
        {3, "{{ID = 1003, Score = 5, IsComplete = false}}", {10}},
        {4, "State(0, 3, 1, 1)", {10}},
        {5, "State(0, 3, 1, 1)", {10, 26, 127}},
        {6, "{{ID = 1003}}", {10}},
        {7, "{}", {13}},
        {8, "{StageID = 1003}", {}},
        {9, "{{WayType = 1, StoryNormal = 1, StoryGood = 2, ExtraNormal = 3, ExtraGood = 4}}", {10, 28}},
        {10, "State(0, 3, 1, 1, 1, 2)", {10}},
        {11, "{{StageClassType = 1, StageType = 2, Chapter = 0, StarAmount = 5}}", {10, 128}},
        {12, "{{StarAmountID = 3}}", {10, 128}},
        {13, "{{ID = 1002}}", {10}},
        {14, "{{ID = 1001}}", {}},
        {-1, "{{ID = 1001}}", {}},
    };
    Codes();
    for (const Case& c : cases) {
        F22(c.op, c.table);
        EXPECT_EQ(Codes(), c.codes) << "op " << c.op;
    }
    const StageDB& s = Stages();
    EXPECT_EQ(s.CurrentStageID(), 1001);
    EXPECT_EQ(s.GetCompleteStageData(1002)->MaxScore(), 2100);
    EXPECT_EQ(s.GetCompleteStageData(1002)->DailyPlayTimes(), 2);
    EXPECT_EQ(s.GetCompleteStageData(1003), nullptr);  // reset by op 6
    EXPECT_EQ(s.m_MainStageOpen.m_Stage, 3);
    EXPECT_EQ(s.m_NowMainStageState, 2);
    EXPECT_EQ(s.m_WayType, 1);
    EXPECT_EQ(s.m_WayEndType, 2);
    EXPECT_EQ(s.m_DateOpen.at(EDateClass::eDC_Char4).m_Chapter, 7);
    EXPECT_EQ(s.m_DateOpen.at(EDateClass::eDC_Char4).m_Stage, 8);
    EXPECT_EQ(s.m_WayScoreDict.at(1).m_ExtraGoodEnd, 4);
    EXPECT_EQ(Chars().WayValue().at(ZyType::EEndWayType::EEW_Way2), 6);
    EXPECT_EQ(s.GetChapterStar(1, 2, 0, 0)->m_StarAmount, 5);
    EXPECT_TRUE(s.m_RewardStarSet.contains(3));
    EXPECT_TRUE(s.HasGotFirstTime3Star(1002));
    // Stage 1002 is complete: the male-lead state of its row (state 3, lead 1).
    EXPECT_EQ(Player().CharState[1], 3);
    // Op 8 of a story stage leaves the dialogue scene; op 14 and -1 log nothing.
    EXPECT_EQ(m_Leaves, 1);
    EXPECT_EQ(m_Newest, 0);  // no map stacked
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "Unmaintained"));
}

TEST_F(StageFlowTest, OnlyCompletedRecordsUpdateTheMissionLocks) {
    F22(3, "{{ID = 1002, Score = 1, IsComplete = false}}");
    EXPECT_FALSE(Missions().MissionUnlocks().has_value());
    F22(1, "{{ID = 1001, Score = 0, IsComplete = true}}");
    ASSERT_TRUE(Missions().MissionUnlocks().has_value());
    // Built now: mission 3 (stages 1001 or 1002) opens; 2 (stage 1002) waits; 1 ([0]) waits for the next clear.
    EXPECT_TRUE(Missions().IsMissonUnlock(3));
    EXPECT_FALSE(Missions().IsMissonUnlock(2));
    EXPECT_FALSE(Missions().IsMissonUnlock(1));
    F22(2, "{{ID = 1002, Score = 1, IsComplete = true}}");
    EXPECT_TRUE(Missions().IsMissonUnlock(2));
    EXPECT_TRUE(Missions().IsMissonUnlock(1));
}

TEST_F(StageFlowTest, ARepeatedDialogueGroupKeepsItsLastChoiceAndTheMessageGoesOn) {
    F22(1, R"({{ID = 1001, IsComplete = true, DialogSelect = {{GroupID = 7, Select = 1}, {GroupID = 7, Select = 3},
                                                            {GroupID = 8, Select = 2}}},
             {ID = 1003, IsComplete = true}})");
    EXPECT_EQ(Codes(), std::vector<int32_t>{10});
    EXPECT_EQ(Stages().GetDialogSelect(1001, 7), 3);
    EXPECT_EQ(Stages().GetDialogSelect(1001, 8), 2);
    EXPECT_NE(Stages().GetCompleteStageData(1003), nullptr);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Warning, "dialogue group 7 sent twice"));
}

TEST_F(StageFlowTest, TheOpenStageNoticeWaitsForAStoredPositionPastItsDefaults) {
    OpenStageMessageHandler* notice = OpenStage();
    ASSERT_NE(notice, nullptr);
    Pusher::instance();  // the local notifications
    auto greetings = [] {
        int n = 0;
        for (const auto& [id, push] : qmsdk::StandIn::ScheduledPushes()) n += id > 100 && id < 200;
        return n;
    };
    EXPECT_EQ(greetings(), 0);
    // From the defaults (0, 1): nothing, as after the login; nor from stage 1 to 2 of chapter 0.
    F22(5, "State(0, 2, 0, 1)");
    EXPECT_EQ(notice->m_StageID, 0);
    F22(5, "State(2, 4, 2, 4)");
    EXPECT_EQ(notice->m_StageID, 0);
    EXPECT_EQ(greetings(), 3);  // lead 1's morning, noon and night
    // A later advance to (2, 5): one notice of the normal stage 5 of chapter 2 on lead 1's route.
    F22(5, "State(2, 5, 2, 4)");
    EXPECT_EQ(notice->m_StageID, 1505);
    notice->Clear();
    F22(5, "State(2, 5, 2, 4)");  // nothing moved
    EXPECT_EQ(notice->m_StageID, 0);
    F22(10, "State(2, 5, 2, 5)");  // the hard position, class 2
    EXPECT_EQ(notice->m_StageID, 2505);
    EXPECT_EQ(Stages().m_HardStageOpen.m_Stage, 5);
}

TEST_F(StageFlowTest, OpEightShowsFirstClearRewardsAndAnalyticsOnlyUpToStage15) {
    F22(8, "{StageID = 15, IsFirstComplete = true, IsFirstTime3Star = true}");
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"獲得" + Name(3) + " x20", "獲得" + Name(302) + " x1",
                                                  "獲得" + Name(501) + " x1"}));
    EXPECT_EQ(Achieved(), (std::vector<std::string>{"af_stage_achieved_15|{\"Stage\":\"序章　夢想的起點 0-1\"}",
                                                    "fb_stage_achieved_15|{\"Stage\":\"序章　夢想的起點 0-1\"}",
                                                    "stage_achieved_15|{\"Stage\":\"序章　夢想的起點 0-1\"}"}));
    F22(8, "{StageID = 16, IsFirstComplete = true}");
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"獲得" + Name(3) + " x20", "獲得" + Name(302) + " x1"}));
    EXPECT_EQ(Achieved().size(), 3u);  // none for 16
    F22(8, "{StageID = 15, IsFirstComplete = false, IsFirstTime3Star = false}");
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Achieved().size(), 3u);
    // A performance stage: a head drop (UID 0) of the first reward only (the second has amount 0).
    F22(8, "{StageID = 17, IsFirstComplete = true, IsFirstTime3Star = true}");
    EXPECT_TRUE(Toasts().empty());
    const ItemDB::ItemList drops = DB::Item()->GetComposeMultiDropItem();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->UID, 0);
    EXPECT_EQ(drops[0]->ItemID(), 301);
    EXPECT_EQ(drops[0]->Amount, 3);
    EXPECT_EQ(m_Leaves, 4);  // no performance stage selected: the dialogue scene leaves each time
}

TEST_F(StageFlowTest, WithoutText2078TheToastTakesItsOwnFormat) {
    std::string text = SampleSheet("C_ZyText");
    const size_t at = text.find("\n2078\t");
    text.erase(at, text.find('\n', at + 1) - at);
    ASSERT_NO_FATAL_FAILURE(World({}, {{"TextQueryTable", text}, {"MainMapQueryTable", SampleSheet("C_MainMap")}}));
    Lua(kState);
    F22(8, "{StageID = 1001, IsFirstComplete = true}");
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"Get Item(" + Name(3) + ") x 20", "Get Item(" + Name(302) + ") x 1"}));
}

TEST_F(StageFlowTest, AFinishedPerformanceStagePushesTheResultScreenOnce) {
    F22(0, "{StageID = 17}");
    F22(8, "{StageID = 17}");
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(UIName::EUI::ui_mainstage_end); }));
    const int32_t screens = UIManager::main->GetUICount();
    F22(8, "{StageID = 17}");  // stacked already: no second one
    Frames(10);
    EXPECT_EQ(UIManager::main->GetUICount(), screens);
    EXPECT_EQ(m_Leaves, 0);
    // Ops 4 and 10 tell a stacked map to show the open chapter; op 5 does not.
    ASSERT_NE(Push(UIName::EUI::ui_map), nullptr);
    F22(4, "State(0, 1, 0, 1)");
    F22(5, "State(0, 1, 0, 1)");
    F22(10, "State(0, 1, 0, 1)");
    EXPECT_EQ(m_Newest, 2);
}

}  // namespace
