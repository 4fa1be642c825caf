// The show team's open slots by level, the tap edits and the reputation total; the
// show shop's goods order.
#include <gtest/gtest.h>

#include <map>

#include "client/store/items/ShopData.h"
#include "client/ui/show/ShowShopRules.h"
#include "client/ui/show/ShowTeamRules.h"

namespace {

using ShowTeamRules::ESelect;
using ShowTeamRules::Team;

// The count is level / 5 in whole numbers, held between 1 and 6: 14 / 5 = 2, 99 / 5 = 19 becomes
// 6, and -20 becomes 1.
TEST(ShowTeamRulesTest, OpenSlotsByLevel) {
    const struct { int32_t level, open; } cases[] = {{1, 1}, {4, 1}, {5, 1}, {9, 1}, {10, 2}, {14, 2}, {15, 3},
                                                     {29, 5}, {30, 6}, {99, 6}, {0, 1}, {-20, 1}};
    for (const auto& c : cases) EXPECT_EQ(ShowTeamRules::GetOpenSize(c.level), c.open) << c.level;
    // Slot i opens at 5 x (i + 1). The first slot also reports 5, although the lower bound has it
    // open from level 1.
    const int32_t opens[] = {5, 10, 15, 20, 25, 30};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(ShowTeamRules::OpenLv(i), opens[i]);
}

TEST(ShowTeamRulesTest, TheWorkingTeamKeepsOwnedMembersOfOpenSlots) {
    const Team stored{11, 12, 99, 14, 15, 16};
    auto owned = [](int32_t id) { return id != 99; };
    // The unowned 99 becomes 0 in place, so 14 stays in the fourth slot. 15 and 16 are owned but
    // sit past the four open slots; with six open they stay.
    EXPECT_EQ(ShowTeamRules::WorkingTeam(stored, 4, owned), (Team{11, 12, 0, 14, 0, 0}));
    EXPECT_EQ(ShowTeamRules::WorkingTeam(stored, 6, owned), (Team{11, 12, 0, 14, 15, 16}));
}

// The calls edit one team in turn, so each expectation builds on the step before.
TEST(ShowTeamRulesTest, ATapRemovesInPlaceOrFillsTheFirstEmptySlot) {
    Team team{11, 12, 13, 0, 0, 0};
    EXPECT_EQ(ShowTeamRules::SelectWindowItem(team, 12, 4), ESelect::Removed);
    EXPECT_EQ(team, (Team{11, 0, 13, 0, 0, 0}));  // the others do not move
    EXPECT_EQ(ShowTeamRules::SelectWindowItem(team, 20, 4), ESelect::Added);
    EXPECT_EQ(team, (Team{11, 20, 13, 0, 0, 0}));
    EXPECT_EQ(ShowTeamRules::SelectWindowItem(team, 21, 4), ESelect::Added);
    EXPECT_EQ(team, (Team{11, 20, 13, 21, 0, 0}));
    // The last two entries are 0 but closed, so they don't count as room.
    EXPECT_EQ(ShowTeamRules::SelectWindowItem(team, 22, 4), ESelect::Full);  // four open slots taken
    EXPECT_EQ(team, (Team{11, 20, 13, 21, 0, 0}));
    // A member can still be removed from a full team, so membership has to be checked before room.
    EXPECT_EQ(ShowTeamRules::SelectWindowItem(team, 11, 4), ESelect::Removed);
    EXPECT_EQ(team, (Team{0, 20, 13, 21, 0, 0}));
}

TEST(ShowTeamRulesTest, ReputationAddsTheFoundMembersToTheAttributesOverTwenty) {
    const std::map<int32_t, int32_t> reputation{{11, 30}, {12, 7}};
    auto of = [&](int32_t id) { auto it = reputation.find(id); return it == reputation.end() ? 0 : it->second; };
    // 2019 / 20 is cut to 100, and 30 + 7 adds 37. The unknown 99 and the empty slots add 0.
    EXPECT_EQ(ShowTeamRules::ReputationValue(2019, Team{11, 12, 99, 0, 0, 0}, of), 100 + 37);
    EXPECT_EQ(ShowTeamRules::ReputationValue(0, Team{}, of), 0);
}

std::shared_ptr<ShopInfoData> Goods(uint32_t id, uint32_t index) {
    auto g = std::make_shared<ShopInfoData>();
    g->m_nGoods_id = id;
    g->m_nGoods_index = index;
    return g;
}

TEST(ShowShopRulesTest, GoodsSoldOnceGoLastThenIndexThenId) {
    std::map<uint32_t, SShopSoldOutData> sold;
    sold[3].m_nSoldItemCount = 1;
    sold[4].m_nSoldItemCount = 2;  // only a count of exactly 1 goes last
    // Goods without a sale record give null, which counts as not sold once.
    auto lookup = [&](uint32_t id) -> const SShopSoldOutData* { auto it = sold.find(id); return it == sold.end() ? nullptr : &it->second; };
    // Goods 3 has the lowest index but was sold once, so it still ends last. The null entry must
    // be dropped by the sort, since the loop below dereferences every element.
    std::vector<std::shared_ptr<ShopInfoData>> goods{Goods(3, 1), Goods(5, 2), Goods(4, 3), Goods(2, 2), Goods(1, 9), nullptr};
    ShowShopRules::SortDatas(goods, lookup);
    std::vector<uint32_t> ids;
    for (const auto& g : goods) ids.push_back(g->m_nGoods_id);
    EXPECT_EQ(ids, (std::vector<uint32_t>{2, 5, 4, 1, 3}));  // equal indexes 2 by goods id
    // The same goods in another order sort the same.
    std::vector<std::shared_ptr<ShopInfoData>> again{goods.rbegin(), goods.rend()};
    // Starting from the reverse order shows that the id settles equal indexes, not the input
    // order.
    ShowShopRules::SortDatas(again, lookup);
    for (size_t i = 0; i < goods.size(); ++i) EXPECT_EQ(again[i]->m_nGoods_id, goods[i]->m_nGoods_id);
    EXPECT_FALSE(ShowShopRules::SoldOnce(nullptr));
}

}  // namespace
