// The show screen's arithmetic and decisions: times, rank name and picture, the
// experience within a rank on a real Level sheet, the drop cells with the gold
// cell, and the search, refresh and enter gates.
#include <gtest/gtest.h>

#include <string>

#include "client/tables/DropQueryTable.h"
#include "client/tables/QueryDB.h"
#include "client/ui/show/ShowRules.h"
#include "tests/support/TableTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using ZyType::EShowState;

// Hours are seconds / 3600, then minutes and seconds are taken from the rest: 3725 = 1 x 3600 + 2
// x 60 + 5. Each part is padded to two digits, but a third hour digit is kept. A negative time
// shows as zero.
TEST(ShowRulesTest, TimesAreHoursMinutesSecondsWithTwoDigits) {
    const struct { int32_t seconds; const char* text; } cases[] = {
        {3725, "01:02:05"}, {0, "00:00:00"}, {59, "00:00:59"}, {3600, "01:00:00"},
        {360000, "100:00:00"},  // hours are not wrapped
        {-5, "00:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShowRules::FormatTime(c.seconds), c.text) << c.seconds;
}

// The name id is first + min(rank, max) - 1, so rank 7 with max 5 gives 241 + 5 - 1 = 245. There
// is no lower bound: a max of 0 gives 240, one below the first id.
TEST(ShowRulesTest, RankNameIsCappedButThePictureUsesTheRealRank) {
    const struct { int32_t rank, max, first, text; } cases[] = {
        {1, 5, 241, 241}, {2, 5, 241, 242}, {5, 5, 241, 245}, {7, 5, 241, 245}, {3, 0, 241, 240},
    };
    for (const auto& c : cases) EXPECT_EQ(ShowRules::RankNameTextID(c.rank, c.max, c.first), c.text) << c.rank;
    // The picture name takes the rank uncapped and padded to two digits, so rank 7 keeps its own
    // picture although its name stops at rank 5.
    EXPECT_EQ(ShowRules::RankPicture(7), "entertainment07");
    EXPECT_EQ(ShowRules::RankPicture(2), "entertainment02");
    EXPECT_EQ(ShowRules::CappedRank(7, 5), 5);
}

class ShowRulesTableTest : public zytest::EngineTest {};

// A Level row with only the show experience set (column 15 of 22).
std::string LevelRow(int32_t level, int32_t showExp) {
    std::string row = std::to_string(level);
    // Columns count from 0 and the level fills column 0, so index 14 is the fifteenth column. The
    // loop has to end at 21 to give the full 22.
    for (int col = 1; col < 22; ++col) row += "\t" + std::to_string(col == 14 ? showExp : 0);
    return row + "\n";
}

// Below the top the span runs from a rank's own threshold to the next row's: rank 2 with 425 has
// 425 - 250 = 175 within 600 - 250 = 350, so 0.5. The top rank has no next row and measures from
// the row before it. A span of 0 must not be divided by.
TEST_F(ShowRulesTableTest, ExperienceWithinTheRankAndAtTheTop) {
    zytest::SheetRegistry tables({{"LevelQueryTable", LevelRow(1, 0) + LevelRow(2, 250) + LevelRow(3, 600) + LevelRow(4, 600)}});
    ASSERT_TRUE(tables.ok());
    const LevelQueryTable* levels = QueryDB::Level();
    const struct { int32_t rank, exp; bool found; int32_t within, span; float progress; } cases[] = {
        {1, 100, true, 100, 250, 0.4f},   // row 2 exists: within = exp - exp(1)
        {2, 425, true, 175, 350, 0.5f},
        {3, 700, true, 100, 0, 0.0f},     // row 4's threshold equals row 3's: a span of 0 gives 0
        {4, 900, true, 0, 0, 0.0f},       // top rank: min(900 - 600, 600 - 600)
        {9, 100, false, 0, 0, 0.0f},      // no row: not found, progress 0
    };
    for (const auto& c : cases) {
        const ShowRules::ShowExp e = ShowRules::GetShowExp(levels, c.rank, c.exp);
        EXPECT_EQ(e.m_Found, c.found) << c.rank;
        EXPECT_EQ(e.m_Within, c.within) << c.rank;
        EXPECT_EQ(e.m_Span, c.span) << c.rank;
        EXPECT_FLOAT_EQ(e.m_Progress, c.progress) << c.rank;
    }
}

// The top span is 600 - 250 = 350. 5000 lies far past it, so the value within is held at 350 and
// the bar stops at 1.0 instead of running over.
TEST_F(ShowRulesTableTest, TopRankPastItsSpanStaysFull) {
    zytest::SheetRegistry tables({{"LevelQueryTable", LevelRow(1, 0) + LevelRow(2, 250) + LevelRow(3, 600)}});
    ASSERT_TRUE(tables.ok());
    const ShowRules::ShowExp e = ShowRules::GetShowExp(QueryDB::Level(), 3, 5000);
    EXPECT_EQ(e.m_Within, 350);
    EXPECT_EQ(e.m_Span, 350);
    EXPECT_FLOAT_EQ(e.m_Progress, 1.0f);
}

// Only the first drop list is filled, in the order given, because the cell positions depend on
// that order.
DropQueryRow Drop(std::initializer_list<std::pair<int32_t, int32_t>> entries) {
    DropQueryRow row;
    for (auto [id, count] : entries) {
        DropData d;
        d.m_ID = id;
        d.m_Count = count;
        row.m_Scrop1Drop.push_back(d);
    }
    return row;
}

TEST(ShowRulesTest, DropCellsPutTheGoldCellAtTheListLength) {
    using Cells = std::array<ShowRules::DropCell, 5>;
    // An entry with id 0 becomes an empty cell and its count 5 is discarded, yet it keeps its
    // place and counts toward the length. Three entries therefore put gold, id 1006, at index 3.
    // The parentheses around the expected cells keep their commas from splitting the macro's
    // arguments.
    EXPECT_EQ(ShowRules::DropCells(Drop({{301, 2}, {0, 5}, {201, 1}}), 600),
              (Cells{{{301, 2}, {0, 0}, {201, 1}, {1006, 600}, {0, 0}}}));
    EXPECT_EQ(ShowRules::DropCells(Drop({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}), 600),
              (Cells{{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}}));  // no room for the gold cell
    // With no drops the list length is 0, so the gold cell comes first.
    EXPECT_EQ(ShowRules::DropCells(Drop({}), 70), (Cells{{{1006, 70}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}));
}

// A stage rank below the show rank is easy, an equal one normal and a higher one hard.
TEST(ShowRulesTest, DifficultyByStageRankAgainstTheShowRank) {
    EXPECT_EQ(ShowRules::DifficultyPicture(1, 2), "img_RankEasy");
    EXPECT_EQ(ShowRules::DifficultyPicture(2, 2), "img_RankNormal");
    EXPECT_EQ(ShowRules::DifficultyPicture(3, 2), "img_RankHard");
}

TEST(ShowRulesTest, SearchRefreshAndEnterGates) {
    // Time still left refuses the search; 0 and a negative rest both send it.
    EXPECT_EQ(ShowRules::TapSearch(1), ShowRules::ESearch::Refuse);
    EXPECT_EQ(ShowRules::TapSearch(0), ShowRules::ESearch::Send);
    EXPECT_EQ(ShowRules::TapSearch(-3), ShowRules::ESearch::Send);
    // A refresh needs the stage state and a now that has reached the refresh time, equality
    // included. The last two rows guard the comparison: in 32 bits INT32_MAX - INT32_MIN would
    // wrap to -1 and the reverse to 1, turning both answers round.
    const struct { EShowState state; int32_t refresh, now; bool can; } refresh[] = {
        {EShowState::ESS_ShowStage, 1000, 1000, true},  {EShowState::ESS_ShowStage, 1000, 999, false},
        {EShowState::ESS_ShowStage, 0, 5000, true},     {EShowState::ESS_WaitToSearch, 0, 5000, false},
        {EShowState::ESS_CDTime, 0, 5000, false},
        {EShowState::ESS_ShowStage, INT32_MIN, INT32_MAX, true},  // no wrap in the difference
        {EShowState::ESS_ShowStage, INT32_MAX, INT32_MIN, false},
    };
    for (const auto& c : refresh) EXPECT_EQ(ShowRules::CanRefresh(c.state, c.refresh, c.now), c.can) << c.refresh << " " << c.now;
    // Entering needs a value strictly below the limit, so 3000 of 3000 asks, and so does a limit
    // of 0.
    EXPECT_EQ(ShowRules::TapEnter(2999, 3000), ShowRules::EEnter::Enter);
    EXPECT_EQ(ShowRules::TapEnter(3000, 3000), ShowRules::EEnter::AskLimit);
    EXPECT_EQ(ShowRules::TapEnter(0, 0), ShowRules::EEnter::AskLimit);
    // Here reaching the second value is enough: 99 of 100 is refused, 100 enters.
    EXPECT_EQ(ShowRules::GoStage(99, 100), ShowRules::EGo::Refuse);
    EXPECT_EQ(ShowRules::GoStage(100, 100), ShowRules::EGo::Enter);
}

}  // namespace
