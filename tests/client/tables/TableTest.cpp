// Table bases: the id index and the base lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tables/ItemQueryTable.h"
#include "client/tables/StageTextQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "tests/support/TestSupport.h"

namespace {

// Fills query tables from tab-separated text with ImportSheet, indexes them with BuildOnce or
// RuntimeInitQueryTable, and then checks lookups by id, by position and by type. The import has to
// come before the build, because an indexed table refuses further rows. The log in m_Log runs
// through a whole test, so error counts depend on the lookups made before them and on calls to
// Clear.
class TableTest : public zytest::EngineTest {};

// Compared as a whole string, so the row class, the sheet name, the id and even the trailing space
// have to match.
const char* kMissing7 = "IQueryTable:<color=red>ZyStageTextQueryRow</color> -> 表格:<color=red>Zy關卡文字表</color> - 找不到ID:<color=red>(7)</color> ";

TEST_F(TableTest, LookupsByIdAndPosition) {
    StageTextQueryTable t;
    EXPECT_TRUE(t.ImportSheet("30\t三十\n5\t五\n12\t十二", "C_ZyStageText.tsv"));
    EXPECT_TRUE(t.BuildOnce());
    EXPECT_EQ(t.GetDataCount(), 3);
    EXPECT_EQ(t.GetDataByID(5)->m_Content, "五");
    EXPECT_EQ(t.GetDataByID(5), t.GetDataByIndex(1));  // the stored row itself
    EXPECT_EQ(t.GetDataByIndex(-1), nullptr);
    EXPECT_EQ(t.GetDataByIndex(3), nullptr);
    EXPECT_EQ(t.GetMaxID(), 12);  // the last row, not the largest id
    EXPECT_EQ(&t.GetData()[0], t.GetDataByID(30));
    EXPECT_TRUE(m_Log->errors().empty());

    // Id 0 gives null without a log entry, while the missing id 7 below is logged.
    EXPECT_EQ(t.GetDataByID(0), nullptr);
    EXPECT_TRUE(m_Log->entries().empty());
    EXPECT_EQ(t.GetDataByID(7), nullptr);
    EXPECT_EQ(t.GetDataByID(7), nullptr);
    EXPECT_EQ(m_Log->errors(), std::vector<std::string>{kMissing7});  // once in a run
    // Another table's row of the same id is its own.
    StageTextQueryTable other;
    other.ImportSheet("5\t五", "C_ZyStageText.tsv");
    other.BuildOnce();
    EXPECT_EQ(other.GetDataByID(7), nullptr);
    EXPECT_EQ(t.GetDataByID(8), nullptr);
    // Three errors: id 7 from t, id 7 from other and id 8 from t. The once-in-a-run rule therefore
    // goes by table object and id together.
    EXPECT_EQ(m_Log->errors().size(), 3u);
    // A new run logs it again.
    m_Rt.reset();
    m_Rt = std::make_unique<zytest::TestRuntime>(m_Dir / "again");
    m_Log->Clear();
    EXPECT_EQ(t.GetDataByID(7), nullptr);
    EXPECT_EQ(m_Log->errors(), std::vector<std::string>{kMissing7});
}

TEST_F(TableTest, RepeatedIdsKeepTheFirstRowAndReportFailure) {
    StageTextQueryTable t;
    t.ImportSheet("7\t甲\n3\t乙\n7\t丙\n7\t丁", "x.tsv");
    EXPECT_FALSE(t.BuildOnce());
    EXPECT_EQ(t.GetDataByID(7)->m_Content, "甲");
    EXPECT_EQ(t.GetDataByID(3)->m_Content, "乙");
    // Rows count from 0: the ids 7, 3, 7, 7 put the repeats in rows 2 and 3, and both are logged.
    EXPECT_EQ(m_Log->Count("Table:Zy關卡文字表 ID Repeating:7 In Row:2"), 1u);
    EXPECT_EQ(m_Log->Count("Table:Zy關卡文字表 ID Repeating:7 In Row:3"), 1u);
    // A second build (a second fill over the same object) indexes nothing twice.
    m_Log->Clear();
    EXPECT_FALSE(t.BuildOnce());
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(TableTest, TheSmallestIdStopsTheIndex) {
    StageTextQueryTable t;
    // The smallest 32-bit id ends the indexing at the second row. Id 1 before it is found and id 3
    // after it is not, although all three rows still count.
    t.ImportSheet("1\ta\n-2147483648\tb\n3\tc", "x.tsv");
    EXPECT_FALSE(t.RuntimeInitQueryTable());
    EXPECT_EQ(m_Log->Count("ZyStageTextQueryRow ID:-2147483648 Error"), 1u);
    EXPECT_NE(t.GetDataByID(1), nullptr);
    m_Log->Clear();
    EXPECT_EQ(t.GetDataByID(3), nullptr);  // later rows are not indexed
    EXPECT_EQ(m_Log->errors().size(), 1u);
    EXPECT_EQ(t.GetDataCount(), 3);
}

TEST_F(TableTest, AnItemTableWithARepeatedIdHasNoExtraIndexes) {
    ItemQueryTable t;
    t.ImportSheet("1\ti\t金幣\t7\t1\n1\ti\t重複\t7\t1\n2\ti\t碎片\t5\t3\t1001", "C_ZyItem.tsv");
    EXPECT_FALSE(t.BuildOnce());
    EXPECT_NE(t.GetDataByID(2), nullptr);
    EXPECT_EQ(t.GetItemsByType(EZyItemType::eIT_Currency), nullptr);
    // Id 2 is indexed, yet its card id 1001 finds nothing: after a repeated id the indexes by type
    // and by card stay empty.
    EXPECT_EQ(t.GetItemIDByCardID(1001), nullptr);
}

TEST_F(TableTest, ClearingKeepsRowsAliveForTheIndexAndAnIndexedTableNeverGrows) {
    TextQueryTable t;
    t.ImportSheet("1\t一\n2\t二", "C_ZyText.tsv");
    t.BuildOnce();
    const TextQueryRow* one = t.GetDataByID(1);
    t.ClearQueryTable();
    EXPECT_EQ(t.GetDataCount(), 0);
    // The pointer itself is compared, so a row fetched before the clear can still be read
    // afterwards.
    EXPECT_EQ(t.GetDataByID(1), one);
    EXPECT_EQ(one->m_txt, "一");
    EXPECT_FALSE(t.ImportSheet("3\t三", "more.tsv"));
    EXPECT_EQ(m_Log->Count("is already indexed"), 1u);
    EXPECT_EQ(t.GetDataCount(), 0);
}

TEST_F(TableTest, AssetAndSheetNames) {
    EXPECT_EQ(IQueryTableInfo::GetTableAssetName<ItemQueryTable>(), "C_ZyItem");
    EXPECT_EQ(IQueryTableInfo::GetTableAssetName<TextQueryTable>(), "C_ZyText");
    ItemQueryTable items;
    EXPECT_EQ(items.GetTableName(), "Zy物品表");
    EXPECT_EQ(items.GetTableClassName(), "ItemQueryTable");
    EXPECT_EQ(items.GetMaxID(), 0);
}

}  // namespace
