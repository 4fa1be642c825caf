// The performance's score rules, bar, skip states and end requests, and its
// pausable wait traced frame by frame on the test clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "client/ui/stage/PerformanceScore.h"
#include "client/ui/stage/StoppableWait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace PerformanceScore;

TEST(PerformanceScoreTest, CharacterScoreDividesEachProductBeforeSumming) {
    struct Case {
        Attrs weights, character;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {{50, 50, 50, 50}, {1, 1, 1, 1}, 0},          // 4 × (50 / 100) = 0, not 200 / 100 = 2
        {{100, 0, 0, 0}, {123, 9, 9, 9}, 123},
        {{150, 50, 25, 10}, {10, 10, 10, 10}, 15 + 5 + 2 + 1},
        {{-50, 0, 0, 0}, {3, 0, 0, 0}, -1},           // -150 / 100 truncates toward zero
        {{100, 0, 0, 0}, {INT32_MAX, 0, 0, 0}, -1},   // wrapped product -100, over 100
    };
    for (const Case& c : cases) EXPECT_EQ(CharacterScore(c.weights, c.character), c.expected);
}

TEST(PerformanceScoreTest, TeamWeightsClampAtZeroAndThePartnerShareDoesNot) {
    const Attrs weights{100, 100, 0, 0};
    // Buff -150 makes weight 1 negative: that attribute counts 0.
    EXPECT_EQ(TeamCardScore({{200, 300, 0, 0}, {-150, 0, 0, 0}}, weights, {}), 300);
    // The partner's bonus is added to every team weight too.
    EXPECT_EQ(TeamCardScore({{100, 100, 100, 0}, {}}, weights, {0, 0, 50, 0}), 250);
    // The partner's weight 100 - 150 stays negative: H = -100 + 0, share -40.
    EXPECT_EQ(PartnerShare({200, 0, 0, 0}, weights, {-150, 0, 0, 0}), -40);
    // H 99 → 3960 / 100 = 39.
    EXPECT_EQ(PartnerShare({99, 0, 0, 0}, weights, {}), 39);
}

TEST(PerformanceScoreTest, ProductsThatOverflowWrapAsThirtyTwoBitValues) {
    EXPECT_EQ(WrapMul(INT32_MAX, 2), -2);
    EXPECT_EQ(WrapMul(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(WrapMul(65536, 65536), 0);
    EXPECT_EQ(WrapMul(-7, 6), -42);
    // A team card with an overflowing attribute: (INT32_MAX × 100) wraps to -100.
    EXPECT_EQ(TeamCardScore({{INT32_MAX, 0, 0, 0}, {}}, {100, 0, 0, 0}, {}), -1);
}

Input SampleInput() {
    Input in;
    in.weights = {100, 50, 0, 20};
    in.character = {300, 200, 100, 50};     // 300 + 100 + 0 + 10 = 410
    in.team = {{{100, 100, 100, 100}, {10, 0, 0, -30}},  // 110 + 50 + 0 + 0 = 160
               {{50, 0, 0, 0}, {}},                       // 50
               {{0, 0, 0, 500}, {}}};                     // 100
    in.partner = {250, 0, 0, 0};                          // H 250 → 100
    in.abilityList = {3, 4};
    in.personalityList = {7};
    in.perfectScore = 900;
    in.normalScore = 400;
    return in;
}

TEST(PerformanceScoreTest, ComputeGivesEveryPartAndTheFanScoreByMatches) {
    Input in = SampleInput();
    Result r = Compute(in);
    EXPECT_EQ(r.character, 410);
    EXPECT_EQ(r.cardScores, (std::array<int32_t, 4>{160, 50, 100, 100}));
    EXPECT_EQ(r.card, 410);
    EXPECT_EQ(r.fans, 0);  // no expert, entries listed: nothing matched

    struct Case {
        std::vector<ExpertCover> experts;
        std::vector<int32_t> abilities, personalities;
        int32_t fans;
        std::vector<int32_t> abilityType, personalityType;
    };
    const ExpertCover a3{{3, 0, 0}, {}};
    const ExpertCover a4p7{{0, 4, 0}, {0, 0, 0, 0, 0, 7}};
    const std::vector<Case> cases = {
        {{a3}, {3, 4}, {7}, 400, {3}, {}},
        {{a3, a4p7}, {3, 4}, {7}, 900, {3, 4}, {7}},
        {{}, {}, {}, 900, {}, {}},                       // 0 of 0 matched: perfect
        {{a3, a4p7}, {3, 0}, {7}, 400, {3}, {7}},        // a listed 0 never matches
    };
    for (const Case& c : cases) {
        in.experts = c.experts;
        in.abilityList = c.abilities;
        in.personalityList = c.personalities;
        r = Compute(in);
        EXPECT_EQ(r.fans, c.fans);
        EXPECT_EQ(r.abilityType, c.abilityType);
        EXPECT_EQ(r.personalityType, c.personalityType);
    }
}

TEST(PerformanceScoreTest, RhythmAndMessageStagesTakeTheGameScoreAsTheTotal) {
    const Result r = Compute(SampleInput());
    for (int32_t event = 0; event <= 6; ++event) {
        const bool special = event == 5 || event == 6;
        EXPECT_EQ(UsesSpecialRule(event), special) << event;
        EXPECT_EQ(Total(event, r.character, 77, r.card, r.fans), special ? 77 : 410 + 77 + 410 + 0) << event;
    }
    EXPECT_EQ(MusicBaseScore(r), 820);
    EXPECT_EQ(TeamTotalScore(r), 820);
    EXPECT_EQ(Total(0, INT32_MAX, 1, 0, 0), INT32_MIN);  // the sum wraps
}

TEST(PerformanceScoreTest, BarMapsThresholdsToEightyNinetyAndFullAndStarsLight) {
    struct Case {
        float x;
        float v;
    };
    const std::vector<Case> cases = {{0, 0.0f},    {500, 0.4f},  {1000, 0.8f},  {1500, 0.85f},
                                     {2000, 0.9f}, {2500, 0.95f}, {3000, 1.0f}, {9000, 1.0f}, {-50, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(BarValue(c.x, 1000, 2000, 3000), c.v, 1e-6f) << c.x;
    EXPECT_TRUE(StarShown(1000, 1000));
    EXPECT_FALSE(StarShown(999.9f, 1000));
    EXPECT_FALSE(StarShown(0, 0));  // no star lit by a zero score
    EXPECT_TRUE(StarShown(1, 0));
    const auto glow0 = GlowPosition(0), glow1 = GlowPosition(1), glowHalf = GlowPosition(0.5f);
    EXPECT_FLOAT_EQ(glow0[0], 5);
    EXPECT_FLOAT_EQ(glow0[1], 5);
    EXPECT_FLOAT_EQ(glow1[0], 705);
    EXPECT_FLOAT_EQ(glow1[1], 57);
    EXPECT_FLOAT_EQ(glowHalf[0], 355);
    EXPECT_FLOAT_EQ(glowHalf[1], 31);
}

TEST(PerformanceScoreTest, EqualOrZeroThresholdsGiveNoNaN) {
    struct Case {
        float x;
        int32_t s1, s2, s3;
        float v;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0, 0.0f},         // nothing scored: an empty bar, even against thresholds of 0
        {0, 0, 10, 20, 0.0f},
        {5, 0, 10, 20, 0.85f},      // past s1 = 0
        {15, 10, 10, 20, 0.95f},    // s1 = s2
        {25, 10, 20, 20, 1.0f},     // s2 = s3
        {20, 10, 20, 20, 0.9f},
    };
    for (const Case& c : cases) {
        const float v = BarValue(c.x, c.s1, c.s2, c.s3);
        EXPECT_FALSE(v != v) << c.x;
        EXPECT_NEAR(v, c.v, 1e-6f) << c.x << " " << c.s1 << " " << c.s2 << " " << c.s3;
    }
}

TEST(PerformanceScoreTest, SkipStateByPhaseAndRequestByClass) {
    const std::vector<int32_t> skip = {0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 0};
    for (int32_t s = 0; s <= 12; ++s)
        EXPECT_EQ(static_cast<int32_t>(SkipStateOf(static_cast<EPerformanceState>(s))), skip[static_cast<size_t>(s)]) << s;
    for (int32_t c = -1; c <= 11; ++c) {
        const EPerformanceRequest want = c == 8                                   ? EPerformanceRequest::ActivityPerformanceStage
                                         : (c >= 1 && c <= 7) || c == 9 ? EPerformanceRequest::PerformanceStage
                                                                          : EPerformanceRequest::None;
        EXPECT_EQ(RequestOf(c), want) << c;
    }
}

// --- the pausable wait ---

class Host : public engine::Behaviour {};

class StoppableWaitTest : public zytest::EngineTest {
protected:
    // Runs one wait and returns the frame count at which it ended, pausing on the frames listed.
    int RunWait(float seconds, const std::vector<int>& pausedFrames, float dt, int maxFrames = 200) {
        Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
        paused = false;
        bool done = false;
        host->StartRoutine(Waiter(seconds, &done));
        for (int f = 1; f <= maxFrames; ++f) {
            paused = std::find(pausedFrames.begin(), pausedFrames.end(), f) != pausedFrames.end();
            Frames(1, dt);
            if (done) return f;
        }
        return -1;
    }
    engine::Routine Waiter(float seconds, bool* done) {
        co_await StoppableWaitForSeconds(seconds, &paused);
        *done = true;
    }
    bool paused = false;
};

TEST_F(StoppableWaitTest, CountsOnlyFramesAfterUnpausedYieldsAndEndsOncePastTheSeconds) {
    struct Case {
        float seconds;
        std::vector<int> paused;  // frames during which the flag is set
        int endFrame;
    };
    // Frames of 0.1 s. The wait starts paused or not as the flag is when it begins (false).
    const std::vector<Case> cases = {
        {0.0f, {}, 1},           // a wait of 0 lasts one frame
        {0.25f, {}, 3},          // 0.1, 0.2, 0.3 > 0.25
        {0.25f, {1, 2}, 5},      // yields made in frames 1 and 2 paused: frames 2 and 3 add nothing
        {0.25f, {2}, 4},         // one paused yield: one frame lost
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunWait(c.seconds, c.paused, 0.1f), c.endFrame) << c.seconds << " " << c.paused.size();
    }
}

TEST_F(StoppableWaitTest, AWaitPausedForeverNeverEnds) {
    std::vector<int> all;
    for (int f = 1; f <= 100; ++f) all.push_back(f);
    EXPECT_EQ(RunWait(0.1f, all, 0.1f, 100), -1);
}

}  // namespace
