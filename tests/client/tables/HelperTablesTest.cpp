// Helper tips: the visible tips in their sort order.
#include <gtest/gtest.h>

#include "client/tables/HelperQueryTable.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::Ids;

class HelperTablesTest : public tabletest::FilledTablesTest {};
class HelperSheetsTest : public zytest::EngineTest {};

TEST_F(HelperTablesTest, VisibleTipsInSortOrder) {
    const HelperQueryTable* t = QueryDB::Helper();
    EXPECT_EQ(Ids(t->HelperList()), (std::vector<int32_t>{2, 1, 5, 3, 6, 7, 8, 9, 10, 11}));  // sorts 1, 2, 2, 3, 5..10; tip 4 is hidden
    EXPECT_FALSE(t->GetDataByID(4)->IsVisible());
    EXPECT_EQ(t->GetDataByID(4)->m_isVisible, 2);
    EXPECT_TRUE(t->GetDataByID(1)->IsVisible());
}

TEST_F(HelperSheetsTest, TipsSortedWhateverTheIdIndexReported) {
    // id, sort, title, text, visible
    tabletest::Sheet<HelperQueryTable> t("1\t3\ta\t\t1\n2\t1\tb\t\t1\n3\t2\tc\t\t1\n4\t0\td\t\t0\n3\t-2147483648\te\t\t1\n");
    EXPECT_FALSE(t.built);  // id 3 twice
    EXPECT_EQ(Ids(t.table.HelperList()), (std::vector<int32_t>{3, 2, 3, 1}));
    EXPECT_EQ(t.table.HelperList()[0]->m_title, "e");
}

}  // namespace
