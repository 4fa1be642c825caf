// The stage, mission and buff stores against the sample world: the packed sample
// scripts on the real network core, the sample server, every flow through the
// client's dispatcher; the end of a story stage brings its first-clear toast and
// an open-stage notice, the end of a performance stage its head drops; entering a
// stage is accepted and a chapter's star reward is given once.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/items/ZyItemData.h"
#include "client/store/player/BuffDB.h"
#include "client/store/player/MissionDB.h"
#include "client/store/player/StageDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/ui/framework/MessageCenter.h"
#include "engine/core/GameObject.h"
#include "tests/client/store/player/PlayerTestSupport.h"
#include "tests/support/SampleWorldLogin.h"

namespace {

class StageSampleWorldTest : public zytest::SampleWorldLogin {
protected:
    std::map<std::string, std::string> Sheets() override {
        std::map<std::string, std::string> sheets;
        for (const auto& [cls, asset] : std::map<std::string, std::string>{
                 {"CardQueryTable", "C_Card"}, {"AbilityQueryTable", "C_ZyAbility"},
                 {"CardSublimationQueryTable", "C_CardSublimation"}, {"LevelQueryTable", "C_ZyLevel"},
                 {"FavorQueryTable", "C_Favor"}, {"ExpertQueryTable", "C_Expert"}, {"ParameterQueryTable", "C_Parameter"},
                 {"TextQueryTable", "C_ZyText"}, {"AllAttrQueryTable", "C_ZyAllAttr"}, {"SystemUnlockQueryTable", "C_SystemUnlock"},
                 {"PushQueryTable", "C_Push"}, {"CharStateQueryTable", "C_CharState"}, {"MainMapQueryTable", "C_MainMap"},
                 {"DropQueryTable", "C_Drop"}, {"MissionQueryTable", "C_Mission"}, {"BuffQueryTable", "C_Buff"},
                 {"ItemQueryTable", "C_ZyItem"}, {"CharQueryTable", "C_ZyChar"}})
            sheets[cls] = playertest::SampleSheet(asset);
        return sheets;
    }
    std::string Account() const override { return "player-stage"; }
    static std::vector<std::string> Toasts() {
        std::vector<std::string> texts;
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage)) {
            for (const SystemMessagePacket& p : h->m_SystemMessageQueue) texts.push_back(p.Content);
            h->m_SystemMessageQueue.clear();
        }
        return texts;
    }
    static OpenStageMessageHandler* OpenStage() {
        return MessageCenter::Handler<OpenStageMessageHandler>(EMessageType::eMT_OpenStage);
    }
};

TEST_F(StageSampleWorldTest, TheLoginFillsTheStoresAndTheEndOfAStageBringsItsRewardsAndNotice) {
    for (int32_t flow : {22, 31, 42, 58, 66}) EXPECT_GE(Count(flow), 1u) << "flow " << flow;
    for (auto& f : m_Flows) EXPECT_EQ(f.heightAtEnd, 0) << "flow " << f.flow;

    const StageDB& stages = *DB::Stage();
    ASSERT_NE(stages.GetCompleteStageData(1002), nullptr);
    EXPECT_EQ(stages.GetCompleteStageData(1002)->GetStar(), 2);
    EXPECT_TRUE(stages.GetCompleteStageData(1002)->CanAuto());
    EXPECT_EQ(stages.GetCompleteStageData(1003)->GetStar(), 3);
    EXPECT_EQ(stages.GetDialogSelect(1001, 1), 2);
    EXPECT_EQ(stages.m_MainStageOpen.m_Chapter, 1);
    EXPECT_EQ(stages.m_MainStageOpen.m_Stage, 2);
    EXPECT_EQ(stages.WayType(), 1);
    const MissionDB& missions = *DB::Mission();
    EXPECT_EQ(missions.DailyActivityPoint(), 10);  // the points of mission 2, the one taken
    EXPECT_EQ(missions.WeeklyActivityPoint(), 50);
    EXPECT_EQ(missions.GetWeeklyMissionProcess(3), 4);
    EXPECT_EQ(missions.GetDailyMissionProcess(1), 1);
    EXPECT_TRUE(missions.IsDailyMissionReward(2));
    const BuffDB& buffs = *DB::Buff();
    EXPECT_EQ(buffs.m_BuffDict, (std::map<int32_t, int32_t>{{1, 1}, {5, 2}}));
    EXPECT_EQ(buffs.GetCardBuff(1002, 1001, EZyRareType::eRT_R), (BuffDB::Attrs{50, 10, 10, 30}));
    // The reward-buff event's group: buffs of lead 1 in chapter 1 for main-stage experience and drops.
    ASSERT_NE(DB::Welfare()->GetRecommendActivityData(5006), nullptr);
    EXPECT_EQ(buffs.GetRewardBuff(EBuffProject::eBP_MainStageExp, 1, 1), 1500);
    EXPECT_EQ(buffs.GetRewardBuff(EBuffProject::eBP_MainStageExp, 1, 2), 100);
    EXPECT_EQ(buffs.GetRewardBuff(EBuffProject::eBP_MainStageDrop, 1, 1), 3);
    EXPECT_EQ(buffs.GetRewardBuff(EBuffProject::eBP_MainStageDrop, 0, 999), 0);
    EXPECT_EQ(buffs.GetRewardBuff(EBuffProject::eBP_HardStageExp, 1, 1), 100);  // no group holds it
    // The first fill after the login is silent.
    EXPECT_TRUE(Toasts().empty());
    ASSERT_NE(OpenStage(), nullptr);
    EXPECT_EQ(OpenStage()->m_StageID, 0);

    // The first route story ends: its first-clear toast, and the next stage (1104) opens.
    const size_t flows22 = Count(22);
    Run("UICompleteDialogStage(1101)");
    ASSERT_TRUE(Until([&] { return Count(22) >= flows22 + 2; })) << "no answer to the stage's end";
    EXPECT_EQ(Toasts(), std::vector<std::string>{"獲得中級經驗書 x1"});
    EXPECT_EQ(OpenStage()->m_StageID, 1104);
    EXPECT_EQ(DB::Stage()->m_MainStageOpen.m_Stage, 3);
    DB::Item()->ClearMultiDropItem();

    // A performance stage with three stars: its first-clear and three-star items go first in the drops.
    Run("UICompletePerformanceStage(1104, 3200, 0)");
    ASSERT_TRUE(Until([&] { return Count(22) >= flows22 + 4; })) << "no answer to the stage's end";
    std::vector<std::pair<int32_t, int32_t>> drops;
    for (const auto& item : DB::Item()->GetComposeMultiDropItem()) drops.emplace_back(item->ItemID(), item->Amount);
    ASSERT_GE(drops.size(), 2u);
    EXPECT_EQ(drops[0], (std::pair<int32_t, int32_t>{3, 20}));
    EXPECT_EQ(drops[1], (std::pair<int32_t, int32_t>{302, 1}));
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(DB::Stage()->m_MainStageOpen.m_Stage, 4);
    for (auto& f : m_Flows) EXPECT_EQ(f.heightAtEnd, 0) << "flow " << f.flow;
}

// The daily list as the map draws it: a row waiting on the stage before it comes right after
// that stage, and when that stage is not open every day, the world has cleared it, so no row
// says "clear the one before" about a stage the list hides today.
TEST_F(StageSampleWorldTest, EachDailyStageWaitsOnlyOnTheRowAboveIt) {
    const std::optional<StageDB::Rows> rows = DB::Stage()->GetTargetStages(0, EMenuUIMapMode::eMM_Daily);
    ASSERT_TRUE(rows);
    ASSERT_GE(rows->size(), 3u);
    for (size_t i = 0; i < rows->size(); ++i) {
        const ZyMainMapQueryRow* row = (*rows)[i];
        ASSERT_NE(row, nullptr);
        if (row->m_Stage < 2) continue;
        SCOPED_TRACE(row->ID());
        ASSERT_GT(i, 0u);
        const ZyMainMapQueryRow* above = (*rows)[i - 1];
        EXPECT_EQ(above->m_Type, row->m_Type);
        EXPECT_EQ(above->m_Stage, row->m_Stage - 1);
        const bool everyDay = std::find(above->m_WeekDays.begin(), above->m_WeekDays.end(), 0) != above->m_WeekDays.end();
        if (everyDay) continue;
        const StageCompleteData* done = DB::Stage()->GetCompleteStageData(above->ID());
        EXPECT_TRUE(done && done->IsComplete()) << "waits on " << above->ID() << ", shown on some days only";
    }
}

TEST_F(StageSampleWorldTest, EnteringAStageIsAcceptedAndEachStarRewardIsGivenOnce) {
    const ChapterStarData* stars = DB::Stage()->GetChapterStar(1, 2, 1, 0);
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->m_StarAmount, 24);
    auto ops = [this](int32_t op) {
        size_t n = 0;
        for (auto& f : m_Flows) n += f.flow == 22 && f.op == op;
        return n;
    };

    // Story and performance stages alike: the acceptance names the stage the client opens.
    struct Case {
        const char* call;
        int32_t stage;
    };
    for (const Case& c : {Case{"UIEnterDialogStage(1001)", 1001}, Case{"UIEnterPerformanceStage(1002)", 1002}}) {
        SCOPED_TRACE(c.call);
        const size_t before = ops(0);
        Run(c.call);
        ASSERT_TRUE(Until([&] { return ops(0) > before; })) << "no acceptance";
        ASSERT_NE(DB::Stage()->m_NowSelecetMainMapStage, nullptr);
        EXPECT_EQ(DB::Stage()->m_NowSelecetMainMapStage->ID(), c.stage);
    }

    // Rows 1 and 2 claimed in one press; a second claim of row 1 gets no answer.
    Run("UIRewardChapterStar(1) UIRewardChapterStar(2)");
    ASSERT_TRUE(Until([&] { return ops(12) >= 2; })) << "no star rewards";
    EXPECT_EQ(DB::Stage()->m_RewardStarSet, (std::set<int32_t>{1, 2}));
    Run("UIRewardChapterStar(1) UIRewardChapterStar(3)");
    ASSERT_TRUE(Until([&] { return DB::Stage()->m_RewardStarSet.contains(3); })) << "no answer for row 3";
    EXPECT_EQ(ops(12), 3u);
    for (auto& f : m_Flows) EXPECT_EQ(f.heightAtEnd, 0) << "flow " << f.flow;
}

}  // namespace
