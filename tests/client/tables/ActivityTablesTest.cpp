// Timed-event goal tables: the group and target-type index of the four
// targeted tables, the nine-grid index, and how a failed id index affects them.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/tables/ActivityScoreQueryTable.h"
#include "client/tables/ComplexActivityQueryTable.h"
#include "client/tables/MissionActivityQueryTable.h"
#include "client/tables/PlotActivityQueryTable.h"
#include "client/tables/ScoreActivityQueryTable.h"
#include "client/tables/SquareupActivityQueryTable.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::IdOf;
using tabletest::Ids;

// Checks the goal-table lookups in two settings: one fixture reads the sample tables filled for
// QueryDB, the other builds small sheets of its own to see what a repeated id does. CheckGoals
// runs the same lookups on the plot, score, mission and complex tables, and a GoalCase gives the
// ids expected from each. Where several rows match a single-row lookup, the first in table order
// is the right answer. A key that is absent gives null, no value or an empty list, depending on
// the method.
class ActivityTablesTest : public tabletest::FilledTablesTest {};
class ActivitySheetsTest : public zytest::EngineTest {};

// What one targeted table's sample sheet gives (see content/tables).
struct GoalCase {
    std::vector<int32_t> targetsOfGroup1;  // in the order of their first row
    std::vector<int32_t> group1Target1;
    // The five numbers from here on are filled by position in the test below, so two swapped
    // values still compile and show up only as failed expectations.
    int32_t firstProgram;  // a program that two rows of group 1, target 1 share
    int32_t firstOfProgram;
    int32_t condition;  // a condition of group 1, target 1
    int32_t firstOfCondition;
    int32_t programOfAnotherTarget;  // a program found only under another target
};

// Works on any table class with these four lookups. It returns void because the ASSERT macros need
// that, and a failed ASSERT leaves only this function, not the test that called it.
template <class Table>
void CheckGoals(const Table* t, const GoalCase& c) {
    ASSERT_NE(t, nullptr);
    const auto* targets = t->GetDataByGroup(1);
    ASSERT_NE(targets, nullptr);
    std::vector<int32_t> keys;
    // The index keeps targets in the order they first appear, not sorted: the plot sheet gives 1,
    // 0, 2, 5.
    for (const auto& [target, rows] : *targets) keys.push_back(static_cast<int32_t>(target));
    EXPECT_EQ(keys, c.targetsOfGroup1);
    EXPECT_EQ(t->GetDataByGroup(9), nullptr);

    EXPECT_EQ(Ids(t->GetDataByGroupTargetType(1, 1)), c.group1Target1);
    // At(0) is the first target met in group 1, so this holds only while each sample sheet opens
    // that group with a row of target 1.
    EXPECT_EQ(t->GetDataByGroupTargetType(1, 1), &targets->At(0).second);  // the index's own list
    EXPECT_EQ(Ids(t->GetDataByGroupTargetType(2, 1)).size(), 1u);
    EXPECT_EQ(t->GetDataByGroupTargetType(2, 2), nullptr);  // the group is there, the target type is not
    EXPECT_EQ(t->GetDataByGroupTargetType(9, 1), nullptr);

    // Several rows may match and the earliest wins: in the mission sheet rows 2 and 3 share
    // program 2, and row 2 is returned.
    EXPECT_EQ(IdOf(t->GetDataByGroupTargetTypeConditionProgram(1, 1, c.firstProgram)), c.firstOfProgram);
    // The program does exist in group 1, so null here shows that the search stays within the
    // target type asked for.
    EXPECT_EQ(t->GetDataByGroupTargetTypeConditionProgram(1, 1, c.programOfAnotherTarget), nullptr);
    // Target 2 is in group 1 of the plot, score and mission sheets, where only the program is
    // unknown; the complex sheet has targets 1 and 6, so there the target itself is absent.
    EXPECT_EQ(t->GetDataByGroupTargetTypeConditionProgram(1, 2, 99), nullptr);
    EXPECT_EQ(t->GetDataByGroupTargetTypeConditionProgram(9, 1, c.firstProgram), nullptr);
    EXPECT_EQ(IdOf(t->GetDataByGroupTargetTypeConditionType(1, 1, c.condition)), c.firstOfCondition);
    EXPECT_EQ(t->GetDataByGroupTargetTypeConditionType(1, 1, 99), nullptr);
    EXPECT_EQ(t->GetDataByGroupTargetTypeConditionType(1, 7, c.condition), nullptr);
}

TEST_F(ActivityTablesTest, TargetedTablesGroupByEventAndCharacter) {
    {
        // CheckGoals reports its own line numbers for every table, so the trace is what names the
        // table that failed. The braces end each trace before the next begins.
        SCOPED_TRACE("plot");
        // Read as: targets 1, 0, 2, 5; rows 1, 2, 4 under target 1; program 5 first at row 1;
        // condition 0 first at row 2; program 7 only under another target, which the next line
        // shows to be target 0.
        CheckGoals(QueryDB::PlotActivity(), {{1, 0, 2, 5}, {1, 2, 4}, 5, 1, 0, 2, 7});
        EXPECT_EQ(QueryDB::PlotActivity()->GetDataByGroupTargetTypeConditionProgram(1, 0, 7)->m_ConditionVar2, "story_plot_1");
    }
    {
        SCOPED_TRACE("score");
        CheckGoals(QueryDB::ScoreActivity(), {{1, 0, 2}, {1, 2, 4}, 1, 1, 0, 2, 3});
    }
    {
        SCOPED_TRACE("mission");
        CheckGoals(QueryDB::MissionActivity(), {{1, 0, 2}, {1, 2, 3}, 2, 2, 4, 3, 7});
    }
    {
        SCOPED_TRACE("complex");
        CheckGoals(QueryDB::ComplexActivity(), {{1, 6}, {1, 4, 5, 11, 12, 13}, 2, 1, 0, 5, 10});
        // A mail row's condition text is a date and time, kept as written.
        EXPECT_EQ(QueryDB::ComplexActivity()->GetDataByGroupTargetTypeConditionProgram(1, 6, 5)->m_Value2, "202701010500");
    }
}

// The list lookup has three outcomes: matching rows, an empty list when the target is there but
// the program is not, and no value when the group or target is absent.
TEST_F(ActivityTablesTest, MissionEventListsEveryRowOfAProgram) {
    const MissionActivityQueryTable* t = QueryDB::MissionActivity();
    EXPECT_EQ(Ids(t->GetDataByGroupTargetTypeConditionPrograms(1, 1, 2)), (std::vector<int32_t>{2, 3}));
    const auto none = t->GetDataByGroupTargetTypeConditionPrograms(1, 1, 7);  // row 4 has it, under target 0
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    // Group 1 has targets 1, 0 and 2 only, so target 3 leaves nothing to search, even though
    // program 2 exists.
    EXPECT_FALSE(t->GetDataByGroupTargetTypeConditionPrograms(1, 3, 2).has_value());
    EXPECT_FALSE(t->GetDataByGroupTargetTypeConditionPrograms(9, 1, 2).has_value());
}

TEST_F(ActivityTablesTest, NineGridByGroupAndProgram) {
    const SquareupActivityQueryTable* t = QueryDB::SquareupActivity();
    EXPECT_EQ(Ids(t->GetActivitysByGroup(1)), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Ids(t->GetActivitysByGroup(2)), std::vector<int32_t>{7});
    EXPECT_EQ(t->GetActivitysByGroup(3), nullptr);

    // The lookup takes the program as a plain number, so the enum value needs a cast.
    const auto all = static_cast<int32_t>(ESquareupConditionProgram::eSCP_AllComplete);
    const SquareupActivityQueryRow* complete = t->GetDataByGroupProgramType(1, all, 0);
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->m_ID, 3);
    EXPECT_EQ(complete->m_InterfaceIcon, "ui_squareupactivity");
    EXPECT_EQ(IdOf(t->GetDataByGroupProgramType(1, 2, 4)), 2);  // rows 2 and 4 match: the earlier
    EXPECT_EQ(IdOf(t->GetDataByGroupProgramType(1, 2, 5)), 5);
    EXPECT_EQ(t->GetDataByGroupProgramType(1, 2, 9), nullptr);
    EXPECT_EQ(t->GetDataByGroupProgramType(2, all, 0), nullptr);  // group 2 has no all-complete row
    EXPECT_EQ(t->GetDataByGroupProgramType(3, 1, 3), nullptr);

    // The list starts with row 3 in it, so the result 2, 4 proves that the call replaces old
    // content and does not append to it.
    SquareupActivityQueryTable::RowList list{complete};
    t->GetListByGroupProgramType(1, 2, 4, list);
    EXPECT_EQ(Ids(list), (std::vector<int32_t>{2, 4}));
    t->GetListByGroupProgramType(1, 2, 9, list);
    EXPECT_TRUE(list.empty());
    // Filled again on purpose: the previous call left the list empty, and clearing could not be
    // seen otherwise.
    list.push_back(complete);
    t->GetListByGroupProgramType(3, 1, 3, list);  // an absent group empties the list too
    EXPECT_TRUE(list.empty());
    t->GetListByGroupProgramType(1, 13, 0, list);
    EXPECT_TRUE(list.empty());
}

TEST_F(ActivityTablesTest, ScoreChecksPastTheLastRowUseTheLastRow) {
    const ActivityScoreQueryTable* t = QueryDB::ActivityScore();
    // The loop's expected ids rest on this highest id, so the test stops here if the sheet grows.
    ASSERT_EQ(t->GetMaxID(), 3);
    for (int32_t checks : {1, 3, 7}) {
        // The caller does the capping, not the table: 1 stays 1, 3 stays 3, and 7 becomes 3.
        const ActivityScoreQueryRow* row = t->GetDataByID(std::min(t->GetMaxID(), checks));
        ASSERT_NE(row, nullptr) << checks;
        EXPECT_EQ(row->m_ID, std::min(3, checks));
    }
    EXPECT_EQ(t->GetDataByID(3)->m_PartnerStageBranchB, 750);
}

// Two rows of id 7 in group 5, target 1.
const char* kRepeated7 = "7\t5\tui\t1\t1\t0\t\t0\t0\t0\t0\t0\t1\n7\t5\tui\t2\t1\t0\t\t0\t0\t0\t0\t0\t1\n";

TEST_F(ActivitySheetsTest, ARepeatedIdLeavesOnlyThePlotTableGrouped) {
    // The fourth cell is the program, 1 in the first row and 2 in the second, which lets the plot
    // lookup below tell the two rows apart.
    tabletest::Sheet<PlotActivityQueryTable> plot(kRepeated7);
    tabletest::Sheet<ScoreActivityQueryTable> score(kRepeated7);
    tabletest::Sheet<MissionActivityQueryTable> mission(kRepeated7);
    tabletest::Sheet<ComplexActivityQueryTable> complex(kRepeated7);
    // id, group, icon, program, type, ...
    tabletest::Sheet<SquareupActivityQueryTable> grid("7\t5\tui\t1\t1\t0\t\t0\t0\t0\t0\t0\n7\t5\tui\t1\t1\t0\t\t0\t0\t0\t0\t0\n");
    // One message from each of the five sheets. Rows count from 0 here, so the second row is row
    // 1.
    EXPECT_EQ(m_Log->Count("ID Repeating:7 In Row:1"), 5u);

    EXPECT_FALSE(plot.built);
    EXPECT_EQ(Ids(plot.table.GetDataByGroupTargetType(5, 1)), (std::vector<int32_t>{7, 7}));
    // Both rows have id 7, so only the address can show that program 2 found the second one.
    EXPECT_EQ(plot.table.GetDataByGroupTargetTypeConditionProgram(5, 1, 2), &plot.table.GetData()[1]);

    EXPECT_FALSE(score.built);
    // From here on the groups are missing altogether: the first row of the repeated pair is not
    // indexed either.
    EXPECT_EQ(score.table.GetDataByGroup(5), nullptr);
    EXPECT_FALSE(mission.built);
    EXPECT_EQ(mission.table.GetDataByGroupTargetType(5, 1), nullptr);
    EXPECT_FALSE(mission.table.GetDataByGroupTargetTypeConditionPrograms(5, 1, 1).has_value());
    EXPECT_FALSE(complex.built);
    EXPECT_EQ(complex.table.GetDataByGroupTargetTypeConditionType(5, 1, 1), nullptr);
    EXPECT_FALSE(grid.built);
    EXPECT_EQ(grid.table.GetActivitysByGroup(5), nullptr);
    EXPECT_EQ(grid.table.GetDataByGroupProgramType(5, 1, 1), nullptr);
    EXPECT_NE(grid.table.GetDataByID(7), nullptr);  // the rows themselves are still there
}

}  // namespace
