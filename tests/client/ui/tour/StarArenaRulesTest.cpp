// The star arena's decisions (hub offer and texts, playback scores and closing,
// ranking badges, reward bands and history order) and the new voice scores.
#include <gtest/gtest.h>

#include "client/tables/CardQueryTable.h"
#include "client/tables/PVPQueryTable.h"
#include "client/ui/tour/NewVoiceScore.h"
#include "client/ui/tour/StarArenaRules.h"

namespace {

using namespace StarArenaRules;
using EKind = PurchaseOffer::EKind;

// Only the count and cool-down texts are pinned here, and neither function needs a screen or a
// store.
TEST(StarArenaRulesTest, HubTexts) {
    EXPECT_EQ(ChallengeText(3, 5), "3/5");
    EXPECT_EQ(ChallengeText(0, 0), "0/0");
    struct Case {
        double cd;
        const char* text;
    };
    // The text keeps minutes and seconds and drops whole hours: 3725 s is 1 h 2 min 5 s and reads
    // 02:05, and exactly one hour reads 00:00. Fractions are cut, not rounded. Zero and negative
    // times give an empty text, while 0.5 is still positive and reads 00:00.
    const Case cases[] = {{3725.0, "02:05"}, {59.9, "00:59"}, {3600.0, "00:00"}, {7265.0, "01:05"},
                          {0.0, ""},         {-3.0, ""},      {0.5, "00:00"}};
    for (const Case& c : cases) EXPECT_EQ(CoolDownText(c.cd), c.text) << c.cd;
}

TEST(StarArenaRulesTest, PurchaseOfferTable) {
    struct Case {
        bool checkFull;
        int32_t times, max;
        size_t goods;
        int32_t daily, bought;
        EKind kind;
        size_t good;
    };
    // Two daily conditions must both hold for an offer. With a limit of 20 and a maximum of 5, 14
    // bought passes 14 < 15, but 6 challenges in hand bring 14 + 6 to 20 and stop it. The number
    // bought also picks the good, capped at the last index, so 14 bought with 3 goods gives index
    // 2.
    const Case cases[] = {
        {true, 3, 5, 20, 20, 0, EKind::Offer, 0},           // buy button, 3 of 5
        {true, 5, 5, 20, 20, 0, EKind::ToastFull, 0},       // 5 of 5
        {false, 0, 5, 20, 20, 14, EKind::Offer, 14},        // opponent tap, 14 bought
        {false, 0, 5, 3, 20, 14, EKind::Offer, 2},          // fewer goods: the last one
        {false, 0, 5, 20, 20, 15, EKind::ToastDailyMax, 0}, // 15 bought: 15 < 20 - 5 fails
        {false, 6, 5, 20, 20, 14, EKind::ToastDailyMax, 0}, // bought + challenges reach the daily limit
        {false, 0, 5, 0, 20, 0, EKind::Nothing, 0},         // no goods: silently nothing
        {true, 5, 5, 0, 20, 0, EKind::ToastFull, 0},        // the full test comes first
        {false, 0, 0, 4, 0, 0, EKind::ToastDailyMax, 0},    // missing parameters
    };
    for (const Case& c : cases) {
        const PurchaseOffer offer = GetPurchaseOffer(c.checkFull, c.times, c.max, c.goods, c.daily, c.bought);
        EXPECT_EQ(offer.m_Kind, c.kind) << c.times << " " << c.bought;
        // The good's index counts only for an offer; in the other rows the last column is a
        // filler.
        if (c.kind == EKind::Offer) {
            EXPECT_EQ(offer.m_Good, c.good) << c.bought;
        }
    }
}

// The row's values act as percentages of the attributes, and the fractions are cut: 80 * 33 / 100
// is 26.4 and counts 26, 150 * 7 / 100 is 10.5 and counts 10.
TEST(StarArenaRulesTest, ScoresWithTheMaleLeadBonus) {
    PVPQueryRow row;
    row.m_Attr1Value = 120;
    row.m_Attr2Value = 80;
    row.m_Attr3Value = 100;
    row.m_Attr4Value = 150;
    row.m_CharID = 3;
    row.m_CharAttrValue = 10;
    // Each term is divided on its own: 66 + 26 + 10 + 10.
    EXPECT_EQ(GetScore(row, {55, 33, 10, 7}), 112);
    ZyCardQueryRow lead, other, player;
    lead.m_CardType = ECharType::ECT_Man;
    lead.m_CharTypeNum = 3;
    other.m_CardType = ECharType::ECT_Man;
    other.m_CharTypeNum = 2;
    player.m_CardType = ECharType::ECT_Player;
    player.m_CharTypeNum = 3;
    const Attrs a{100, 200, 300, 400};
    const int32_t plain = 120 + 160 + 300 + 600;
    // The bonus needs both a male card type and the row's character number 3. It is 10 percent of
    // the unweighted attributes, 1000 in all, so 100; taken from the weighted 1180 it would be
    // 118.
    EXPECT_EQ(CardScore(row, &lead, a), plain + 100);
    EXPECT_EQ(CardScore(row, &other, a), plain);
    EXPECT_EQ(CardScore(row, &player, a), plain);
    // Without a card row the score is still given, just without the bonus.
    EXPECT_EQ(CardScore(row, nullptr, a), plain);
    // Values land in the slot of their attribute type, and types absent from the list stay 0.
    EXPECT_EQ(ToAttrs({{EBaseAttrDataType::eBAD_Attr2, 7}, {EBaseAttrDataType::eBAD_Attr4, 9}}), (Attrs{0, 7, 0, 9}));
}

TEST(StarArenaRulesTest, WinnerBarsAndClosing) {
    EXPECT_TRUE(IsPlayerWin(101, 100));
    // A tie counts as a loss for the player.
    EXPECT_FALSE(IsPlayerWin(100, 100));
    EXPECT_FALSE(IsPlayerWin(99, 100));
    EXPECT_FLOAT_EQ(BarFraction(50.0f, 200.0f), 0.25f);
    // An empty total gives 0 instead of dividing by zero.
    EXPECT_EQ(BarFraction(0.0f, 0.0f), 0.0f);
    struct Case {
        bool win;
        int32_t own, rival;
        std::string state;
        float delay;
    };
    // A lower rank number is better, so a win changes the rank only against a rival placed ahead,
    // as 3 is ahead of 10. An equal rank counts as no change, and a loss closes the same way
    // whatever the ranks.
    const Case cases[] = {
        {true, 10, 3, "starperformance_win", 5.0f},
        {true, 10, 12, "starperformance_win_no_rank", 3.0f},
        {true, 10, 10, "starperformance_win_no_rank", 3.0f},
        {false, 10, 3, "starperformance_lose", 2.0f},
        {false, 10, 12, "starperformance_lose", 2.0f},
    };
    for (const Case& c : cases) {
        const Closing closing = GetClosing(c.win, c.own, c.rival);
        EXPECT_EQ(closing.m_State, c.state);
        EXPECT_EQ(closing.m_Delay, c.delay);
    }
}

// The first three ranks have a picture of their own and no number; rank 7 shares the fourth
// picture and needs its number shown. A rank change below 1 reads as a dash.
TEST(StarArenaRulesTest, RankBadges) {
    EXPECT_EQ(GetRankBadge(1).m_Picture, "img_RankStar1");
    EXPECT_FALSE(GetRankBadge(1).m_ShowNumber);
    EXPECT_EQ(GetRankBadge(3).m_Picture, "img_RankStar3");
    EXPECT_EQ(GetRankBadge(7).m_Picture, "img_RankStar4");
    EXPECT_TRUE(GetRankBadge(7).m_ShowNumber);
    EXPECT_EQ(RankChangeText(0), "-");
    EXPECT_EQ(RankChangeText(-2), "-");
    EXPECT_EQ(RankChangeText(1), "1");
}

TEST(StarArenaRulesTest, RewardBandsOfSixBounds) {
    // Each bound starts a band that ends one below the next bound, so six bounds make five bands:
    // 4 and 11 give 4 to 10, 11 and 51 give 11 to 50. The last bound only closes the band before
    // it.
    const std::vector<RewardBand> bands = GetRewardBands({1, 2, 3, 4, 11, 51});
    ASSERT_EQ(bands.size(), 5u);
    // Bounds 1, 2 and 3 are each followed by the next number, so these bands hold a single rank
    // and show neither separator nor end.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bands[i].m_Start.m_Picture, "img_RankStar" + std::to_string(i + 1));
        EXPECT_FALSE(bands[i].m_Start.m_ShowText);
        EXPECT_FALSE(bands[i].m_Separator);
        EXPECT_FALSE(bands[i].m_End.m_Shown);
    }
    EXPECT_EQ(bands[3].m_Start.m_Picture, "img_RankStar4");
    EXPECT_EQ(bands[3].m_Start.m_Text, 4);
    EXPECT_TRUE(bands[3].m_Separator);
    EXPECT_EQ(bands[3].m_End.m_Picture, "img_RankStar4");
    EXPECT_EQ(bands[3].m_End.m_Text, 10);
    EXPECT_EQ(bands[4].m_Start.m_Text, 11);
    EXPECT_EQ(bands[4].m_End.m_Picture, "img_RankStar4");  // 51 as an end keeps its picture
    EXPECT_TRUE(bands[4].m_End.m_ShowText);
    EXPECT_EQ(bands[4].m_End.m_Text, 50);
    EXPECT_EQ(bands[4].m_Row, 4u);
    // Bounds above 49 hide the picture, 51 as a start too; a lone row makes no band.
    EXPECT_EQ(GetRewardBands({51, 60})[0].m_Start.m_Picture, "");
    // An end bound of 50 hides the picture, though the larger 51 kept it above.
    EXPECT_EQ(GetRewardBands({4, 50})[0].m_End.m_Picture, "");
    EXPECT_TRUE(GetRewardBands({1}).empty());
    EXPECT_TRUE(GetRewardBands({}).empty());
}

TEST(StarArenaRulesTest, HistoryIsASortedCopy) {
    std::vector<ZyDB::PvPReviewDataPtr> list;
    for (int32_t t : {100, 300, 200}) {
        auto record = std::make_shared<ZyDB::PvPReviewData>();
        record->m_FightTime = t;
        list.push_back(record);
    }
    // The null record must be dropped, as the sort reads each record's time: four entries go in
    // and three come out.
    list.push_back(nullptr);
    const auto sorted = HistoryNewestFirst(list);
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0]->m_FightTime, 300);
    EXPECT_EQ(sorted[1]->m_FightTime, 200);
    EXPECT_EQ(sorted[2]->m_FightTime, 100);
    EXPECT_EQ(list[0]->m_FightTime, 100);  // the store's order stays
}

TEST(NewVoiceScoreTest, WorkedValues) {
    EXPECT_EQ(NewVoiceScore::Score({120, 80, 100, 100}, {55, 33, 10, 7}), 109);
    // Each term is cut before adding: a tenth of 999 is 99.9 and counts 99, four times 396.
    // Cutting only the sum would give 399.
    EXPECT_EQ(NewVoiceScore::Support({100, 100, 100, 100}, {999, 999, 999, 999}), 396);
    EXPECT_EQ(NewVoiceScore::Bar(0, 0), 0.0f);
    EXPECT_FLOAT_EQ(NewVoiceScore::Bar(50, 200), 0.25f);
}

}  // namespace
