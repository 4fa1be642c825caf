// Choices by group and sequence number; stage texts, dialogue lines and
// recordings through their id index.
#include <gtest/gtest.h>

#include "client/tables/CharQueryTable.h"
#include "client/tables/DialogQueryTable.h"
#include "client/tables/RecordQueryTable.h"
#include "client/tables/SelectQueryTable.h"
#include "client/tables/StageTextQueryTable.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using V = std::vector<int32_t>;

// Checks the story tables on the filled registry. Choices are reached by group and then by
// sequence number, and the other tables by id. One test also builds a table of its own with
// repeated keys, and another compares recordings with the character rows they refer to.
class StoryTablesTest : public tabletest::FilledTablesTest {};

TEST_F(StoryTablesTest, ChoicesByGroupAndSequence) {
    const SelectQueryTable* select = QueryDB::Select();
    const SelectQueryTable::Options* first = select->GetDataByGroup(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), 3u);
    EXPECT_EQ(tabletest::MapIds(first), (V{1, 2, 3}));
    // The key is the option's number within the group, not its row id.
    EXPECT_EQ((*first->Find(2))->m_ScoreValue1, 50);
    EXPECT_EQ(first->Find(4), nullptr);  // asking past the options is the caller's concern
    // Group 3 lists its second option first: the options are keyed by number.
    const SelectQueryTable::Options* date = select->GetDataByGroup(3);
    // Option 1 of this group is the row with id 5, which shows that number and id are independent.
    EXPECT_EQ((*date->Find(1))->m_Id, 5);
    EXPECT_EQ((*date->Find(2))->m_Icon, "opt_sea");
    const ZySelectQueryRow* decline = *select->GetDataByGroup(2)->Find(2);
    EXPECT_EQ(decline->m_ScoreType1, ESelectScoreType::ESS_Way);
    EXPECT_EQ(decline->m_ScoreType3, ESelectScoreType::ESS_Memory);
    EXPECT_EQ(decline->m_ScoreParam3, 9);
    EXPECT_EQ(select->GetDataByGroup(9), nullptr);

    SelectQueryTable repeated;  // a repeated id and a repeated (group, sequence)
    repeated.ImportSheet("1\t4\t1\n1\t4\t2\n3\t4\t1", "C_ZySelect.tsv");
    EXPECT_FALSE(repeated.BuildOnce());
    // Columns are id, group and sequence. The first two rows share id 1 but have different
    // numbers, so both are kept. The third repeats number 1 and is dropped, leaving ids 1 and 1.
    EXPECT_EQ(tabletest::MapIds(repeated.GetDataByGroup(4)), (V{1, 1}));
    EXPECT_EQ(m_Log->Count("Table:Zy選項表 Key Repeating:(4,1) In Row:2"), 1u);
}

TEST_F(StoryTablesTest, TextsAndRecordingsByID) {
    EXPECT_EQ(QueryDB::Dialog()->GetDataByID(1)->m_Content, "%n%，今天的練習辛苦了。");
    EXPECT_EQ(QueryDB::StageText()->GetDataByID(11)->m_Content, "夢想的起點");
    // Sets the baseline: the successful lookups logged nothing, so the single error below comes
    // from the failed one.
    EXPECT_TRUE(m_Log->errors().empty());
    EXPECT_EQ(QueryDB::Dialog()->GetDataByID(77), nullptr);
    // Fatal, because the next check reads the first error.
    ASSERT_EQ(m_Log->errors().size(), 1u);
    EXPECT_EQ(m_Log->errors()[0],
              "IQueryTable:<color=red>ZyDialogQueryRow</color> -> 表格:<color=red>Zy對話表</color> - 找不到ID:<color=red>(77)</color> ");

    const RecordQueryTable* records = QueryDB::Record();
    EXPECT_EQ(records->GetDataByID(2)->m_CardMove, 1);
    EXPECT_EQ(records->GetDataByID(3)->m_Type, ECharType::ECT_Other);
    for (const ZyRecordQueryRow& r : records->GetData()) {
        const ZyCharQueryRow* speaker = QueryDB::Char()->GetDataByID(r.m_NameID);
        ASSERT_NE(speaker, nullptr) << r.m_Id;
        // A recording stores its speaker's type and number beside the id, and both copies must
        // agree with the character row.
        EXPECT_EQ(speaker->m_Type, r.m_Type) << r.m_Id;
        EXPECT_EQ(speaker->m_Num, r.m_TypeID) << r.m_Id;
    }
}

}  // namespace
