// The show game's and the show result's arithmetic from the worked values: the shown
// score, the lit points and rabbits, the extra mode's talk and closer states, the
// talk text ranges, the result's perfect mark, rewards with a buff, and the merged drops.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/store/items/ZyItemData.h"
#include "client/ui/show/ShowGameRules.h"
#include "tests/support/TableTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

namespace R = ShowGameRules;

TEST(ShowGameRulesTest, ScoreIsTheIntegerProductOverTenPlusTheCountedExtraTaps) {
    const struct { int32_t tapped, reputation, extra, extraScore; float score; } cases[] = {
        {7, 1234, 3, 5, 878.8f},      // 8638 / 10 = 863.8, + 15
        {30, 101, 4, 5, 323.0f},      // the result's worked value
        {0, 500, 0, 100, 0.0f},
        {1, 7, 0, 0, 0.7f},
        // The product wraps at 32 bits: 2 x 2^30 reads as -2^31.
        {2, 1073741824, 0, 0, -214748364.8f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(R::Score(c.tapped, c.reputation, c.extra, c.extraScore), c.score) << c.tapped << " x " << c.reputation;
    EXPECT_FLOAT_EQ(R::ResultScore(30, 101, 4, 5), 323.0f);
    EXPECT_TRUE(R::IsPerfect(323.0f, 323));
    EXPECT_FALSE(R::IsPerfect(323.0f, 324));
}

TEST(ShowGameRulesTest, LitPointsRoundUpAndRabbitsFromThreeQuarters) {
    const struct { float score, target; int32_t lit; bool rabbits; } cases[] = {
        {750, 1000, 18, true},     // 23 x 0.75 = 17.25, rounded up
        {749, 1000, 18, false},
        {0, 1000, 0, false},
        {1, 1000, 1, false},
        {1000, 1000, 23, true},
        {5000, 1000, 23, true},    // capped
        {500, 0, 0, false},        // a target of 0 gives ratio 0
        {-10, 1000, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(R::LitPoints(c.score, c.target), c.lit) << c.score << "/" << c.target;
        EXPECT_EQ(R::RabbitsShown(c.score, c.target), c.rabbits) << c.score << "/" << c.target;
    }
    EXPECT_FLOAT_EQ(R::Ratio(250, 0), 0.0f);
}

TEST(ShowGameRulesTest, TalkAndCloserStatesForALimitOfTwenty) {
    // q = 4: taps 1-4 talk 0, 5-8 talk 1, ..., 17-20 talk 4; closer 0 from 4, 1 from 8, 2 from 12,
    // 3 from 16, 4 at 20; below 4 the character is left as it is (-1).
    for (int32_t tap = 1; tap <= 20; ++tap) {
        const int32_t talk = (tap - 1) / 4;
        const int32_t closer = tap == 20 ? 4 : tap < 4 ? -1 : tap / 4 - 1;
        EXPECT_EQ(R::TalkState(tap, 20), talk) << tap;
        EXPECT_EQ(R::CloserState(tap, 20), closer) << tap;
    }
}

TEST(ShowGameRulesTest, BelowFiveEveryTapTalksInStateFour) {
    for (int32_t limit : {0, 1, 3, 4})
        for (int32_t tap = 1; tap <= limit + 1; ++tap) {
            EXPECT_EQ(R::TalkState(tap, limit), 4) << tap << "/" << limit;
            EXPECT_EQ(R::CloserState(tap, limit), tap == limit ? 4 : 3) << tap << "/" << limit;
        }
}

TEST(ShowGameRulesTest, TalkTextsAndCharactersByType) {
    EXPECT_EQ(R::TalkTextBase(1, 0), 5201);
    EXPECT_EQ(R::TalkTextBase(1, 4), 5241);
    EXPECT_EQ(R::TalkTextBase(4, 4), 5391);  // type 4 uses 5351 to 5400
    EXPECT_EQ(R::TalkTextBase(0, 0), 0);
    EXPECT_EQ(R::TalkTextBase(5, 0), 0);
    const int32_t ids[] = {0, 401, 421, 441, 461, 0};
    for (int32_t type = 0; type <= 5; ++type) EXPECT_EQ(R::CharacterID(type), ids[type]) << type;
}

TEST(ShowGameRulesTest, RewardsWithAndWithoutABuff) {
    const struct { int32_t buff, exp, coins; R::Rewards r; } cases[] = {
        {100, 51, 51, {51, 25, 51, 25}},
        {150, 51, 51, {76, 37, 76, 38}},
        {100, 0, 0, {0, 0, 0, 0}},
        {200, 1, 3, {2, 0, 6, 3}},
    };
    for (const auto& c : cases) {
        const R::Rewards r = R::GetRewards(c.buff, c.exp, c.coins);
        EXPECT_EQ(r.m_Exp, c.r.m_Exp) << c.buff;
        EXPECT_EQ(r.m_ExpHalf, c.r.m_ExpHalf) << c.buff;
        EXPECT_EQ(r.m_Coin, c.r.m_Coin) << c.buff;
        EXPECT_EQ(r.m_CoinHalf, c.r.m_CoinHalf) << c.buff;
    }
}

class ShowGameMergeTest : public zytest::EngineTest {};

// An item row with its id and name; the other 31 columns 0.
std::string ItemRow(int32_t id, const char* name) {
    std::string row = std::to_string(id) + "\t" + name + "\t" + name;
    for (int col = 3; col < 33; ++col) row += "\t0";
    return row + "\n";
}

TEST_F(ShowGameMergeTest, DropsMergeByItemKeepingTheFirstPlaceAndTheGivenEntries) {
    zytest::SheetRegistry tables({{"ItemQueryTable", ItemRow(101, "hp") + ItemRow(301, "exp")}});
    ASSERT_TRUE(tables.ok());
    auto entry = [](int32_t uid, int32_t item, int32_t amount) {
        auto e = std::make_shared<ZyItemData>(uid, item);
        e->Amount = amount;
        return e;
    };
    const std::vector<std::shared_ptr<ZyItemData>> given{entry(7, 301, 3), entry(0, 101, 1), entry(9, 301, 2)};
    const auto merged = R::MergeByItem(given);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0]->ItemID(), 301);
    EXPECT_EQ(merged[0]->UID, 7);
    EXPECT_EQ(merged[0]->Amount, 5);
    EXPECT_EQ(merged[1]->ItemID(), 101);
    EXPECT_EQ(given[0]->Amount, 3);  // the toasts list the entries as given
    EXPECT_EQ(given[2]->Amount, 2);
}

}  // namespace
