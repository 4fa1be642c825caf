// Pet and furniture tables: the indoor and outdoor event lists and the skins by class.
#include <gtest/gtest.h>

#include "client/tables/CatQueryTable.h"
#include "client/tables/PetExteriorQueryTable.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::Ids;

// Checks how the pet tables sort their rows into lists, first on the filled sample tables and then
// on tiny sheets with a repeated id. Cat events are split into an indoor and an outdoor list by
// event type, and some types go into neither. Skins are looked up by class.
class PetTablesTest : public tabletest::FilledTablesTest {};
class PetSheetsTest : public zytest::EngineTest {};

TEST_F(PetTablesTest, EventListsAndSkins) {
    const CatQueryTable* cat = QueryDB::Cat();
    EXPECT_EQ(Ids(cat->GetInnerEvents()), (std::vector<int32_t>{1, 6, 7, 8, 9}));
    EXPECT_EQ(Ids(cat->GetOutdoorEvents()), (std::vector<int32_t>{2, 3, 10, 11, 12}));
    EXPECT_EQ(cat->GetDataByID(4)->m_EventType, ECatEventType::eCET_Cat);  // in neither list
    EXPECT_EQ(cat->GetDataByID(5)->m_EventType, ECatEventType::eCET_NoviceTeaching);
    EXPECT_EQ(cat->GetDataByID(3)->m_PetClass, (std::vector<int32_t>{1, 2}));

    const PetExteriorQueryTable* skins = QueryDB::PetExterior();
    EXPECT_EQ(Ids(skins->GetDataByClass(EExteriorClass::eEC_Cat)), (std::vector<int32_t>{500, 501, 502}));
    // A class without rows gives null, so callers must check the pointer before they walk the
    // list.
    EXPECT_EQ(skins->GetDataByClass(EExteriorClass::eEC_Max), nullptr);
    EXPECT_EQ(skins->GetDataByID(500)->m_ExteriorName, "default");
}

TEST_F(PetSheetsTest, ARepeatedIdKeepsTheEventListsButNotTheSkinIndex) {
    // Both rows of id 1 are listed: type 1 puts the first indoors and type 2 puts the second
    // outdoors. Row 3, of type 3, is in neither list.
    tabletest::Sheet<CatQueryTable> cat("1\t1\n1\t2\n2\t2\n3\t3\n");
    EXPECT_FALSE(cat.built);
    EXPECT_EQ(Ids(cat.table.GetInnerEvents()), std::vector<int32_t>{1});
    EXPECT_EQ(Ids(cat.table.GetOutdoorEvents()), (std::vector<int32_t>{1, 2}));
    tabletest::Sheet<CatQueryTable> none("4\t4\n");
    EXPECT_TRUE(none.table.GetInnerEvents().empty());
    EXPECT_TRUE(none.table.GetOutdoorEvents().empty());

    // Here the repeated id 7 costs the whole class index, so even the first row cannot be found by
    // class.
    tabletest::Sheet<PetExteriorQueryTable> skins("7\ta\ti\t1\n7\tb\ti\t1\n");
    EXPECT_FALSE(skins.built);
    EXPECT_EQ(skins.table.GetDataByClass(EExteriorClass::eEC_Cat), nullptr);
}

}  // namespace
