// Bonus limits and groups, star totals by chapter, star appraisals by stage and grade.
#include <gtest/gtest.h>

#include "client/tables/BuffQueryTable.h"
#include "client/tables/CardQueryTable.h"
#include "client/tables/StarAmountQueryTable.h"
#include "client/tables/StarAppraiseQueryTable.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::Ids;

// Checks the limits and groups of bonuses, the star totals of a chapter and the star appraisal
// lines of a stage, mostly on the filled sample tables. Tables built inside the tests repeat an id
// to show what outlives a failed build: bonus groups and star chapters do not, appraisal lines do.
// Such a table must import its sheet before BuildOnce, since the build indexes the imported rows.
class BonusTablesTest : public tabletest::FilledTablesTest {
protected:
    // The tests use the result for ids 1 to 3 without a null check, so these rows have to stay in
    // the sample sheet.
    const BuffQueryRow* Buff(int32_t id) const { return QueryDB::Buff()->GetDataByID(id); }
};

TEST_F(BonusTablesTest, LimitsOfABonus) {
    // This row has no limits, so cards, rarities and stages that appear in no list are accepted.
    const BuffQueryRow* all = Buff(1);
    EXPECT_TRUE(all->ContainsCard(1234));
    EXPECT_TRUE(all->ContainsRare(EZyRareType::eRT_N));
    EXPECT_TRUE(all->ContainsStage(1));

    const BuffQueryRow* some = Buff(2);  // cards 1001;1005, rarities 3;4, stages 1001;1002
    EXPECT_TRUE(some->ContainsCard(1001));
    EXPECT_TRUE(some->ContainsCard(1005));
    EXPECT_FALSE(some->ContainsCard(1002));
    EXPECT_FALSE(some->ContainsRare(EZyRareType::eRT_N));
    EXPECT_TRUE(some->ContainsRare(EZyRareType::eRT_R));
    EXPECT_TRUE(some->ContainsRare(EZyRareType::eRT_SR));
    EXPECT_FALSE(some->ContainsRare(EZyRareType::eRT_SSR));
    EXPECT_TRUE(some->ContainsStage(1002));
    EXPECT_FALSE(some->ContainsStage(2001));
    EXPECT_EQ(some->m_OutDoorWeight, engine::Vector2(1, 2));

    const BuffQueryRow* empty = Buff(3);  // an empty card cell holds one 0: every card
    EXPECT_EQ(empty->m_CardLimit, std::vector<int32_t>{0});
    EXPECT_TRUE(empty->ContainsCard(987654));
    // Each limit stands alone: this row accepts every card but still limits rarity, taking SSR and
    // refusing R.
    EXPECT_TRUE(empty->ContainsRare(EZyRareType::eRT_SSR));
    EXPECT_FALSE(empty->ContainsRare(EZyRareType::eRT_R));
    EXPECT_EQ(empty->m_OutDoorWeight, engine::Vector2(0, 0));

    BuffQueryRow none;  // a list stored empty counts as no limit
    EXPECT_TRUE(none.ContainsCard(5));
    // With 7 first, the 0 is an ordinary entry: stage 0 matches it and stage 5 matches nothing.
    none.m_StageLimit = {7, 0};  // only a leading 0 lifts the limit
    EXPECT_FALSE(none.ContainsStage(5));
    EXPECT_TRUE(none.ContainsStage(0));

    // Every card's cooperation bonus is in the table.
    for (const ZyCardQueryRow& card : QueryDB::Card()->GetData()) EXPECT_NE(Buff(card.m_Cooperation), nullptr) << card.m_Id;
}

TEST_F(BonusTablesTest, BonusGroups) {
    const BuffQueryTable* buffs = QueryDB::Buff();
    EXPECT_EQ(Ids(buffs->GetDataByGroup(1)), (std::vector<int32_t>{1, 2, 4}));
    EXPECT_EQ(Ids(buffs->GetDataByGroup(2)), std::vector<int32_t>{3});
    EXPECT_EQ(buffs->GetDataByGroup(9), nullptr);

    BuffQueryTable broken;  // a failed id index build leaves no groups
    // Both rows have id 1, which is what makes the build fail.
    broken.ImportSheet("1\t0\t0\t0\t0\t0\t0\t\t0\t\t\t0\tx\t\t4\n1\t0\t0\t0\t0\t0\t0\t\t0\t\t\t0\ty\t\t4", "C_Buff.tsv");
    EXPECT_FALSE(broken.BuildOnce());
    EXPECT_EQ(broken.GetDataByGroup(4), nullptr);

    // Only the first two numbers are used; the 7 is ignored without an error.
    EXPECT_EQ(BuffQueryRow::GetVector2("5;6;7"), engine::Vector2(5, 6));
    // Drops what the failed build above has logged, so that only the next call is counted.
    m_Log->Clear();
    // One number is too few: the result is the zero vector, and the text is logged as a format
    // error.
    EXPECT_EQ(BuffQueryRow::GetVector2("5"), engine::Vector2(0, 0));
    EXPECT_EQ(m_Log->Count("Vector2格式錯誤:5"), 1u);
}

TEST_F(BonusTablesTest, StarTotalsOfAChapter) {
    const StarAmountQueryTable* stars = QueryDB::StarAmount();
    const auto main = EStageClassType::eSC_Main;
    const auto stage = EStageType::eST_MainStage;
    EXPECT_EQ(Ids(stars->GetStarAmountListRow(main, stage, 1)), (std::vector<int32_t>{1, 2, 3, 7}));
    EXPECT_EQ(stars->GetStarAmountRow(main, stage, 1, 20)->m_ID, 2);  // the first of two rows for 20 stars
    EXPECT_EQ(stars->GetStarAmountRow(main, stage, 1, 30)->m_ID, 3);
    // The star count must match exactly: 25 lies between the rows for 20 and 30 and finds neither.
    EXPECT_EQ(stars->GetStarAmountRow(main, stage, 1, 25), nullptr);
    EXPECT_EQ(stars->GetStarAmountRow(main, stage, 2, 10)->m_ID, 4);
    EXPECT_EQ(stars->GetStarAmountRow(EStageClassType::eSC_Hard, stage, 1, 15)->m_ID, 5);
    // Ten stars exist for main chapter 2, but the hard class is searched on its own.
    EXPECT_EQ(stars->GetStarAmountRow(EStageClassType::eSC_Hard, stage, 1, 10), nullptr);
    EXPECT_EQ(Ids(stars->GetStarAmountListRow(EStageClassType::eSC_Date, EStageType::eST_Char1Stage, 1)), (std::vector<int32_t>{6, 8}));
    EXPECT_EQ(Ids(stars->GetStarAmountListRow(EStageClassType::eSC_Date, EStageType::eST_Char1Stage, 2)), (std::vector<int32_t>{9, 10}));
    // The next three lookups each miss on a different key: the chapter, the stage type and the
    // class.
    EXPECT_EQ(stars->GetStarAmountListRow(main, stage, 3), nullptr);
    EXPECT_EQ(stars->GetStarAmountListRow(main, EStageType::eST_MainStory, 1), nullptr);
    EXPECT_EQ(stars->GetStarAmountListRow(EStageClassType::eSC_Daily, stage, 1), nullptr);
    // The three classes with rows are main, hard and date. Chapters add no entries at this level:
    // main and date have two each, and the size is still 3.
    EXPECT_EQ(stars->m_StarDic.size(), 3u);

    StarAmountQueryTable broken;  // a failed id index build leaves no chapters
    // The two rows repeat id 1 and differ only in their stars, 10 and 20.
    broken.ImportSheet("1\t1\t2\t1\t10\n1\t1\t2\t1\t20", "C_StarAmount.tsv");
    EXPECT_FALSE(broken.BuildOnce());
    EXPECT_EQ(broken.GetStarAmountListRow(main, stage, 1), nullptr);
}

TEST_F(BonusTablesTest, StarAppraisalsFallBackToStageZero) {
    const StarAppraiseQueryTable* lines = QueryDB::StarAppraise();
    const auto one = EStarAppraiseType::eSA_One, two = EStarAppraiseType::eSA_Two, three = EStarAppraiseType::eSA_Three;
    EXPECT_EQ(Ids(lines->GetStarAppraises(1002, three)), (std::vector<int32_t>{4, 7}));
    EXPECT_EQ(Ids(lines->GetStarAppraises(1002, two)), std::vector<int32_t>{6});
    // A stage with lines of its own has none of another grade.
    EXPECT_EQ(lines->GetStarAppraises(1002, one), nullptr);
    // Stage 5555 has no lines at all, so it gets those of stage 0.
    EXPECT_EQ(Ids(lines->GetStarAppraises(5555, three)), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(Ids(lines->GetStarAppraises(5555, one)), std::vector<int32_t>{1});
    EXPECT_EQ(Ids(lines->GetStarAppraises(0, two)), std::vector<int32_t>{2});
    EXPECT_EQ(Ids(lines->GetStarAppraises(5555, EStarAppraiseType::eSA_Zero)), (std::vector<int32_t>{8, 9}));  // a loss too

    StarAppraiseQueryTable noDefault;  // without stage 0, a stage without lines gets nothing
    // Both lines are of grade 3 and stage 9, the last cell, and they share id 1.
    noDefault.ImportSheet("1\t3\tc\t好\t9\n1\t3\tc\t好\t9", "C_StarAppraise.tsv");
    EXPECT_FALSE(noDefault.BuildOnce());
    EXPECT_EQ(noDefault.GetStarAppraises(9, three)->size(), 2u);  // indexed despite the repeated id
    // Stage 8 has no lines and there is no stage 0 to fall back on, so the result is null.
    EXPECT_EQ(noDefault.GetStarAppraises(8, three), nullptr);
}

}  // namespace
