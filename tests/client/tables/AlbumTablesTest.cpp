// Album, memory, AR camera and avatar frame tables.
#include <gtest/gtest.h>

#include "client/tables/ARQueryTable.h"
#include "client/tables/AlbumQueryTable.h"
#include "client/tables/AvatarFrameQueryTable.h"
#include "client/tables/MemoryQueryTable.h"
#include "client/tables/VarDefine.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::Ids;

// Checks how albums, memories, camera pictures and avatar frames are listed by type, on the filled
// sample tables and on small sheets built inside the tests. The sheets cover what the samples
// lack: groups with nothing shown, tied and extreme sort values, and repeated ids. Results differ
// in how they say "nothing": albums give no value, the by-type lookups of memories and pictures
// give null, and a memory page is an empty list.
class AlbumTablesTest : public tabletest::FilledTablesTest {};
class AlbumSheetsTest : public zytest::EngineTest {};

TEST_F(AlbumTablesTest, AlbumPagesListOnlyShownEntries) {
    const AlbumQueryTable* t = QueryDB::Album();
    EXPECT_EQ(Ids(t->GetDataListByGroup(EAlbumType::eAT_Boy1)), (std::vector<int32_t>{1, 2}));  // 5 has m_IsShow 2
    EXPECT_EQ(Ids(t->GetDataListByGroup(EAlbumType::eAT_Boy2)), (std::vector<int32_t>{3, 11}));  // table order
    EXPECT_EQ(Ids(t->GetDataListByGroup(EAlbumType::eAT_Relation)), std::vector<int32_t>{6});
    EXPECT_EQ(Ids(t->GetDataListByGroup(EAlbumType::eAT_Other)), (std::vector<int32_t>{7, 8, 9, 10}));
    // No value, unlike an empty list, means that the type has no rows at all.
    EXPECT_FALSE(t->GetDataListByGroup(EAlbumType::eAT_None).has_value());
}

TEST_F(AlbumTablesTest, MemoriesByTypeAndPage) {
    const MemoryQueryTable* t = QueryDB::Memory();
    const MemoryQueryTable::IdMap* lead1 = t->GetMemoryByType(EMemoryType::eMT_Char1);
    ASSERT_NE(lead1, nullptr);
    std::vector<int32_t> ids;
    // Collected in the map's own order, so the comparison checks the order as well as the ids.
    for (const auto& [id, row] : *lead1) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(t->GetMemoryByType(EMemoryType::eMT_Char3), nullptr);

    // Held by reference so that the address can be compared with that of a second call.
    const auto& main = t->GetMemoryByType(EMemoryType::eMT_Char1, EMemoryDetailType::eMDT_Main);
    EXPECT_EQ(Ids(main), (std::vector<int32_t>{2, 1, 4}));  // sort values 1, 2, 3
    // The second call must return the same stored list. Checking the ids again afterwards shows
    // that the repeat neither added rows nor changed their order.
    EXPECT_EQ(&t->GetMemoryByType(EMemoryType::eMT_Char1, EMemoryDetailType::eMDT_Main), &main);
    EXPECT_EQ(Ids(main), (std::vector<int32_t>{2, 1, 4}));
    // A hidden memory is still on its page.
    EXPECT_EQ(Ids(t->GetMemoryByType(EMemoryType::eMT_Char1, EMemoryDetailType::eMDT_Card)), std::vector<int32_t>{3});
    // Row 3 has show value 0 and was listed on its page just above: memory pages do not filter by
    // it, while album lists do filter by theirs.
    EXPECT_EQ(t->GetDataByID(3)->m_Show, 0);
    EXPECT_EQ(Ids(t->GetMemoryByType(EMemoryType::eMT_Same, EMemoryDetailType::eMDT_Record)), std::vector<int32_t>{5});
    // A type with rows but not of that page, and a type without rows: empty lists.
    EXPECT_TRUE(t->GetMemoryByType(EMemoryType::eMT_Char1, EMemoryDetailType::eMDT_Special).empty());
    EXPECT_TRUE(t->GetMemoryByType(EMemoryType::eMT_Char2, EMemoryDetailType::eMDT_Main).empty());
}

TEST_F(AlbumSheetsTest, AGroupOfHiddenEntriesIsAnEmptyListAndAGroupWithoutRowsNone) {
    // id, type, card, shown
    tabletest::Sheet<AlbumQueryTable> t("1\t3\t1003\t2\n2\t1\t1001\t1\n3\t3\t1007\t0");
    ASSERT_TRUE(t.built);
    // Type 3 has two rows, with shown values 2 and 0. Only 1 counts as shown, so both drop out and
    // the group stays as an empty list.
    const auto hidden = t.table.GetDataListByGroup(EAlbumType::eAT_Boy3);
    ASSERT_TRUE(hidden.has_value());
    EXPECT_TRUE(hidden->empty());
    EXPECT_EQ(Ids(t.table.GetDataListByGroup(EAlbumType::eAT_Boy1)), std::vector<int32_t>{2});
    EXPECT_FALSE(t.table.GetDataListByGroup(EAlbumType::eAT_Boy4).has_value());
}

TEST_F(AlbumSheetsTest, MemoryPagesKeepTiesInTableOrderAndGiveUpOnARepeatedId) {
    // id, type, page, sort, name, subtitle, event, select, save condition, save value, show, stage text
    tabletest::Sheet<MemoryQueryTable> t(
        "10\t2\t1\t5\ta\t\t\t0\t0\t0\t1\t0\n"
        "11\t2\t1\t-3\tb\t\t\t0\t0\t0\t1\t0\n"
        "12\t2\t1\t5\tc\t\t\t0\t0\t0\t1\t0\n"
        "13\t2\t1\t2147483647\td\t\t\t0\t0\t0\t1\t0\n"
        "14\t2\t1\t-2147483648\te\t\t\t0\t0\t0\t1\t0\n"
        "15\t2\t1\t5\tf\t\t\t0\t0\t0\t1\t0\n");
    EXPECT_TRUE(t.built);
    // By sort value: 14 has the lowest int32, 11 has -3, then 10, 12 and 15 tie at 5 and keep
    // their table order, and 13 has the highest int32. The two extremes would overflow a
    // comparison made by subtraction.
    EXPECT_EQ(Ids(t.table.GetMemoryByType(EMemoryType::eMT_Char2, EMemoryDetailType::eMDT_Main)),
              (std::vector<int32_t>{14, 11, 10, 12, 15, 13}));

    tabletest::Sheet<MemoryQueryTable> repeated("10\t2\t1\t5\ta\t\t\t0\t0\t0\t1\t0\n10\t2\t1\t1\tb\t\t\t0\t0\t0\t1\t0\n");
    EXPECT_FALSE(repeated.built);
    // With a repeated id the type index is not kept. The by-type lookup then gives null, but the
    // page lookup still has to return a usable empty list.
    EXPECT_EQ(repeated.table.GetMemoryByType(EMemoryType::eMT_Char2), nullptr);
    EXPECT_TRUE(repeated.table.GetMemoryByType(EMemoryType::eMT_Char2, EMemoryDetailType::eMDT_Main).empty());
}

TEST_F(AlbumTablesTest, CameraPicturesAndFrames) {
    EXPECT_EQ(Ids(QueryDB::AR()->GetListByType(EARType::eART_Char1)), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(Ids(QueryDB::AR()->GetListByType(EARType::eART_Other)), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(QueryDB::AR()->GetListByType(EARType::eART_Char3), nullptr);
    EXPECT_EQ(QueryDB::AR()->GetDataByID(4)->m_ImgFile, "ar_char1_2");
    const AvatarFrameQueryRow* frame = QueryDB::AvatarFrame()->GetDataByID(VarDefine::DEFAULT_AVATAR_FRAME);
    // Stops the test before the dereference below if the default frame has no row in the sheet.
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_FileName, "frame_default");
}

TEST_F(AlbumSheetsTest, AlbumAndCameraIndexesSurviveARepeatedId) {
    tabletest::Sheet<AlbumQueryTable> album("1\t1\t1001\t1\n1\t1\t1002\t1\n");
    EXPECT_FALSE(album.built);
    // Both rows are listed although the build failed, unlike the memory table, which keeps no type
    // index in that case.
    EXPECT_EQ(Ids(album.table.GetDataListByGroup(EAlbumType::eAT_Boy1)), (std::vector<int32_t>{1, 1}));
    tabletest::Sheet<ARQueryTable> ar("1\t2\t1\ta\t\t\n1\t2\t2\tb\t\t\n");
    EXPECT_FALSE(ar.built);
    // The picture list behaves the same way: both rows of type 2 are there under the one id.
    EXPECT_EQ(Ids(ar.table.GetListByType(EARType::eART_Char2)), (std::vector<int32_t>{1, 1}));
}

}  // namespace
