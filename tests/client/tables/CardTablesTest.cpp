// Level ladders, the card index by character kind and number, card rows' star
// and evolution lookups, sublimation layers.
#include <gtest/gtest.h>

#include <string>

#include "client/tables/CardQueryTable.h"
#include "client/tables/CardSublimationQueryTable.h"
#include "client/tables/LevelQueryTable.h"
#include "tests/client/tables/FilledTables.h"

namespace {

using tabletest::Ids;

class CardTablesTest : public tabletest::FilledTablesTest {
protected:
    const LevelQueryTable* levels() const { return QueryDB::Level(); }
    int32_t Company(int32_t lv) const { return levels()->GetDataByID(lv)->m_CompanyExp; }
    int32_t Show(int32_t lv) const { return levels()->GetDataByID(lv)->m_ShowLvExp; }
    int32_t Attr(int32_t lv) const { return levels()->GetDataByID(lv)->m_AttrExp; }
    const ZyCardQueryRow* Card(int32_t id) const { return QueryDB::Card()->GetDataByID(id); }
};

// The sample ladder has rows 1 to 100, every threshold rising; the ladders read rows 1 to 99.
TEST_F(CardTablesTest, PlayerShowAndAttributeLaddersOfAHundredLevels) {
    const LevelQueryTable* t = levels();
    ASSERT_EQ(t->GetDataCount(), 100);
    EXPECT_EQ(t->GetCompanyLv(Company(50)), 50);
    EXPECT_EQ(t->GetCompanyLv(Company(50) - 1), 49);
    EXPECT_EQ(t->GetCompanyLv(0), 1);
    EXPECT_EQ(t->GetCompanyLv(-1), 1);  // below the first band
    EXPECT_EQ(t->GetCompanyLv(Company(98)), 98);
    // At and past the top of the ladder a player keeps the top level.
    EXPECT_EQ(t->GetCompanyLv(Company(99) - 1), 98);
    EXPECT_EQ(t->GetCompanyLv(Company(99)), 99);
    EXPECT_EQ(t->GetCompanyLv(Company(100)), 99);
    EXPECT_EQ(t->GetCompanyLv(2147483647), 99);

    EXPECT_EQ(t->GetShowLv(Show(50)), 50);
    EXPECT_EQ(t->GetShowLv(Show(99)), 99);
    EXPECT_EQ(t->GetShowLv(Show(99) + 5), 99);
    EXPECT_EQ(t->GetShowLv(-5), 1);

    // Band L of the attribute ladder is level L + 1.
    EXPECT_EQ(t->GetAttrLv(Attr(50)), 51);
    EXPECT_EQ(t->GetAttrLv(Attr(50) - 1), 50);
    EXPECT_EQ(t->GetAttrLv(0), 2);
    EXPECT_EQ(t->GetAttrLv(-1), 1);
    EXPECT_EQ(t->GetAttrLv(Attr(99) - 1), 99);
    EXPECT_EQ(t->GetAttrLv(Attr(99)), 100);
    EXPECT_EQ(t->GetAttrLv(Attr(100) + 1000), 100);
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(CardTablesTest, CardLaddersByRarity) {
    const LevelQueryTable* t = levels();
    struct Case {
        EZyRareType rare;
        int32_t row2;
    } cases[] = {{EZyRareType::eRT_N, 44}, {EZyRareType::eRT_NH, 55}, {EZyRareType::eRT_R, 66},
                 {EZyRareType::eRT_SR, 88}, {EZyRareType::eRT_SSR, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rare));
        EXPECT_EQ(t->GetDataExpByIDRare(2, c.rare), c.row2);
        const int32_t at50 = t->GetDataExpByIDRare(50, c.rare);
        EXPECT_EQ(t->GetCardLv(c.rare, at50), 50);
        EXPECT_EQ(t->GetCardLv(c.rare, at50 - 1), 49);
        // The card ladder stays as it was: past row 99's threshold is level 98.
        EXPECT_EQ(t->GetCardLv(c.rare, t->GetDataExpByIDRare(99, c.rare)), 98);
        EXPECT_EQ(t->GetCardLv(c.rare, t->GetDataExpByIDRare(99, c.rare) - 1), 98);
    }
    EXPECT_EQ(t->GetDataExpByIDRare(2, EZyRareType::eRT_None), 0);
    EXPECT_EQ(t->GetDataExpByIDRare(2, static_cast<EZyRareType>(9)), 0);
    EXPECT_EQ(t->GetDataExpByIDRare(0, EZyRareType::eRT_R), 0);
    EXPECT_TRUE(m_Log->errors().empty());
    EXPECT_EQ(t->GetDataExpByIDRare(101, EZyRareType::eRT_R), 0);
    EXPECT_EQ(m_Log->Count("找不到ID:<color=red>(101)</color>"), 1u);

    EXPECT_EQ(t->GetStarUpCose(1), 1000);
    EXPECT_EQ(t->GetStarUpCose(3), 3000);
    EXPECT_EQ(t->GetStarUpCose(0), 0);
    EXPECT_EQ(t->GetMaxLv(), 100);
}

// Small ladders: what a table too short for a band gives, and the highest level
// of rows out of order.
TEST_F(CardTablesTest, ShortLaddersAndTheHighestLevel) {
    struct Case {
        const char* sheet;  // level, company, attr (the other columns stay 0)
        int32_t exp;
        int32_t company, attr, card;
    } cases[] = {
        {"", 10, 1, 1, 1},
        {"1\t0\t0", 10, 1, 1, 1},
        {"1\t0\t0\n2\t10\t10", 5, 1, 2, 1},  // one row read: at or past it is its level
        {"1\t0\t0\n2\t10\t10", -1, 1, 1, 1},
        {"1\t0\t0\n2\t10\t10\n3\t20\t20", 5, 1, 2, 1},
        {"1\t0\t0\n2\t10\t10\n3\t20\t20", 10, 2, 3, 1},
        {"1\t0\t0\n2\t10\t10\n3\t20\t20", 99, 2, 3, 1},
        {"1\t5\t5\n2\t10\t10\n3\t20\t20", 4, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " exp " + std::to_string(c.exp));
        LevelQueryTable t;
        t.ImportSheet(c.sheet, "C_ZyLevel.tsv");
        t.BuildOnce();
        EXPECT_EQ(t.GetCompanyLv(c.exp), c.company);
        EXPECT_EQ(t.GetAttrLv(c.exp), c.attr);
        EXPECT_EQ(t.GetCardLv(EZyRareType::eRT_R, c.exp), c.card);
    }
    struct Max {
        const char* sheet;
        int32_t maxLv;
    } maxes[] = {{"", 0}, {"7", 7}, {"1\n2\n3\n5\n4", 5}, {"3\n1\n2", 2}, {"1\n3\n2", 3}};
    for (const Max& m : maxes) {
        LevelQueryTable t;
        t.ImportSheet(m.sheet, "C_ZyLevel.tsv");
        t.BuildOnce();
        EXPECT_EQ(t.GetMaxLv(), m.maxLv) << m.sheet;
    }
}

TEST_F(CardTablesTest, CardsByCharacterKindAndNumber) {
    const CardQueryTable* cards = QueryDB::Card();
    const CardQueryTable::CharCards* leads = cards->GetDataByGroup(ECharType::ECT_Man);
    ASSERT_NE(leads, nullptr);
    EXPECT_EQ((tabletest::Keys<int32_t>(leads)), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(Ids(cards->GetDataByGroupID(ECharType::ECT_Man, 1)), (std::vector<int32_t>{1001, 1005}));
    EXPECT_EQ(Ids(cards->GetDataByGroupID(ECharType::ECT_Man, 4)), (std::vector<int32_t>{1004, 1008}));
    EXPECT_EQ(cards->GetDataByGroupID(ECharType::ECT_Man, 5), nullptr);
    EXPECT_EQ(cards->GetDataByGroupID(ECharType::ECT_Multiple, 1), nullptr);
    // Lead 1's cards first, as lead 1's first card comes first; numbers in order of first occurrence.
    EXPECT_EQ(Ids(cards->GetDataListByGroup(ECharType::ECT_Man)), (std::vector<int32_t>{1001, 1005, 1002, 1006, 1003, 1007, 1004, 1008}));
    EXPECT_EQ(Ids(cards->GetDataListByGroup(ECharType::ECT_Other)), (std::vector<int32_t>{2001, 2003, 2002, 2004}));
    EXPECT_TRUE(cards->GetDataListByGroup(ECharType::ECT_Multiple).empty());
    EXPECT_EQ(cards->GetDataByGroup(ECharType::ECT_Multiple), nullptr);
    EXPECT_EQ(cards->GetDataCountByGroupID(ECharType::ECT_Man), 8);
    EXPECT_EQ(cards->GetDataCountByGroupID(ECharType::ECT_Other), 4);
    EXPECT_EQ(cards->GetDataCountByGroupID(ECharType::ECT_Multiple), 0);

    EXPECT_FALSE(cards->IsCardCanEvolve(1004));  // N
    EXPECT_FALSE(cards->IsCardCanEvolve(1005));  // NH
    EXPECT_TRUE(cards->IsCardCanEvolve(1001));   // R
    EXPECT_TRUE(cards->IsCardCanEvolve(1003));   // SSR
    EXPECT_FALSE(cards->IsCardCanEvolve(0));
    EXPECT_TRUE(m_Log->errors().empty());
    EXPECT_FALSE(cards->IsCardCanEvolve(9999));
    EXPECT_EQ(m_Log->errors().size(), 1u);
}

TEST_F(CardTablesTest, StarUpAndEvolutionMaterials) {
    const ZyCardQueryRow* card = Card(1001);
    ASSERT_NE(card, nullptr);
    // Sample card 1001: star s, slot k holds item 3000 + 10s + k, in the counts below.
    const int32_t counts[6][3] = {{3, 2, 1}, {6, 4, 2}, {10, 6, 3}, {15, 9, 5}, {20, 12, 6}, {30, 18, 9}};
    for (int32_t star = 1; star <= 6; ++star) {
        for (int32_t slot = 1; slot <= 3; ++slot) {
            int32_t count = -1;
            EXPECT_EQ(card->GetStarUpItem(slot, star, count), 3000 + 10 * star + slot) << star << "/" << slot;
            EXPECT_EQ(count, counts[star - 1][slot - 1]);
        }
    }
    struct Case {
        int32_t slot, star, item, count;
    } cases[] = {{3, 2, 3023, 2}, {0, 4, 3043, 5}, {9, 1, 3013, 1}, {1, 7, 0, 0}, {1, 0, 0, 0}, {2, -1, 0, 0}};
    for (const Case& c : cases) {
        int32_t count = -1;
        EXPECT_EQ(card->GetStarUpItem(c.slot, c.star, count), c.item) << c.slot << "/" << c.star;
        EXPECT_EQ(count, c.count);
    }
    const int32_t evolve[][3] = {{1, 401, 1}, {2, 402, 2}, {3, 403, 3}, {0, 0, 0}, {4, 0, 0}};
    for (const auto& e : evolve) {
        int32_t count = -1;
        EXPECT_EQ(card->GetEvolveItem(e[0], count), e[1]) << e[0];
        EXPECT_EQ(count, e[2]);
    }
    // The card is an R: its five stars bring hearts, the sixth and seventh none.
    const int32_t hearts[][2] = {{0, 0}, {1, 0}, {2, 20}, {3, 30}, {5, 50}, {6, 0}, {7, 0}, {8, 0}};
    for (const auto& h : hearts) EXPECT_EQ(card->GetStarReward(h[0]), h[1]) << h[0];
}

TEST_F(CardTablesTest, EventsUnlockedByStarsAndEvolution) {
    const std::vector<CardEvent> events = Card(1001)->GetCardEvents();
    // Star 2 has a type without an id and star 3 an id without a type: neither counts.
    ASSERT_EQ(events.size(), 4u);
    const struct {
        int32_t star;
        bool evolve;
        EZyEventType type;
        int32_t id;
    } expected[] = {{1, false, EZyEventType::eRE_Line, 5001},
                    {4, false, EZyEventType::eRE_News, 5007},
                    {5, false, EZyEventType::eRE_Phone, 5005},
                    {0, true, EZyEventType::eRE_FB, 1}};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].m_Star, expected[i].star) << i;
        EXPECT_EQ(events[i].m_Evolve, expected[i].evolve) << i;
        EXPECT_EQ(events[i].m_Type, expected[i].type) << i;
        EXPECT_EQ(events[i].m_EventID, expected[i].id) << i;
    }
    EXPECT_TRUE(Card(1002)->GetCardEvents().empty());  // its evolution event has no id
}

TEST_F(CardTablesTest, RarityFrames) {
    EXPECT_EQ(Card(1002)->GetRareFrameImgName(ERareFromType::eRF_Shop), "rarity_shop_1");  // SR
    EXPECT_EQ(Card(1004)->GetRareFrameImgName(ERareFromType::eRF_Type1), "rarity_total04");  // N
    EXPECT_EQ(Card(1005)->GetRareFrameImgName(ERareFromType::eRF_Type2), "rarity_total_s_3");  // NH
    EXPECT_EQ(Card(1001)->GetRareFrameImgName(ERareFromType::eRF_Type3), "rarity_large_2");  // R
    EXPECT_EQ(Card(1003)->GetRareFrameImgName(ERareFromType::eRF_Type4), "rarity_friend_0");  // SSR
    EXPECT_EQ(Card(1003)->GetRareFrameImgName(ERareFromType::eRF_GetCard), "rarity_0");
    EXPECT_EQ(Card(1003)->GetRareFrameImgName(static_cast<ERareFromType>(6)), "");
    EXPECT_EQ(Card(1003)->GetRareFrameImgName(static_cast<ERareFromType>(-1)), "");
    ZyCardQueryRow odd;
    odd.m_RareType = EZyRareType::eRT_None;
    EXPECT_EQ(odd.GetRareFrameImgName(ERareFromType::eRF_Shop), "");
    odd.m_RareType = static_cast<EZyRareType>(6);
    EXPECT_EQ(odd.GetRareFrameImgName(ERareFromType::eRF_Shop), "");
}

TEST_F(CardTablesTest, SublimationLayers) {
    const CardSublimationQueryTable* sub = QueryDB::CardSublimation();
    const CardSublimationQueryTable::Layers* group = sub->GetDataByGroup(1);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ((tabletest::Keys<int32_t>(group)), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(sub->GetDataByGroupLayer(1, 3)->m_Id, 4);
    EXPECT_EQ(sub->GetDataByGroupLayer(1, 3)->m_UnlockType, ESublimationUnlockType::eSUT_Date);
    EXPECT_EQ(sub->GetDataByGroupLayer(2, 1)->m_Icon, "");
    EXPECT_EQ(sub->GetDataByGroupLayer(1, 9), nullptr);
    EXPECT_EQ(sub->GetDataByGroupLayer(9, 1), nullptr);
    EXPECT_EQ(sub->GetDataByGroup(9), nullptr);
    // Every card names a group the table has, or none.
    for (const ZyCardQueryRow& card : QueryDB::Card()->GetData()) {
        if (card.m_SublimationGroup) {
            EXPECT_NE(sub->GetDataByGroup(card.m_SublimationGroup), nullptr) << card.m_Id;
        }
    }
}

// A repeated id fails the id index build; the card and layer indexes are built all the same.
TEST_F(CardTablesTest, IndexesBuiltDespiteARepeatedId) {
    CardQueryTable cards;
    cards.ImportSheet("7\t3\t2\t1\n7\t4\t2\t1\n8\t1\t3\t2", "C_Card.tsv");
    EXPECT_FALSE(cards.BuildOnce());
    EXPECT_EQ(m_Log->Count("ID Repeating:7"), 1u);
    const auto* lead = cards.GetDataByGroupID(ECharType::ECT_Man, 1);
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->size(), 2u);
    EXPECT_EQ((*lead)[1]->m_RareType, EZyRareType::eRT_SR);
    EXPECT_EQ(cards.GetDataCountByGroupID(ECharType::ECT_Other), 1);

    m_Log->Clear();
    CardSublimationQueryTable sub;
    sub.ImportSheet("1\t5\t1\n1\t5\t2\n3\t5\t1", "C_CardSublimation.tsv");
    EXPECT_FALSE(sub.BuildOnce());
    EXPECT_EQ(sub.GetDataByGroup(5)->size(), 2u);
    EXPECT_EQ(sub.GetDataByGroupLayer(5, 1)->m_Id, 1);  // the repeated layer keeps its first row
    EXPECT_EQ(sub.GetDataByGroupLayer(5, 2)->m_Id, 1);
    EXPECT_EQ(m_Log->Count("Table:卡牌昇華表 Key Repeating:(5,1) In Row:2"), 1u);
}

}  // namespace
