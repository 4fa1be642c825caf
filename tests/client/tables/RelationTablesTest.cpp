// Character relation tables: favour levels, outings with the weighted pick of
// an event outing, personality quizzes and the daily story gifts.
#include <gtest/gtest.h>

#include "client/tables/DailyDialogGiftQueryTable.h"
#include "client/tables/FavorQueryTable.h"
#include "client/tables/OutDoorQueryTable.h"
#include "client/tables/PsychoTestQueryTable.h"
#include "engine/core/Random.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::IdOf;
using tabletest::Ids;

class RelationTablesTest : public tabletest::FilledTablesTest {};
class RelationSheetsTest : public zytest::EngineTest {};

TEST_F(RelationTablesTest, HighestFavourLevel) { EXPECT_EQ(QueryDB::Favor()->GetMaxFavorLevel(), 5); }

TEST_F(RelationSheetsTest, HighestFavourLevelIsTheLastRowAndNeedsAGoodIdIndex) {
    tabletest::Sheet<FavorQueryTable> t("1\t0\n9\t100\n4\t300\n");
    EXPECT_TRUE(t.built);
    EXPECT_EQ(t.table.GetMaxFavorLevel(), 4);
    tabletest::Sheet<FavorQueryTable> repeated("1\t0\n2\t100\n2\t300\n");
    EXPECT_FALSE(repeated.built);
    EXPECT_EQ(repeated.table.GetMaxFavorLevel(), 0);
}

TEST_F(RelationTablesTest, OutingsByEventGroupAndByPlace) {
    const OutDoorQueryTable* t = QueryDB::OutDoor();
    EXPECT_EQ(Ids(t->GetActivityOutDoorByGroup(1)), std::vector<int32_t>{103});
    EXPECT_EQ(Ids(t->GetActivityOutDoorByGroup(2)), (std::vector<int32_t>{104, 105, 106}));
    EXPECT_TRUE(t->GetActivityOutDoorByGroup(9).empty());
    EXPECT_TRUE(t->GetActivityOutDoorByGroup(0).empty());  // normal outings are in no event group
    // An event outing is in both indexes.
    EXPECT_EQ(Ids(t->GetOutDoorByType(EOutDoorType::eODT_Place2, EOutDoorEventType::eODT_Activity)),
              (std::vector<int32_t>{103, 109, 110, 111}));
    EXPECT_EQ(Ids(t->GetOutDoorByType(EOutDoorType::eODT_Char1Home, EOutDoorEventType::eODT_Normal)), std::vector<int32_t>{101});
    EXPECT_TRUE(t->GetOutDoorByType(EOutDoorType::eODT_Char1Home, EOutDoorEventType::eODT_Special).empty());
    EXPECT_TRUE(t->GetOutDoorByType(EOutDoorType::eODT_Other, EOutDoorEventType::eODT_Normal).empty());
    EXPECT_EQ(Ids(t->GetActivityOutDoorByGroup(5)), (std::vector<int32_t>{121, 122, 123}));  // the complex event's
    EXPECT_EQ(t->m_ActivityList.size(), 5u);
    EXPECT_EQ(t->m_TypeList.At(0).first, EOutDoorType::eODT_Char1Home);

    const OutDoorQueryRow* first = t->GetDataByID(101);
    EXPECT_EQ(first->m_UnlockEventType, (std::vector<EZyEventType>{EZyEventType::eRE_Line, EZyEventType::eRE_FB}));
    EXPECT_EQ(first->m_UnlockEventID, (std::vector<int32_t>{2, 1}));
}

TEST_F(RelationTablesTest, WeightedPickOfAnEventOuting) {
    const OutDoorQueryTable* t = QueryDB::OutDoor();
    int picked[3] = {0, 0, 0};
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        // Weights 0, 0, 5: only the third can come, whatever the draw.
        engine::Random::InitState(seed);
        EXPECT_EQ(IdOf(t->GetActivityOutDoorByGroupRate(2)), 106) << seed;
        // All weights 0: the first.
        EXPECT_EQ(IdOf(t->GetActivityOutDoorByGroupRate(3)), 107) << seed;
        // Weights 3, 0, 2: draws 0 to 2 pick the first, 3 and 4 the third.
        engine::Random::InitState(seed);
        const int draw = engine::Random::Range(0, 5);
        engine::Random::InitState(seed);
        const int32_t id = IdOf(t->GetActivityOutDoorByGroupRate(4));
        EXPECT_EQ(id, draw < 3 ? 109 : 111) << seed << " draw " << draw;
        ++picked[id == 109 ? 0 : id == 110 ? 1 : 2];
    }
    EXPECT_GT(picked[0], 0);
    EXPECT_EQ(picked[1], 0);
    EXPECT_GT(picked[2], 0);
    EXPECT_EQ(t->GetActivityOutDoorByGroupRate(9), nullptr);
}

TEST_F(RelationSheetsTest, OutingListsAndTheirContentKinds) {
    // id, type, event type, group, file, name, icon, rate, ..., unlock kinds, unlock ids
    tabletest::Sheet<OutDoorQueryTable> t(
        "1\t5\t3\t7\tf\tn\ti\t-4\t0\t0\t0\t0\t0\t1;x;3\t4;5\n"
        "1\t5\t3\t7\tf\tn\ti\t2\t0\t0\t0\t0\t0\t\t\n");
    EXPECT_FALSE(t.built);  // a repeated id: both rows are indexed all the same
    EXPECT_EQ(Ids(t.table.GetActivityOutDoorByGroup(7)), (std::vector<int32_t>{1, 1}));
    const OutDoorQueryRow& first = t.table.GetData()[0];
    EXPECT_EQ(first.m_UnlockEventType,
              (std::vector<EZyEventType>{EZyEventType::eRE_Line, EZyEventType::eRE_None, EZyEventType::eRE_Phone}));
    EXPECT_EQ(first.m_UnlockEventID, (std::vector<int32_t>{4, 5}));
    // A weight below 0 counts as 0.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        EXPECT_EQ(t.table.GetActivityOutDoorByGroupRate(7), &t.table.GetData()[1]);
    }
}

TEST_F(RelationTablesTest, QuizPagesByPhase) {
    const PsychoTestQueryTable* t = QueryDB::PsychoTest();
    EXPECT_EQ(IdOf(t->GetPsychoTestCoverByGroup(1)), 1);
    EXPECT_EQ(Ids(t->GetPsychoTestOptionsByGroup(1)), (std::vector<int32_t>{2, 3, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(Ids(t->GetPsychoTestResultsByGroup(1)), (std::vector<int32_t>{4, 5, 16, 17}));
    EXPECT_EQ(IdOf(t->GetPsychoTestCoverByGroup(2)), 6);
    EXPECT_EQ(t->GetPsychoTestOptionsByGroup(2), nullptr);  // its phase-0 row is in no list
    EXPECT_EQ(t->GetPsychoTestResultsByGroup(2), nullptr);
    EXPECT_EQ(t->GetPsychoTestCoverByGroup(3), nullptr);
    EXPECT_NE(t->GetDataByID(7), nullptr);
}

TEST_F(RelationSheetsTest, ALaterCoverReplacesAnEarlierOne) {
    tabletest::Sheet<PsychoTestQueryTable> t("1\t4\t1\n2\t4\t2\n3\t4\t1\n");
    EXPECT_EQ(IdOf(t.table.GetPsychoTestCoverByGroup(4)), 3);
    EXPECT_EQ(Ids(t.table.GetPsychoTestOptionsByGroup(4)), std::vector<int32_t>{2});
}

TEST_F(RelationTablesTest, DailyStoryGiftsByGroupActorAndStage) {
    const DailyDialogGiftQueryTable* t = QueryDB::DailyDialogGift();
    struct Case {
        int32_t group, actor, stage, id;
    };
    for (const Case& c :
         {Case{1, 1, 1, 1}, Case{1, 1, 2, 2}, Case{1, 2, 1, 3}, Case{2, 3, 1, 4}, Case{1, 3, 1, 0}, Case{1, 1, 9, 0}, Case{9, 1, 1, 0}}) {
        EXPECT_EQ(IdOf(t->GetListByGroupActorStage(c.group, c.actor, c.stage)), c.id) << c.group << "/" << c.actor << "/" << c.stage;
    }
}

TEST_F(RelationSheetsTest, DailyGiftsOfTheSameKeysAndOfARepeatedId) {
    // id, group, stage, actor, dialogue text, notice text, gacha
    tabletest::Sheet<DailyDialogGiftQueryTable> same("1\t1\t1\t1\t10\n2\t1\t1\t1\t20\n");
    EXPECT_TRUE(same.built);
    EXPECT_EQ(IdOf(same.table.GetListByGroupActorStage(1, 1, 1)), 2);  // the later row
    // Only the first row of an id is filed, whatever its keys.
    tabletest::Sheet<DailyDialogGiftQueryTable> repeated("5\t1\t1\t1\t10\n5\t1\t2\t1\t20\n");
    EXPECT_FALSE(repeated.built);
    EXPECT_EQ(repeated.table.GetListByGroupActorStage(1, 1, 1), &repeated.table.GetData()[0]);
    EXPECT_EQ(repeated.table.GetListByGroupActorStage(1, 1, 2), nullptr);
}

}  // namespace
