// The feature-unlock table's five indexes: tutorial start windows, locked
// windows, hint windows, kinds and notification-dot systems.
#include <gtest/gtest.h>

#include "client/tables/EParamIndex.h"
#include "client/tables/ParameterQueryTable.h"
#include "client/tables/SystemUnlockQueryTable.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::Ids;
using V = std::vector<int32_t>;

// Checks the indexes of the unlock table, first on the sample rows and then on a small sheet with
// a repeated id. Lists by window or kind keep every matching row in sheet order, while the lookups
// by type id and by notification dot give a single row, the first that matches. Rows that leave a
// cell empty are treated differently from index to index, and the tests pin this for each.
class SystemUnlockTableTest : public tabletest::FilledTablesTest {
protected:
    const SystemUnlockQueryTable* unlocks() const { return QueryDB::SystemUnlcok(); }
};

TEST_F(SystemUnlockTableTest, WindowIndexes) {
    const SystemUnlockQueryTable* t = unlocks();
    // A row with two start windows stands in both lists.
    EXPECT_EQ(Ids(t->GetNoviceList("ui_menu")), (V{2, 3, 30}));
    // Row 3 also stands in the list of ui_menu above, since it names both windows.
    EXPECT_EQ(Ids(t->GetNoviceList("ui_card")), V{3});
    EXPECT_EQ(Ids(t->GetNoviceList("ui_map")), V{9});
    EXPECT_EQ(Ids(t->GetNoviceList("ui_stage")), V{9});
    EXPECT_EQ(Ids(t->GetNoviceList("ui_activity")), V{7});
    EXPECT_EQ(Ids(t->GetNoviceList("")), (V{1, 4, 5, 6, 8, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39}));  // empty start cells; no window has that name
    EXPECT_EQ(t->GetNoviceList("ui_none"), nullptr);

    // Rows with an empty window name are in no window list.
    EXPECT_EQ(Ids(t->GetUnlockList("ui_menu")), (V{1, 3, 4, 5, 6, 21, 22, 24, 25}));
    EXPECT_EQ(Ids(t->GetUnlockList("ui_activity")), V{7});
    EXPECT_EQ(Ids(t->GetUnlockList("ui_map")), V{9});
    // Null here, whereas the start-window index above does have a list under the empty name.
    EXPECT_EQ(t->GetUnlockList(""), nullptr);
    EXPECT_EQ(t->GetUnlockList("ui_card"), nullptr);

    EXPECT_EQ(Ids(t->GetUnlockHintList("ui_menu")), (V{3, 9, 22}));
    EXPECT_EQ(Ids(t->GetUnlockHintList("ui_activity")), V{7});
    EXPECT_EQ(t->GetUnlockHintList(""), nullptr);
    EXPECT_EQ(t->GetUnlockHintList("ui_map"), nullptr);

    const SystemUnlockQueryRow* card = t->GetDataByID(3);
    // One component path per start window, in the same order: the first belongs to ui_menu, the
    // second to ui_card.
    EXPECT_EQ(card->m_NoviceStartComponent, (std::vector<std::string>{"Bottom/BtnCard", "List"}));
    EXPECT_EQ(card->m_LockType, ESystemLockShowType::ESL_HintWindow);
    EXPECT_EQ(t->GetDataByID(7)->m_UnlockWay, ESystemUnlockWay::ESUW_StageFail);
}

TEST_F(SystemUnlockTableTest, KindsAndNotificationDots) {
    const SystemUnlockQueryTable* t = unlocks();
    EXPECT_EQ(Ids(t->GetSystemUnlocksByType(ESystemLockType::eSUT_CharSystem)), V{2});  // no window, still its kind
    EXPECT_EQ(Ids(t->GetSystemUnlocksByType(ESystemLockType::eSUT_RecommendActivity)), (V{6, 7, 8}));
    EXPECT_EQ(Ids(t->GetSystemUnlocksByType(ESystemLockType::eSUT_Cat)), V{21});

    EXPECT_EQ(t->GetSystemUnlocksByTypeID(ESystemLockType::eSUT_RecommendActivity, 101)->m_Id, 6);  // the first of 6 and 8
    // Kind and type id together pick the row: 6, 7 and 8 share a kind, and 205 leaves only 7.
    EXPECT_EQ(t->GetSystemUnlocksByTypeID(ESystemLockType::eSUT_RecommendActivity, 205)->m_Id, 7);
    EXPECT_EQ(t->GetSystemUnlocksByTypeID(ESystemLockType::eSUT_RecommendActivity, 999), nullptr);
    EXPECT_EQ(t->GetSystemUnlocksByTypeID(ESystemLockType::eSUT_CardSystem, 0)->m_Id, 3);
    EXPECT_EQ(t->GetSystemUnlocksByTypeID(ESystemLockType::eSUT_Cat, 0)->m_Id, 21);
    // The kind exists, but a type id that none of its rows has still gives null.
    EXPECT_EQ(t->GetSystemUnlocksByTypeID(ESystemLockType::eSUT_Cat, 3), nullptr);

    // Rows 3 and 7 gate the card dots: the earlier one is the system's row.
    EXPECT_EQ(t->GetSystemUnlockByRedPointSystem(ERedPointSystem::eRPS_4_Card)->m_Id, 3);
    EXPECT_EQ(t->GetSystemUnlockByRedPointSystem(ERedPointSystem::eRPS_7_Phone)->m_Id, 4);
    EXPECT_EQ(t->GetSystemUnlockByRedPointSystem(ERedPointSystem::eRPS_18_RecommendActivities)->m_Id, 6);
    // Rows without a dot system are indexed under the none value, and the first of them is row 1.
    EXPECT_EQ(t->GetSystemUnlockByRedPointSystem(ERedPointSystem::eRPS_0_None)->m_Id, 1);
    EXPECT_EQ(t->GetSystemUnlockByRedPointSystem(ERedPointSystem::eRPS_21_Kuji), nullptr);
    EXPECT_EQ(t->GetSystemUnlockByRedPointSystem(ERedPointSystem::eRPS_2_Calendar)->m_Id, 26);
    EXPECT_EQ(t->GetSystemUnlockByRedPointSystem(ERedPointSystem::eRPS_20_NewVoice)->m_Id, 29);
    // One entry per system, however many rows name it.
    EXPECT_EQ(t->m_RedPointMap.size(), 8u);

    // The features the parameters name are rows of the table.
    for (EParamIndex p : {EParamIndex::e04_UnlockSystemLockMapID, EParamIndex::e10_OpSystemID, EParamIndex::e151_MainstageExpertOpen}) {
        int32_t id = 0;
        // Fatal, so that a failed read does not go on to look up id 0.
        ASSERT_TRUE(QueryDB::Param()->GetIntValue(p, id));
        EXPECT_NE(t->GetDataByID(id), nullptr) << ToString(p);
    }
}

TEST_F(SystemUnlockTableTest, IndexesBuiltDespiteARepeatedId) {
    SystemUnlockQueryTable t;
    t.ImportSheet(
        "1\t3\t0\tui_a\tBtn\t1\t0\t1\tn\tui_b;ui_c\tx;y\t0\t0\t4\t0\t0\t0\t0\tui_d\tHint\n"
        "1\t3\t5\tui_a\tBtn2\t2\t0\t1\t\t\t\t0\t0\t4",
        "C_SystemUnlock.tsv");
    // The repeated id makes the build report failure, yet both rows reach the indexes checked
    // below.
    EXPECT_FALSE(t.BuildOnce());
    // Both rows lock ui_a, so the shared id does not remove the second from the list.
    EXPECT_EQ(t.GetUnlockList("ui_a")->size(), 2u);
    // The cell "ui_b;ui_c" is split at the semicolon, and its second name finds the row too.
    EXPECT_EQ(t.GetNoviceList("ui_c")->size(), 1u);
    // Only the first row names a hint window. The second ends before that column, which therefore
    // counts as empty.
    EXPECT_EQ(t.GetUnlockHintList("ui_d")->size(), 1u);
    // Type id 5 belongs to the second row, which proves that a row with a repeated id can still be
    // reached.
    EXPECT_EQ(t.GetSystemUnlocksByTypeID(ESystemLockType::eSUT_CardSystem, 5)->m_ComponentPath, "Btn2");
    // Both rows name dot system 4, and the first one keeps it.
    EXPECT_EQ(t.GetSystemUnlockByRedPointSystem(ERedPointSystem::eRPS_4_Card)->m_ComponentPath, "Btn");
}

}  // namespace
