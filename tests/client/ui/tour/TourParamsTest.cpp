// The tour figures that read the parameter table: guard percentages and the
// dispatch target bonuses, at the worked values.
#include <gtest/gtest.h>

#include "client/tables/DispatchQueryTable.h"
#include "client/ui/tour/TourBattleScore.h"
#include "client/ui/tour/TourConcertRules.h"
#include "tests/support/TableTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

class TourParamsTest : public zytest::EngineTest {};

TEST_F(TourParamsTest, GuardPercentAndDispatchBonusesFromParameters) {
    zytest::SheetRegistry tables(std::map<std::string, std::string>{
        {"ParameterQueryTable", "1004\t10\n1005\t30\n1006\t2\n1007\t3\n1008\t5\n1009\t10"}});
    ASSERT_TRUE(tables.ok());
    DispatchQueryRow guard;
    guard.m_TargetCard1 = 501;
    guard.m_TargetCard2 = 502;
    EXPECT_EQ(TourBattle::GetProtectPercent({501, 502}, &guard), 60);
    EXPECT_EQ(TourBattle::GetProtectPercent({501, 7}, &guard), 40);
    EXPECT_EQ(TourBattle::GetProtectPercent({7, 0}, &guard), 10);
    EXPECT_EQ(TourBattle::GetProtectPercent({0, 0}, &guard), 0);
    EXPECT_EQ(TourBattle::GetProtectPercent({0, 501}, nullptr), 10);  // no guard row: no target

    using namespace TourConcertRules;
    EXPECT_EQ(TargetCardBonus(5, 3, true), 16);   // owned SSR at 3 stars
    EXPECT_EQ(TargetCardBonus(4, 4, false), 7);   // unowned SR counts 1 star
    EXPECT_EQ(TargetCardBonus(4, 2, true), 9);
    EXPECT_EQ(TargetCardBonus(3, 1, true), 5);
    EXPECT_EQ(TargetCardBonus(2, 1, true), 2);    // no rarity bonus below R
    EXPECT_EQ(RarityBonus(6), 0);
    EXPECT_EQ(RecoverPrice(), 30);  // no row 1013
}

TEST_F(TourParamsTest, RecoverPriceAndTheWinRule) {
    zytest::SheetRegistry tables(std::map<std::string, std::string>{{"ParameterQueryTable", "1013\t50"}});
    ASSERT_TRUE(tables.ok());
    EXPECT_EQ(TourConcertRules::RecoverPrice(), 50);
    EXPECT_TRUE(TourConcertRules::IsWin(101, 100));
    EXPECT_FALSE(TourConcertRules::IsWin(100, 100));
    EXPECT_FALSE(TourConcertRules::IsWin(0, 0));
    EXPECT_FALSE(TourConcertRules::IsWin(99, 100));
}

}  // namespace
