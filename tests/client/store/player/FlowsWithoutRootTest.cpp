// A flow that arrives while the store root is gone (between its teardown and a new
// one) writes nothing, so makes no new root, and still tells the screens and syncs
// its countdowns as it would with the stores in place.
#include "client/store/core/CountdownManager.h"
#include "tests/client/store/player/PlayerTestSupport.h"

namespace {

using playertest::PlayerTest;
using ZyType::ECountDownType;

class FlowsWithoutRootTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(World());
    }
};

struct Case {
    int32_t flow, op;
    const char* chunk;
    std::vector<int32_t> codes;    // raised with the root
    std::vector<int32_t> without;  // and without it
};

TEST_F(FlowsWithoutRootTest, EachFlowWritesNothingAndStillRaisesItsCodes) {
    const std::vector<Case> cases = {
        {7, 0, "PlayerInfoData = {CurrencyList = {[1] = 1000}}", {4}, {4}},
        {8, 0, "PlayerInfoData = {PlayerID = 5, PlayerLv = 3, KizunaMap = {{ActorType = 1, Kizuna = 4}}}", {24}, {24}},
        // The new-card code carries the written card, so it comes only with the root.
        {9, 1, "CardInfo = {{CardID = 1001, Level = 2, Star = 1, Amount = 1}}", {5, 22}, {22}},
        {10, 0, "CardInfo = {{TeamIndex = 0, TeamName = 'a', Member1 = 1001}}", {23}, {23}},
        {22, 1, "StageInfo = {{ID = 1001, IsComplete = true}}", {10}, {10}},
        {22, 5, "StageInfo = {MainOpenChapter = 2, MainOpenStage = 4}", {10, 26, 127}, {10, 26, 127}},
        {23, 1, "ExpertInfo = {{ID = 1, Level = 2}}", {22, 25}, {22, 25}},
        {24, 0, "CompanyInfo = {DecisionLv = 3}", {63}, {63}},
        {27, 0, "EntertainmentInfo = {CDTime = 90, RefreshCD = 1800000000, Stage1 = 301}", {53}, {53}},
        {31, 0, "MissionInfo = {{ID = 1, Process = 2}}", {65}, {65}},
        {34, 1, "SignInfo = {{Day = 5, State = 1}}", {11, 66, 68}, {11, 66, 68}},
        {40, 0, "FavorInfo = {Char1Level = 1, Char1Favor = 10}", {}, {}},
        {42, 0, "BuffInfo = {{ID = 7, Amount = 2}}", {}, {}},
        {43, 0, "MemoryInfo = {{ID = 3}}", {}, {}},
        {60, 1, "AvatarFrameInfo = {{ID = 1002}}", {-1}, {-1}},
        {30, 1, "AchievementInfo = {{ID = 1, Number = 3, IsComplete = true}}", {61}, {61}},
        {35, 0, "ActivityInfo = {{RecommendID = 1, SubActivityID = 2, Times = 3}}", {69}, {69}},
        {35, 16, "ActivityInfo = {RecommendCD = 1800000000}", {142}, {142}},
        {48, 1, "StarTrainingInfo = {CardID = 1001}", {11, 48}, {11, 48}},
        {51, 1, "PsychoTestInfo = {{RecommendID = 1, GroupID = 2, IsCompleted = true}}", {68}, {68}},
        {64, 1, "CardMessageInfo = {CardID = 1001}", {143}, {143}},
        {68, 0, "DailyDialogGiftInfo = {{GroupID = 1}}", {18}, {18}},
        {28, 2, "PVPInfo = {Rank = 3, RemainCD = 5}", {56}, {56}},
        {39, 2, "OutDoorInfo = {{ID = 1}}", {92}, {92}},
        {41, 1, "ARInfo = {{ID = 5}}", {}, {}},
        {45, 0, "LiveInfo = {{ChannelID = 1, GetTime = 10}}", {38}, {38}},
        // The fixture has no channel sheet: with the root the channel is unknown, so nothing is
        // entered or told; without it the code goes out unchecked.
        {45, 3, "LiveInfo = {ChannelID = 1, PlayTime = 3}", {}, {98}},
        {49, 7, "ConcertTourInfo = {CurrentLoc = 0}", {105}, {105}},
        {50, 2, "NewVoiceInfo = {OwnerID = 5}", {113}, {113}},
        {67, 0, "FurnitureInfo = {{ID = 1, Amount = 1}}", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("flow " + std::to_string(c.flow) + " op " + std::to_string(c.op));
        ASSERT_NO_FATAL_FAILURE(World());
        m_Log->Clear();
        Flow(c.flow, c.op, c.chunk);
        const std::vector<int32_t> withRoot = m_Refresh.codes;
        engine::DestroyImmediate(DB::instance());
        ASSERT_FALSE(DB::IsValid());
        m_Refresh = {};
        Flow(c.flow, c.op, c.chunk);
        EXPECT_FALSE(DB::IsValid()) << "a store was reached, so a new root was made";
        EXPECT_EQ(withRoot, c.codes);
        EXPECT_EQ(m_Refresh.codes, c.without);
        EXPECT_EQ(m_Log->Count("UpdatePlayerData failed! DB is invalid..."), c.flow == 8 ? 1u : 0u);
    }
}

}  // namespace
