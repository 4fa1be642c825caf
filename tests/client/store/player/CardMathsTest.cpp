// The card record's formula, caps and sublimation, and the card store's records.
#include "client/tables/CardQueryTable.h"
#include "client/tables/CardSublimationQueryTable.h"
#include "client/tables/QueryDB.h"
#include "tests/client/store/player/PlayerTestSupport.h"

namespace {

using playertest::PlayerTest;

int32_t A(const BaseAttrMap& m, int n) {
    const int32_t* v = m.Find(static_cast<EBaseAttrDataType>(n));
    return v ? *v : -1;
}

class CardMathsTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Card 8006 (the fixture's): SR, ability rows 33 and 34 in band 1 (120 and 300 for attribute 1),
        // star row 111 (+10 %), evolve row 121 (+5 %), sublimation step 5 (+12).
        ASSERT_NO_FATAL_FAILURE(World({{"CardSublimationQueryTable", "30\t9\t1\t1\t\t4\t0\t7\t0\t0\t0\t0\t0"},
                                       {"ExpertQueryTable", "8\t甲\te\t3\n9\t乙\te\t3\n10\t丙\te\t9"}}));
    }
};

TEST_F(CardMathsTest, TheWorkedExampleStepByStep) {
    const CardData card(8006, 15);
    EXPECT_EQ(CardData::GetAttrValue(15, 11, 20, 120, 300), 200);
    EXPECT_EQ(A(*card.CalculateAttr(15, 0, false, nullptr), 1), 200);  // no star row 110: unmultiplied
    EXPECT_EQ(A(*card.CalculateAttr(15, 1, false, nullptr), 1), 220);
    EXPECT_EQ(A(*card.CalculateAttr(15, 1, true, nullptr), 1), 231);
    SublimationData sub;
    sub.Attr.Set(EBaseAttrDataType::eBAD_Attr1, 12);
    EXPECT_EQ(A(*card.CalculateAttr(15, 1, true, &sub), 1), 243);
    // The band ends: an N card (width 5) at level 5 takes the high row, an R card at 11 the low row of band 1.
    EXPECT_EQ(CardData::GetAttrValue(5, 1, 5, 10, 50), 50);
    EXPECT_EQ(CardData::GetAttrValue(11, 11, 20, 12, 60), 12);
    const CardData n(1004, 5, 1, false);  // rows 100400 and 100401 (its own, leaning to action), star row 101 (+5 %)
    EXPECT_EQ(A(n.BaseAttr, 1), 35);       // 34 * 105 / 100
    EXPECT_EQ(A(n.BaseAttr, 4), 53);       // 51 * 105 / 100
    const CardData r(1001, 11, 1, false);  // band 1: low row 100102 (55, 28: just above band 0's end), star row 101
    EXPECT_EQ(A(r.BaseAttr, 1), 57);
    EXPECT_EQ(A(r.BaseAttr, 2), 29);
}

// The sample cards' values read as a card's own: at every level, star and evolution a card can
// reach, its main attribute leads and the four are never evenly spaced (no 66/55/44/33).
TEST_F(CardMathsTest, EverySampleCardLeansToItsMainAttributeUnevenly) {
    int checked = 0;
    for (const ZyCardQueryRow& row : QueryDB::Card()->GetData()) {
        // Avatar cards are never owned; 8006 is the fixture's own formula card.
        if (row.m_CardType == ECharType::ECT_Player || row.m_Id == 8006) continue;
        for (const bool evolved : {false, true}) {
            const CardData card(row.m_Id, 1, 1, evolved);
            for (int32_t lv = 1; lv <= card.MaxLv; ++lv)
                for (int32_t star = 1; star <= card.MaxStar; ++star) {
                    const std::optional<BaseAttrMap> attrs = card.CalculateAttr(lv, star, evolved, nullptr);
                    ASSERT_TRUE(attrs.has_value()) << row.m_Id << " Lv." << lv;
                    std::array<int32_t, 4> v{A(*attrs, 1), A(*attrs, 2), A(*attrs, 3), A(*attrs, 4)};
                    EXPECT_EQ(CardData::MaxTypeOf(*attrs), static_cast<int32_t>(row.m_MaxType)) << row.m_Id << " Lv." << lv;
                    std::sort(v.begin(), v.end());
                    const auto [low, high] = std::minmax({v[1] - v[0], v[2] - v[1], v[3] - v[2]});
                    EXPECT_FALSE(low >= 3 && high - low <= 1)
                        << row.m_Id << " Lv." << lv << " star " << star << ": " << v[0] << " " << v[1] << " " << v[2] << " " << v[3];
                    ++checked;
                }
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST_F(CardMathsTest, CapsByRarity) {
    struct Case {
        int32_t id;
        bool evolved;
        int32_t maxStar, maxLv;
    } cases[] = {
        {1004, false, 1, 5},  {1004, true, 1, 5},   {1005, false, 1, 10}, {1005, true, 1, 10},
        {1001, false, 5, 20}, {1001, true, 5, 40},  {1002, false, 6, 30}, {1002, true, 6, 50},
        {1003, false, 7, 40}, {1003, true, 7, 60},
    };
    for (const Case& c : cases) {
        const CardData card(c.id, 1, 1, c.evolved);
        EXPECT_EQ(card.MaxStar, c.maxStar) << c.id << " " << c.evolved;
        EXPECT_EQ(card.MaxLv, c.maxLv) << c.id << " " << c.evolved;
    }
    const CardData ssr(1003, 1);
    EXPECT_EQ(ssr.BaseAttr.size(), 4u);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(A(ssr.OldBaseAttr, n), A(ssr.BaseAttr, n));
    EXPECT_EQ(CardData(1001, 1).GetMaxLevelBeforeEvolved(), 20);
    EXPECT_EQ(CardData(1003, 1).GetMaxLevelAfterEvolved(), 60);
    EXPECT_EQ(CardData(1004, 1).GetMaxLevelAfterEvolved(), 0);
    EXPECT_EQ(CardData(1002, 1).GetEvolveCost(), 3000);
    EXPECT_EQ(CardData(1005, 1).GetEvolveCost(), 0);
}

TEST_F(CardMathsTest, TheSublimationCapReadsItsParameter) {
    struct Case {
        const char* parameters;  // the whole parameter sheet
        int32_t id;
        int32_t expected;  // evolved, +15 levels
    } cases[] = {
        {"324\t60", 1001, 55},  // R: 40 + 15 under the cap 60
        {"324\t50", 1001, 50},
        {"1\t1", 1001, 50},     // unreadable: 50
        {"324\tabc", 1001, 50},
        {"324\t0", 1001, 55},   // 0: no cap
        {"1\t1", 1002, 60},     // SR 50 + 15, unreadable: 60
        {"1\t1", 1003, 70},     // SSR 60 + 15, unreadable: 70
        {"326\t0", 1003, 75},
        {"1\t1", 1004, 20},     // N: no cap at all
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(World({}, {{"ParameterQueryTable", c.parameters}}, false));
        CardData card(c.id, 1, 1, true);
        card.SublimateData.MaxLvUp = 15;
        card.CaculateMaxLv();
        EXPECT_EQ(card.MaxLv, c.expected) << c.parameters << " " << c.id;
    }
    ASSERT_NO_FATAL_FAILURE(World({}, {}, false));
    CardData notEvolved(1001, 1);
    notEvolved.SublimateData.MaxLvUp = 15;
    notEvolved.CaculateMaxLv();
    EXPECT_EQ(notEvolved.MaxLv, 35);
}

TEST_F(CardMathsTest, TheSublimationRefreshRebuildsBonusesCapsAndAttributes) {
    CardData card(8006, 15);
    const BaseAttrMap before = card.OldBaseAttr;
    card.SublimateData.UnlockList = {5, 6, 999, 4, 30, 1};
    EXPECT_TRUE(card.RefreshSublimation());
    EXPECT_EQ(A(card.SublimateData.Attr, 1), 12);
    EXPECT_EQ(card.SublimateData.MaxLvUp, 15);  // step 6; step 1 (an item step) adds nothing
    EXPECT_EQ(card.SublimateData.DateEffect1, std::vector<int32_t>{7});  // step 4
    EXPECT_EQ(card.SublimateData.DateEffect2, std::vector<int32_t>{7});  // step 30: only its second value
    EXPECT_EQ(card.MaxLv, 45);  // 30 + 15 under the SR cap 70
    EXPECT_EQ(A(card.BaseAttr, 1), 232);
    EXPECT_EQ(card.OldBaseAttr.size(), before.size());
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(A(card.OldBaseAttr, n), A(before, n));
    EXPECT_TRUE(card.SublimateData.HasUnlock(999));
    // Again from the same list: the bonuses are rebuilt, not added twice.
    EXPECT_TRUE(card.RefreshSublimation());
    EXPECT_EQ(A(card.SublimateData.Attr, 1), 12);
    EXPECT_EQ(card.SublimateData.DateEffect1.size(), 1u);
}

TEST_F(CardMathsTest, TheMainAttributeIsTheStrictlyHighest) {
    struct Case {
        std::array<int32_t, 4> values;
        int32_t maxType;
    } cases[] = {{{50, 80, 80, 10}, 2}, {{0, 0, 0, 0}, 0}, {{-5, -1, -9, -2}, 0}, {{1, 0, 0, 2}, 4}};
    for (const Case& c : cases) {
        BaseAttrMap m;
        for (int n = 0; n < 4; ++n) m.Set(static_cast<EBaseAttrDataType>(n + 1), c.values[static_cast<size_t>(n)]);
        EXPECT_EQ(CardData::MaxTypeOf(m), c.maxType);
    }
}

TEST_F(CardMathsTest, AMissingRowKeepsWhatTheCardHas) {
    CardData stranger(9999, 3);  // no card row
    EXPECT_EQ(stranger.data, nullptr);
    EXPECT_EQ(stranger.MaxLv, 5);
    EXPECT_EQ(stranger.MaxStar, 1);
    EXPECT_TRUE(stranger.BaseAttr.empty());
    EXPECT_FALSE(stranger.RefreshSublimation());
    EXPECT_EQ(stranger.MaxLv, 5);
    EXPECT_EQ(stranger.GetRareType(), EZyRareType::eRT_None);

    CardData card(1001, 10);  // ability rows 100100 to 100119 cover levels 1 to 100 only
    card.MaxLv = 177;
    const int32_t attr1 = A(card.BaseAttr, 1);
    card.Lv = 135;
    EXPECT_FALSE(card.CalculateAttr(135, 1, false, nullptr).has_value());
    EXPECT_FALSE(card.RefreshSublimation());
    EXPECT_EQ(card.MaxLv, 177);
    EXPECT_EQ(A(card.BaseAttr, 1), attr1);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "lacks an ability row"));
    // An evolved card needs its evolve row.
    ASSERT_NO_FATAL_FAILURE(World({}, {{"AbilityQueryTable", "100100\t10\t8\t6\t4\n100101\t50\t40\t30\t20"}}, false));
    EXPECT_FALSE(CardData(1001, 1).CalculateAttr(1, 1, true, nullptr).has_value());
    EXPECT_EQ(A(*CardData(1001, 1).CalculateAttr(1, 1, false, nullptr), 1), 10);  // no star row either
}

TEST_F(CardMathsTest, TheStoreCountsCopiesAndFindsFragments) {
    CardData* first = Cards().AddCardByID(1001);
    first->Lv = 9;
    EXPECT_EQ(first->Num, 1);
    EXPECT_EQ(first->Lv, 9);
    CardData* again = Cards().AddCardByID(1001);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->Num, 2);
    EXPECT_EQ(again->Lv, 9);
    Cards().RemoveCardByID(4242);
    EXPECT_EQ(Cards().Cards().size(), 1u);
    Cards().RemoveCardByID(1001);
    EXPECT_EQ(Cards().GetCardByID(1001), nullptr);

    EXPECT_EQ(Cards().GetClipNumByID(1001), 0);  // no inventory yet
    HoldClips({{202, 7}, {201, 5}, {211, 9}});  // fragments of 1002, then two kinds of 1001's
    EXPECT_EQ(Cards().GetClipNumByID(1001), 5);
    EXPECT_EQ(Cards().GetClipNumByID(1003), 0);
    EXPECT_TRUE(ClipData(1001, 30).IsEnough());
    EXPECT_FALSE(ClipData(1001, 29).IsEnough());
    EXPECT_FALSE(ClipData(9999, 99).IsEnough());
}

TEST_F(CardMathsTest, ExpertsOfOneMainTypeSumIntoTheBonus) {
    Cards().UpdateExpert(8, 1);  // new: no toast
    Cards().UpdateExpert(9, 1);
    EXPECT_TRUE(playertest::QueuedToasts().empty());
    EXPECT_EQ(Cards().GetExpertdByID(8)->Value, 5);
    Cards().GetExpertdByID(8)->Value = 5;
    Cards().GetExpertdByID(9)->Value = 7;
    Cards().CaculateExpertValue();
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(A(Cards().ExpertAttr(), n), n == 3 ? 12 : 0) << n;

    Cards().UpdateExpert(8, 2);
    EXPECT_EQ(playertest::QueuedToasts(), std::vector<std::string>{"甲升級了！Lv.1 → Lv.2"});
    Cards().UpdateExpert(8, 2);  // the same level: no toast, the value and bonus recomputed
    Cards().UpdateExpert(8, 1);  // lower: a toast too
    EXPECT_EQ(playertest::QueuedToasts().size(), 2u);
    EXPECT_EQ(Cards().GetExpertdByID(8)->Value, 5);
    EXPECT_EQ(A(Cards().ExpertAttr(), 3), 5 + 7);  // only the updated expert's value is recomputed
    // The displayed total of attribute 3: its level-1 value 10 plus the bonus.
    EXPECT_EQ(Chars().DisplayData().GetAttr(EBaseAttrDataType::eBAD_Attr3), 22);
    EXPECT_EQ(Chars().DisplayData().GetAttr(EBaseAttrDataType::eBAD_Attr1), 10);

    Cards().UpdateExpert(10, 1);  // raises attribute 9: a table error, logged and left out
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "expert 10 raises attribute 9"));
    EXPECT_EQ(A(Cards().ExpertAttr(), 3), 12);

    Cards().Clear();
    EXPECT_TRUE(Cards().ExpertAttr().empty());
    Cards().CaculateExpertValue();
    EXPECT_EQ(Cards().ExpertAttr().size(), 4u);
}

TEST_F(CardMathsTest, ThePreviousSublimationStep) {
    // Group 4: layer -> row id 1 -> 11, 2 -> 12, 4 -> 13, 5 -> 14, 1000 -> 15, 1001 -> 16, 1021 -> 17, 1022 -> 18.
    const CardSublimationQueryTable* table = QueryDB::CardSublimation();
    struct Case {
        int32_t layer, previousID;
    } cases[] = {{5, 13}, {1021, 12}, {1022, 17}, {1, 0}, {1000, 0}, {1001, 0}, {2, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(Cards().GetPreSublimationID(*table->GetDataByGroupLayer(4, c.layer)), c.previousID) << c.layer;
    EXPECT_EQ(Cards().GetPreSublimationID(*table->GetDataByGroupLayer(4, 4)), 0);  // no layer 3
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error,
                                "GetPreSublimationID pre-sublimation data of current group(4) layer(4) is null"));
}

}  // namespace
