// Live channels, the tour concert, the star arena and new voice against the
// sample world: the packed sample scripts on the real network core, the sample
// server, every flow through the client's dispatcher; the arena challenge
// answered for an offered opponent only, and a room entered during play with
// its toast.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "client/net/SendData.h"
#include "client/store/core/CountdownManager.h"
#include "client/store/core/DB.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharDB.h"
#include "client/store/social/ChannelDB.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/store/social/PVPDB.h"
#include "client/store/social/TourConcertDB.h"
#include "client/ui/framework/MessageCenter.h"
#include "engine/core/GameObject.h"
#include "tests/client/store/StoreFlowTest.h"
#include "tests/support/SampleWorldLogin.h"

namespace {

constexpr int32_t kLiveEvent = 5201, kTourEvent = 5202;

class LiveArenaSampleWorldTest : public zytest::SampleWorldLogin {
protected:
    std::map<std::string, std::string> Sheets() override {
        std::map<std::string, std::string> sheets;
        for (const auto& [cls, asset] : std::map<std::string, std::string>{
                 {"CardQueryTable", "C_Card"}, {"AbilityQueryTable", "C_ZyAbility"},
                 {"CardSublimationQueryTable", "C_CardSublimation"}, {"LevelQueryTable", "C_ZyLevel"},
                 {"ParameterQueryTable", "C_Parameter"}, {"TextQueryTable", "C_ZyText"},
                 {"SystemUnlockQueryTable", "C_SystemUnlock"}, {"PushQueryTable", "C_Push"},
                 {"ChannelQueryTable", "C_Channel"}, {"MainMapQueryTable", "C_MainMap"},
                 {"DispatchQueryTable", "C_Dispatch"}, {"PVPQueryTable", "C_PVP"},
                 {"NewVoiceNPCQueryTable", "C_NewVoiceNPC"}})
            sheets[cls] = storetest::SampleSheet(asset);
        return sheets;
    }
    std::string Account() const override { return "player-arena"; }
};

TEST_F(LiveArenaSampleWorldTest, TheLoginFillsChannelsTourAndArena) {
    for (int32_t flow : {45, 49, 28}) EXPECT_GE(Count(flow), 1u) << "flow " << flow;
    for (auto& f : m_Flows) EXPECT_EQ(f.heightAtEnd, 0) << "flow " << f.flow;
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator"));
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "UpdateData Error"));

    ChannelDB& channels = *DB::Channel();
    const LiveDataList* first = channels.GetFilmsByType(EChannelCharType::eECCT_Char1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ(first->front()->ID(), 1);  // got later than the film
    EXPECT_TRUE(first->front()->IsPlaying());  // its live event is open, begun and not over
    EXPECT_FALSE(first->front()->IsNotStarted());
    EXPECT_FALSE(first->front()->IsOutDate());
    EXPECT_FALSE(first->back()->IsPlaying());
    EXPECT_TRUE(channels.GetLiveData(EChannelCharType::eECCT_Char2, 3)->HaveMessage());

    TourConcertDB& tours = *DB::TourConcert();
    const ConcertKey key(kTourEvent, 1);
    EXPECT_EQ(tours.GetOpenStage(key), 2);
    EXPECT_TRUE(tours.GetTourConcertData(key, 6001)->m_IsFinish);
    EXPECT_EQ(tours.GetDispatchData(key, 1)->m_State, EDispatchState::eDS_AllFinish);
    EXPECT_EQ(tours.GetDispatchData(key, 2)->m_State, EDispatchState::eDS_Executing);
    EXPECT_EQ(tours.GetProtectMember(key), (std::vector<int32_t>{1001, 0}));

    ZyDB::PVPDB& arena = *DB::PVP();
    EXPECT_EQ(arena.OwnRankingData().m_Ranking, 120);
    EXPECT_EQ(arena.ChallengeTimes(), 5);
    ASSERT_EQ(arena.PvPRankingMatchData().size(), 3u);
    EXPECT_EQ(arena.GetMatchData(40001)->m_Cards.size(), 3u);
    EXPECT_EQ(arena.GetMatchData(40002)->m_Name, "大熊");
    ASSERT_TRUE(arena.GetMatchData(40003));
    EXPECT_EQ(arena.GetMatchData(40003)->m_Name, "小雨");
    EXPECT_EQ(arena.PvPLeaderBoardgData().size(), 7u);
    // Other players' cards are believable: within their rarity's level cap and star slots,
    // and a team of several is not one level and one star count copied.
    auto believable = [](const auto& who) {
        std::set<std::pair<int32_t, int32_t>> looks;
        for (const auto& card : who->m_Cards) {
            CardData capped(card->ID, 1);
            capped.IsEvolve = card->IsEvolve;
            capped.CaculateMaxLv();
            EXPECT_LE(card->Lv, capped.MaxLv) << who->m_Name << " card " << card->ID;
            EXPECT_LE(card->Star, capped.MaxStar) << who->m_Name << " card " << card->ID;
            looks.insert({card->Lv, card->Star});
        }
        if (who->m_Cards.size() > 1) {
            EXPECT_GT(looks.size(), 1u) << who->m_Name;
        }
    };
    for (const auto& who : arena.PvPRankingMatchData()) believable(who);
    for (const auto& who : arena.PvPLeaderBoardgData()) believable(who);
    // The record agrees with the ranks: a win that gained places traded them, so an opponent
    // beaten that way and still on offer (a record keeps the name, not the id) now ranks below the player.
    int traded = 0;
    for (const auto& fight : arena.PvPReviewDataList()) {
        if (!fight->m_IsWin || fight->m_RankGap <= 0) continue;
        for (const auto& who : arena.PvPRankingMatchData()) {
            if (who->m_Name != fight->m_PlayerData->m_Name) continue;
            EXPECT_GT(who->m_Ranking, arena.OwnRankingData().m_Ranking) << who->m_Name;
            ++traded;
        }
    }
    EXPECT_GE(traded, 2);  // 大熊 and 小雨
    ASSERT_NE(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_StarMatchCD), nullptr);

    std::vector<int32_t> open;
    for (const auto& e : DB::Activity()->CurrentActivities()) open.push_back(e->m_ID);
    EXPECT_NE(std::find(open.begin(), open.end(), kLiveEvent), open.end());
    EXPECT_NE(std::find(open.begin(), open.end(), kTourEvent), open.end());
}

TEST_F(LiveArenaSampleWorldTest, AChallengeStartsOnlyForAnOfferedOpponentAndARoomToasts) {
    size_t before = Count(28);
    SendData::PVPSelect(40002);
    ASSERT_TRUE(Until([&] { return Count(28) > before; })) << "no fight answer";
    EXPECT_EQ(DB::PVP()->CurrentChallenger(), 40002);
    EXPECT_EQ(DB::PVP()->GetCurrentChallengerData()->m_ID, 40002);
    // A refused one gets no answer: the keep-alive round trip comes back first.
    before = Count(28);
    const size_t rooms = Count(50);  // the login brought one flow 50 already
    SendData::PVPSelect(41234);
    Run("Network.Send(Network.WORLD, Protocol.C_TEST_NEWVOICE, {})");
    // The room, then its toast in a message of its own.
    ASSERT_TRUE(Until([&] { return Count(50) >= rooms + 2; })) << "no room";
    EXPECT_EQ(Count(28), before);
    EXPECT_EQ(DB::PVP()->CurrentChallenger(), 40002);
    const auto room = DB::NewVoice()->GetNewVoiceStageData();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->RecommendID, 5301);
    EXPECT_EQ(room->RivalTeam->size(), 3u);
    ASSERT_NE(DB::NewVoice()->GetNewVoicePlayerData(), nullptr);  // the player's own seat
    // She sits there as herself: her name, her level and her avatar card, as on the home screen;
    // the rivals each with their own avatar card and team.
    const CharData& me = *DB::Char()->GetCharData();
    const ZyDB::NewVoicePlayerData& seat = *DB::NewVoice()->GetNewVoicePlayerData();
    EXPECT_EQ(seat.Name, me.Name());
    EXPECT_EQ(seat.Level, me.LV());
    EXPECT_EQ(seat.Icon, me.Icon());
    std::set<int32_t> avatars{seat.Icon};
    std::set<std::string> names{seat.Name};
    for (const auto& rival : *room->RivalTeam) {
        avatars.insert(rival->Icon);
        names.insert(rival->Name);
        ASSERT_TRUE(rival->TeamCards && !rival->TeamCards->empty()) << rival->Name;
    }
    EXPECT_EQ(avatars.size(), 4u);
    EXPECT_EQ(names.size(), 4u);
    auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage);
    ASSERT_NE(h, nullptr);
    ASSERT_FALSE(h->m_SystemMessageQueue.empty());
    EXPECT_EQ(h->m_SystemMessageQueue.back().Content, "隊伍已滿，無法加入。");
}

}  // namespace
