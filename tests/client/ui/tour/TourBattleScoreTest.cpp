// The tour contest maths: round, guard and total scores, the bars' scale and the
// slot-by-slot damage with its carry.
#include <gtest/gtest.h>

#include "client/store/social/TourConcertDB.h"
#include "client/ui/tour/TourBattleScore.h"

namespace {

TourConcertHPData Hp(int32_t id, std::vector<int32_t> now) {
    TourConcertHPData hp;
    hp.m_CardID = id;
    hp.m_TotalHp = now;
    hp.m_NowHp = std::move(now);
    return hp;
}

TEST(TourBattleScoreTest, GuardPercentCountsTargetsAndPlainCards) {
    struct Case {
        std::vector<int32_t> guards;
        int32_t percent;
    };
    // Targets 501 and 502, parameter 1004 = 10, 1005 = 30.
    const Case cases[] = {
        {{501, 502}, 60}, {{501, 7}, 40}, {{7, 0}, 10}, {{0, 0}, 0}, {{502, 502}, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TourBattle::GetProtectPercent(c.guards, 501, 502, 10, 30), c.percent) << c.guards[0];
    // A guard row naming target 0 counts an empty slot as a target.
    EXPECT_EQ(TourBattle::GetProtectPercent({0, 7}, 0, 502, 10, 30), 40);
}

TEST(TourBattleScoreTest, SideScoresTruncateEachRoundAndTheGuard) {
    struct Case {
        std::array<float, 4> w;
        std::array<int32_t, 4> hp, base;
        int32_t percent;
        std::array<int32_t, 4> rounds;
        int32_t protect, total;
    };
    const Case cases[] = {
        // 30 x 333 / 100 = 99.9 -> 99; guard sum int(30 x 111 / 100) = 33, 40 % of it 13.
        {{30, 0, 0, 0}, {222, 0, 0, 0}, {111, 0, 0, 0}, 40, {99, 0, 0, 0}, 13, 112},
        // Guard sum 99 at 40 %: 39 (the worked value); a 0 HP card adds only the base.
        {{100, 50, 0, 0}, {0, 0, 0, 0}, {66, 66, 0, 0}, 40, {66, 33, 0, 0}, 39, 138},
        // An empty guard list scores no guard round.
        {{10, 20, 30, 40}, {100, 100, 100, 100}, {0, 0, 0, 0}, 0, {10, 20, 30, 40}, 0, 100},
    };
    for (const Case& c : cases) {
        const TourBattle::SideScore s = TourBattle::CaculateSide(c.w, c.hp, c.base, c.percent);
        EXPECT_EQ(s.m_Round, c.rounds);
        EXPECT_EQ(s.m_Protect, c.protect);
        EXPECT_EQ(s.Total(), c.total);
    }
}

TEST(TourBattleScoreTest, WinnerScoreAndBarsNeverDivideByZero) {
    EXPECT_EQ(TourBattle::WinnerScore(120, 120), 120);
    EXPECT_EQ(TourBattle::WinnerScore(100, 130), 130);
    EXPECT_EQ(TourBattle::WinnerScore(130, 100), 130);
    EXPECT_FLOAT_EQ(TourBattle::StartFraction(60, 20, 80), 0.5f);
    EXPECT_FLOAT_EQ(TourBattle::BarFraction(80, 80), 1.0f);
    EXPECT_EQ(TourBattle::StartFraction(0, 0, 0), 0.0f);
    EXPECT_EQ(TourBattle::BarFraction(0, 0), 0.0f);
    EXPECT_EQ(TourBattle::TruncToInt(-2.7f), -2);
    EXPECT_EQ(TourBattle::TruncToInt(1e20f), INT32_MAX);
}

TEST(TourBattleScoreTest, HurtCarriesWhatTheCardCannotTake) {
    TourConcertHPData a = Hp(1, {10, 40, 0, 5});
    EXPECT_EQ(TourBattle::Hurt(&a, 1, 25), 15);  // 10 HP hit for 25 passes 15 on
    EXPECT_EQ(a.m_NowHp[0], 0);
    EXPECT_EQ(TourBattle::Hurt(&a, 2, 25), 0);
    EXPECT_EQ(a.m_NowHp[1], 15);
    EXPECT_EQ(TourBattle::Hurt(&a, 3, 9), 9);  // at 0 HP all of it passes
    EXPECT_EQ(TourBattle::Hurt(&a, 4, 5), 0);  // equal damage empties the card, nothing passes
    EXPECT_EQ(a.m_NowHp[3], 0);
    EXPECT_EQ(TourBattle::Hurt(nullptr, 1, 7), 7);
}

TEST(TourBattleScoreTest, DamageGoesSlotBySlotWithTheCarry) {
    // Own HP in attribute 1: 100 + 0 + empty = 100; rival: 10 + 30 + 200 = 240. Weight 50.
    // Own attack 100 x 50 / 100 x 0.5 = 25; rival attack 240 x 50 / 100 x 0.5 = 60.
    TourConcertHPData own0 = Hp(1, {100, 1, 1, 1}), own1 = Hp(2, {0, 1, 1, 1});
    TourConcertHPData r0 = Hp(11, {10, 1, 1, 1}), r1 = Hp(12, {30, 1, 1, 1}), r2 = Hp(13, {200, 1, 1, 1});
    TourBattle::ApplyDamage({&own0, &own1, nullptr}, {&r0, &r1, &r2}, 1, 50.0f);
    EXPECT_EQ(own0.m_NowHp[0], 40);  // 60 taken, nothing carried
    EXPECT_EQ(own1.m_NowHp[0], 0);
    EXPECT_EQ(r0.m_NowHp[0], 0);     // 25 into 10: 15 carried
    EXPECT_EQ(r1.m_NowHp[0], 15);    // 15 into 30
    EXPECT_EQ(r2.m_NowHp[0], 200);
    // The other attributes stay untouched.
    EXPECT_EQ(own0.m_NowHp[1], 1);
    EXPECT_EQ(r2.m_NowHp[3], 1);

    // Damage beyond the last slot is dropped.
    TourConcertHPData weak = Hp(21, {5, 0, 0, 0}), strong = Hp(31, {1000, 0, 0, 0});
    TourBattle::ApplyDamage({&weak, nullptr, nullptr}, {&strong, nullptr, nullptr}, 1, 100.0f);
    EXPECT_EQ(weak.m_NowHp[0], 0);
    EXPECT_EQ(strong.m_NowHp[0], 998);  // 5 x 100 / 100 x 0.5 = 2.5 -> 2
}

}  // namespace
