// The route requests against the sample world: the packed sample scripts on the
// real network core, the sample server and every flow through the client's
// dispatcher. The quiz's result comes back as the player's record, the choice and
// change of the lead and the ending route as the stage state.
#include <gtest/gtest.h>

#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/PsychoTestDB.h"
#include "client/store/player/StageDB.h"
#include "tests/client/store/player/PlayerTestSupport.h"
#include "tests/support/SampleWorldLogin.h"

namespace {

class RoadSampleWorldTest : public zytest::SampleWorldLogin {
protected:
    std::map<std::string, std::string> Sheets() override {
        std::map<std::string, std::string> sheets;
        for (const auto& [cls, asset] : std::map<std::string, std::string>{
                 {"LevelQueryTable", "C_ZyLevel"}, {"ParameterQueryTable", "C_Parameter"}, {"TextQueryTable", "C_ZyText"},
                 {"SystemUnlockQueryTable", "C_SystemUnlock"}, {"MainMapQueryTable", "C_MainMap"},
                 {"CharQueryTable", "C_ZyChar"}, {"CharStateQueryTable", "C_CharState"}})
            sheets[cls] = playertest::SampleSheet(asset);
        return sheets;
    }
    std::string Account() const override { return "player-routes"; }
};

TEST_F(RoadSampleWorldTest, TheWorldAnswersTheQuizTheLeadAndTheEndingRoute) {
    StageDB& stages = *DB::Stage();
    ASSERT_EQ(stages.WayType(), 1);
    SendData::PsychoTestComplete(0, 1, 3);
    ASSERT_TRUE(Until([] { return DB::PsychoTest()->GetPsychoTest(0, 1) != nullptr; }));
    EXPECT_EQ(DB::PsychoTest()->GetPsychoTest(0, 1)->m_Result, 3);
    EXPECT_TRUE(DB::PsychoTest()->GetPsychoTest(0, 1)->m_IsCompleted);

    SendData::SelectMainActor(3);
    ASSERT_TRUE(Until([&] { return stages.WayType() == 3; }));
    EXPECT_EQ(stages.m_NowMainStageState, 0);
    EXPECT_EQ(stages.m_MainStageOpen.m_Chapter, 1);  // the open position stays

    SendData::SelectWay(2);
    ASSERT_TRUE(Until([&] { return stages.m_WayEndType == 2; }));
    EXPECT_EQ(stages.WayType(), 3);

    SendData::ChangeMainActor(9);  // no such lead: the world refuses it silently
    SendData::ChangeMainActor(4);
    ASSERT_TRUE(Until([&] { return stages.WayType() == 4; }));
    EXPECT_EQ(stages.m_WayEndType, 0);
    for (auto& f : m_Flows) EXPECT_EQ(f.heightAtEnd, 0) << "flow " << f.flow;
}

}  // namespace
