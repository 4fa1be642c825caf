// Both sides of a stage from the store: HP copies, base attributes, guards, rival.
#include <gtest/gtest.h>

#include "client/store/player/CardData.h"
#include "client/store/social/TourConcertDB.h"
#include "client/tables/MainMapQueryTable.h"
#include "client/ui/tour/TourBattleScore.h"

namespace {

TourConcertHPDataPtr Hp(int32_t id, std::vector<int32_t> now) {
    auto hp = std::make_shared<TourConcertHPData>();
    hp->m_CardID = id;
    hp->m_TotalHp = now;
    hp->m_NowHp = std::move(now);
    return hp;
}

TEST(TourBattleContestTest, ScoresBothSidesAndWritesTheTotals) {
    TourConcertDB db;
    const ConcertKey key(900, 4);
    ZyMainMapQueryRow stage;
    stage.m_Stage = 2;
    stage.m_Attr1Value = 50;
    stage.m_Attr2Value = 10;
    // Own team: card 1 and a card at 0 HP, one empty slot.
    db.m_TourConcertNowData.m_PlayerHpData = {Hp(1, {100, 40, 0, 0}), Hp(2, {0, 0, 0, 0})};
    BaseAttrMap base;
    base.Set(EBaseAttrDataType::eBAD_Attr1, 20);
    base.Set(EBaseAttrDataType::eBAD_Attr2, 30);
    db.ChangeProtectMember(key, {7, 0});  // one plain guard; no guard row, so no target

    // Rival at position 1 with two cards and a base.
    auto rival = std::make_shared<TourConcertEnemyData>(1);
    rival->m_CardDatas = std::make_shared<std::vector<std::shared_ptr<CardData>>>();
    rival->m_CardDatas->push_back(std::make_shared<CardData>(11, 1));
    rival->m_CardDatas->push_back(nullptr);
    rival->m_CardDatas->push_back(std::make_shared<CardData>(12, 1));
    rival->m_BaseAttr.Clear();
    rival->m_BaseAttr.Set(EBaseAttrDataType::eBAD_Attr1, 100);
    rival->m_ProtectCard = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{0, 0});
    TourConcertDB::EnemyMap rivals;
    rivals.Set(1, rival);
    db.AddTourConcertEnemyData(key, std::move(rivals));
    db.m_TourConcertNowData.m_EnemyHpData = {Hp(11, {60, 0, 0, 0}), Hp(12, {40, 5, 0, 0})};

    const std::vector<int32_t> team = {1, 2, 0};
    // Own: round 1 int(50 x 120 / 100) = 60, round 2 int(10 x 70 / 100) = 7;
    // guard sum int(50 x 20 / 100) + int(10 x 30 / 100) = 13, at 0 % (parameters missing) 0.
    // Rival: round 1 int(50 x 200 / 100) = 100, round 2 int(10 x 5 / 100) = 0.
    const TourBattle::ContestScore s = TourBattle::CaculateScore(db, key, &stage, team, base, nullptr);
    EXPECT_EQ(s.m_Player.m_Round, (std::array<int32_t, 4>{60, 7, 0, 0}));
    EXPECT_EQ(s.m_Enemy.m_Round, (std::array<int32_t, 4>{100, 0, 0, 0}));
    EXPECT_EQ(s.m_WinnerScore, 100);
    EXPECT_EQ(db.m_TourConcertNowData.m_PlayerScore, 67);
    EXPECT_EQ(db.m_TourConcertNowData.m_EnemyScore, 100);

    // No rival at the stage's position: the rival scores stay 0.
    stage.m_Stage = 5;
    const TourBattle::ContestScore alone = TourBattle::CaculateScore(db, key, &stage, team, base, nullptr);
    EXPECT_EQ(alone.m_Enemy.Total(), 0);
    EXPECT_EQ(alone.m_WinnerScore, 67);
    EXPECT_EQ(TourBattle::CaculateScore(db, key, nullptr, team, base, nullptr).m_WinnerScore, 0);
}

}  // namespace
