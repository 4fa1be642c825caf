// The beat map's grid, counting and editing, and the rhythm game's plain rules:
// judgement bounds, combo factor steps, points, base score and the song clock.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "client/ui/stage/minigames/BeatNodes.h"
#include "client/ui/stage/minigames/MusicGameRules.h"
#include "engine/assets/AssetFactory.h"
#include "tests/support/TestSupport.h"

namespace {

using R = EMusicScoreType;

// Keeps the list's own order and does not sort, so each comparison against it checks the order of
// the nodes as well as which ones are present.
std::vector<int32_t> Positions(const std::vector<BaseNode>& nodes) {
    std::vector<int32_t> out;
    for (const BaseNode& n : nodes) out.push_back(n.i_BeatPos);
    return out;
}

TEST(BeatNodesTest, TheDefaultGridEndsAt3456AndCountsHitPlusLiveTime) {
    BeatNodes map;
    EXPECT_FLOAT_EQ(map.SecondsPerNode(), 60.0f / 144.0f / 48.0f);
    // The grid has 144 × 48 = 6912 positions a minute, so the end at 3456 is half a minute in.
    // Position 3457 is one past it, and the list is deliberately out of order.
    map.l_Nodes = {BaseNode(3400, enum_BeatType::Single, 75), BaseNode(3381, enum_BeatType::Single, 75),
                   BaseNode(3457, enum_BeatType::Single, 75), BaseNode(10, enum_BeatType::Single, 75)};
    // The end position stays 0 until GetNodeCount works it out and stores it in the map.
    EXPECT_EQ(map.I_EndPos, 0);
    EXPECT_EQ(map.GetNodeCount(), 2) << "3381 + 75 and 10 + 75 fit, 3400 + 75 does not";
    EXPECT_EQ(map.I_EndPos, 3456);
    // Play takes every due node whose hit position is within the end.
    EXPECT_EQ(Positions(map.GetGenerateNodesByPos(4000)), (std::vector<int32_t>{3400, 3381, 10}));
    // A node is due from its hit position less its live time: 3381 - 75 = 3306 has been reached at
    // 3320, 3400 - 75 = 3325 has not. Nodes come back in list order, not by position.
    EXPECT_EQ(Positions(map.GetGenerateNodesByPos(3320)), (std::vector<int32_t>{3381, 10})) << "3400 comes at 3325";
    EXPECT_EQ(map.l_Nodes[3].i_GeneratePos, -65) << "live time beyond the hit position: due from the first frame";
    EXPECT_EQ(Positions(map.GetGenerateNodesByPos(0)), (std::vector<int32_t>{10}));
}

TEST(BeatNodesTest, EndPositionAndTimesFollowTempoGridAndLength) {
    struct Case {
        int32_t bpm, perBeat;
        float time;
        int32_t endPos;
    };
    // The end is tempo × positions per beat × seconds / 60, for example 60 × 4 × 2.5 / 60 = 10. A
    // zero tempo or a zero grid gives an end of 0.
    const std::vector<Case> cases = {{144, 48, 30, 3456}, {144, 48, 0, 0}, {120, 48, 10, 960}, {60, 4, 2.5f, 10},
                                     {0, 48, 30, 0}, {144, 0, 30, 0}};
    for (const Case& c : cases) {
        BeatNodes map;
        map.I_BeatPerMinute = c.bpm;
        map.I_ConstNodePerBeat = c.perBeat;
        map.F_Time = c.time;
        map.l_Nodes = {BaseNode(1, enum_BeatType::Single, 0)};
        // Called for its side effect of storing I_EndPos; the count itself is not needed here.
        map.GetNodeCount();
        EXPECT_EQ(map.I_EndPos, c.endPos) << c.bpm << "/" << c.perBeat << "/" << c.time;
    }
    BeatNodes map;
    // 48 × 144 positions are exactly one minute at the default tempo.
    EXPECT_FLOAT_EQ(map.GetNoteTimeSec(48 * 144), 60.0f);
    EXPECT_FLOAT_EQ(map.GetNoteTimeSec(115), 115.0f * 60.0f / 6912.0f);
    map.F_Time = 0;
    map.l_Nodes = {BaseNode(1, enum_BeatType::Single, 0), BaseNode(0, enum_BeatType::Single, 0)};
    EXPECT_EQ(map.GetNodeCount(), 1) << "F_Time 0: only position 0 fits";
    // Position 1 is due by 5 as well, but it lies past the end of 0 and is left out.
    EXPECT_EQ(Positions(map.GetGenerateNodesByPos(5)), (std::vector<int32_t>{0}));
}

TEST(BeatNodesTest, EditingKeepsTheListSortedAndUnique) {
    zytest::LogCapture log;
    BeatNodes map;
    // SetNode stamps the map's current live time on the node it writes, so these four get 50 and
    // position 96 becomes due at 46.
    map.I_LiveTime = 50;
    for (int32_t p : {96, 48, 144, 0}) map.SetNode(p, enum_BeatType::Single);
    EXPECT_EQ(Positions(map.l_Nodes), (std::vector<int32_t>{0, 48, 96, 144}));
    // Changing the map's live time does not touch nodes already in the list. Only nodes written
    // afterwards take 20, which is why 96 is still found at 46 below while 48 moves to 48 - 20 =
    // 28.
    map.I_LiveTime = 20;
    map.SetNode(48, enum_BeatType::Invalid);  // replaced in place with the live time of now
    ASSERT_EQ(map.l_Nodes.size(), 4u);
    EXPECT_EQ(map.l_Nodes[1].e_Type, enum_BeatType::Invalid);
    EXPECT_EQ(map.l_Nodes[1].i_BeatLiveTime, 20);
    EXPECT_EQ(map.l_Nodes[1].i_GeneratePos, 28);
    // Four nodes are listed, but the Invalid one adds nothing to the perfect score.
    EXPECT_EQ(map.GetPerfectScore(), 3);
    EXPECT_TRUE(map.ContainsNode(96));
    EXPECT_FALSE(map.ContainsNode(95));
    // The argument is the position at which a node becomes due, not its hit position.
    EXPECT_TRUE(map.ContainsNodeByLiveTime(46)) << "96 - 50";
    EXPECT_TRUE(map.ContainsNodeByLiveTime(28));
    EXPECT_EQ(map.GetNodeIndex(144), 3);
    EXPECT_EQ(map.GetNodeIndex(145), -1);
    ASSERT_TRUE(map.GetGenerateNodeByPos(46));
    EXPECT_EQ(map.GetGenerateNodeByPos(46)->i_BeatPos, 96);

    // Adjusting never inserts: an absent position logs an error and leaves the list as it was,
    // whereas SetNode would add it.
    map.AdjustNode(97, enum_BeatType::Single);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Can't Adjust A Unexisted Node!Pos:97"));
    EXPECT_EQ(map.l_Nodes.size(), 4u);
    // Adjusting also restamps the live time, here from 50 to the map's current 20.
    map.AdjustNode(96, enum_BeatType::Invalid);
    EXPECT_EQ(map.l_Nodes[2].e_Type, enum_BeatType::Invalid);
    EXPECT_EQ(map.l_Nodes[2].i_BeatLiveTime, 20);
    map.RemoveNode(0);
    // Removing a position that is not in the list does nothing.
    map.RemoveNode(1000);
    EXPECT_EQ(Positions(map.l_Nodes), (std::vector<int32_t>{48, 96, 144}));
    // The type passed in decides the result, not the stored one: node 48 is Invalid at this point,
    // yet asking for Single below still returns a centre.
    EXPECT_TRUE(map.BeatsCenterWithOffset(48, enum_BeatType::Invalid, 0.5f).empty());
    map.F_BeatStartOffset = 0.25f;
    // 48 × 0.5 + the start offset 0.25 = 24.25.
    EXPECT_EQ(map.BeatsCenterWithOffset(48, enum_BeatType::Single, 0.5f), (std::vector<float>{24.25f}));
    // Node 48 must be Single again to appear in the totals; 96 stays Invalid from the adjustment
    // above and is skipped.
    map.SetNode(48, enum_BeatType::Single);
    const auto centers = map.GetTotalBeatsCenterWithOffset(0.5f);
    ASSERT_EQ(centers.size(), 2u) << "Single nodes only";
    // The key is position × width, 48 × 0.5, without the 0.25 start offset that is still set. The
    // value is the node's index in l_Nodes, so 144 maps to 2 because the skipped node still holds
    // index 1.
    EXPECT_EQ(centers.at(24.0f), 0);
    EXPECT_EQ(centers.at(72.0f), 2);
}

TEST(BeatNodesTest, ForceSortIsStableOnEqualPositions) {
    BeatNodes map;
    // The live times 1, 2 and 3 mark the original order of the three nodes at 30. Assigning the
    // list directly allows duplicates that SetNode would have replaced, and the sort keeps them
    // all.
    map.l_Nodes = {BaseNode(30, enum_BeatType::Single, 1), BaseNode(10, enum_BeatType::Single, 1),
                   BaseNode(30, enum_BeatType::Invalid, 2), BaseNode(20, enum_BeatType::Single, 1),
                   BaseNode(30, enum_BeatType::Single, 3)};
    map.ForceSort();
    EXPECT_EQ(Positions(map.l_Nodes), (std::vector<int32_t>{10, 20, 30, 30, 30}));
    EXPECT_EQ(map.l_Nodes[2].i_BeatLiveTime, 1);
    EXPECT_EQ(map.l_Nodes[3].i_BeatLiveTime, 2);
    EXPECT_EQ(map.l_Nodes[4].i_BeatLiveTime, 3);
}

TEST(BeatNodesTest, JsonRoundTripAndRefusals) {
    std::string error;
    auto map = BeatNodes::FromJson("m", R"({"l_Nodes":[{"i_BeatPos":96,"e_Type":1,"i_BeatLiveTime":75},
        {"i_BeatPos":200,"e_Type":-1,"i_BeatLiveTime":10}],"I_BeatPerMinute":120,"AC_ClipToPlay":"song","F_Time":12.5})", &error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->ClassName(), "BeatNodes");
    EXPECT_EQ(map->I_BeatPerMinute, 120);
    EXPECT_EQ(map->I_ConstNodePerBeat, 48) << "a missing field keeps the new map's value";
    EXPECT_EQ(map->I_LiveTime, 75);
    EXPECT_EQ(map->AC_ClipToPlay, "song");
    EXPECT_FLOAT_EQ(map->F_Time, 12.5f);
    ASSERT_EQ(map->l_Nodes.size(), 2u);
    // The due position is not in the JSON; it is derived on loading as 96 - 75.
    EXPECT_EQ(map->l_Nodes[0].i_GeneratePos, 21);
    EXPECT_EQ(map->l_Nodes[1].e_Type, enum_BeatType::Invalid);
    auto again = BeatNodes::FromJson("m", map->ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ToJson(), map->ToJson());
    auto copy = map->Clone();
    copy->GetNodeCount();
    EXPECT_EQ(map->I_EndPos, 0) << "the copy's count leaves the original alone";
    // A top-level field may be missing, but a node must have its fields. Also refused are a root
    // that is not an object, cut-off text, wrong types, a fraction or 2^32 for a 32-bit integer,
    // numbers beyond the range of float, and a negative time.
    for (const char* bad : {"[]", "{", R"({"l_Nodes":{}})", R"({"l_Nodes":[{"i_BeatPos":1}]})",
                            R"({"I_BeatPerMinute":1.5})", R"({"I_LiveTime":4294967296})", R"({"F_Time":"x"})",
                            R"({"F_Time":1e39})", R"({"F_BeatStartOffset":-1e300})",
                            R"({"l_Nodes":[{"i_BeatPos":1,"e_Type":1,"i_BeatLiveTime":"2"}]})", R"({"F_Time":-0.5})"}) {
        EXPECT_FALSE(BeatNodes::FromJson("bad", bad, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

// A map whose time is negative would hold the rhythm screen before its start for
// good: the bundle reader refuses it with its name and the reason.
TEST(BeatNodesReaderTest, ANegativeTimeIsRefusedWithTheMapsNameAndTheReason) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    zytest::LogCapture log;
    // The read below names its class only by the string "BeatNodes", so the class is registered
    // first.
    BeatNodes::Register();
    const std::string text = R"({"I_BeatPerMinute":120,"F_Time":-3,"l_Nodes":[{"i_BeatPos":4,"e_Type":1,"i_BeatLiveTime":2}]})";
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    EXPECT_FALSE(engine::AssetFactory::Read({"beat_broken", "BeatNodes", bytes}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "BeatNodes beat_broken: F_Time -3"));
    EXPECT_TRUE(log.Contains("is negative"));
    BeatNodes ok;
    EXPECT_EQ(ok.Fault(), "");
    ok.F_Time = 0;
    EXPECT_EQ(ok.Fault(), "") << "a map of no time ends at once, it does not hang";
    // The limit is zero itself, so even a hundredth of a second below it is a fault.
    ok.F_Time = -0.01f;
    EXPECT_NE(ok.Fault(), "");
}

TEST(MusicGameRulesTest, JudgementBoundsEitherSideOfTheHit) {
    struct Case {
        float offset;
        R kind;
    };
    // The sign of the offset does not matter, only the distance. Adding it to 5 rounds in float,
    // so the cases sit inside each band and not on a bound, where rounding could tip the result.
    const std::vector<Case> cases = {{0, R::eMS_Nice},       {0.04f, R::eMS_Nice},   {-0.04f, R::eMS_Nice},
                                     {0.08f, R::eMS_Normal}, {-0.08f, R::eMS_Normal}, {0.11f, R::eMS_Fail},
                                     {-0.11f, R::eMS_Fail},  {0.13f, R::eMS_None},   {-0.13f, R::eMS_None}};
    for (const Case& c : cases) EXPECT_EQ(MusicGameRules::Judge(5.0f + c.offset, 5.0f), c.kind) << c.offset;
    // The stand-alone component's selection bounds.
    EXPECT_EQ(MusicGameRules::Judge(1.12f, 1.0f, 0.05f, 0.15f, 0.2f), R::eMS_Normal);
    // The three bounds passed are the limits for Nice, Normal and Fail: 0.17 lies between 0.15 and
    // 0.2, while 0.25 is beyond them all and counts as no hit.
    EXPECT_EQ(MusicGameRules::Judge(1.17f, 1.0f, 0.05f, 0.15f, 0.2f), R::eMS_Fail);
    EXPECT_EQ(MusicGameRules::Judge(1.25f, 1.0f, 0.05f, 0.15f, 0.2f), R::eMS_None);
}

TEST(MusicGameRulesTest, PointsOver100CountedNodesAtEachFactorStep) {
    const float base = MusicGameRules::BaseScoreOf(12345, 100);
    // 123.45 is cut to 123 before any factor applies. At a combo of 20 this gives 123 × 1.2 =
    // 147.6, so 147; the uncut base would give 148.
    EXPECT_EQ(base, 123.0f);
    const std::vector<int32_t> combos = {1, 10, 20, 30, 40, 50};
    // The factor rises by 0.1 every ten hits, and Normal earns three quarters of Nice. The
    // fraction must survive until the end: 92.25 × 1.4 = 129.15 gives 129, but cutting to 92 first
    // would give 128.
    const std::vector<int32_t> nice = {123, 135, 147, 159, 172, 184}, normal = {92, 101, 110, 119, 129, 138};
    for (size_t i = 0; i < combos.size(); ++i) {
        EXPECT_EQ(MusicGameRules::Points(R::eMS_Nice, base, combos[i]), nice[i]) << combos[i];
        EXPECT_EQ(MusicGameRules::Points(R::eMS_Normal, base, combos[i]), normal[i]) << combos[i];
    }
    EXPECT_EQ(MusicGameRules::Points(R::eMS_Nice, base, 9), 123) << "the 9th hit in a row is still 1.0";
    EXPECT_EQ(MusicGameRules::Points(R::eMS_Nice, base, 19), 135);
    EXPECT_EQ(MusicGameRules::Points(R::eMS_Fail, base, 30), 0);
    EXPECT_EQ(MusicGameRules::Points(R::eMS_None, base, 30), 0);
    EXPECT_EQ(MusicGameRules::ComboFactor(0), 1.0f);
    // The factor stops growing at 1.5, which a combo of 50 already reaches.
    EXPECT_EQ(MusicGameRules::ComboFactor(1000), 1.5f);
}

TEST(MusicGameRulesTest, BaseScoreTruncatesAndGuardsAnEmptyCount) {
    EXPECT_EQ(MusicGameRules::BaseScoreOf(10, 11), 0.0f) << "the default 10 over more than 10 nodes";
    EXPECT_EQ(MusicGameRules::BaseScoreOf(10, 3), 3.0f);
    // Rounding down would give -4 here.
    EXPECT_EQ(MusicGameRules::BaseScoreOf(-10, 3), -3.0f) << "toward zero";
    EXPECT_EQ(MusicGameRules::BaseScoreOf(12345, 0), 0.0f) << "no counted node: no points";
    // Converting an out-of-range float to an integer is undefined in C++, so the value is clamped
    // first.
    EXPECT_EQ(MusicGameRules::BaseScoreOf(3e9f, 1), static_cast<float>(INT32_MAX)) << "saturates";
    // NaN compares false with both limits, so clamping alone would not catch it; it needs its own
    // result, 0.
    EXPECT_EQ(SaturatingTrunc(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(SaturatingTrunc(-std::numeric_limits<float>::infinity()), INT32_MIN);
    EXPECT_EQ(SaturatingTrunc(-2.9f), -2);
}

TEST(MusicGameRulesTest, TheClockFollowsFrameTimeAndSnapsBeyondATenthOfASecond) {
    struct Case {
        float clock, dt, music, want;
    };
    // The music is compared with the clock after the frame time is added, 1.02 here: 1.1 is 0.08
    // away and is ignored, while 1.2 and 0.9 are more than 0.1 away and replace it. In the last
    // case a long frame of 0.5 s with the music still at 0 leaves the clock at 0.
    const std::vector<Case> cases = {{1.0f, 0.02f, 1.02f, 1.02f}, {1.0f, 0.02f, 1.1f, 1.02f},  // 0.08 apart: kept
                                     {1.0f, 0.02f, 1.2f, 1.2f},   {1.0f, 0.02f, 0.9f, 0.9f},    // 0.12 either way: snapped
                                     {0.0f, 0.5f, 0.0f, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MusicGameRules::StepClock(c.clock, c.dt, c.music), c.want) << c.clock << "+" << c.dt << " vs " << c.music;
}

}  // namespace
