// The live channels, the tour concert, the star arena and the new voice room,
// with flows 45, 49, 28 and 50 through the client's dispatcher and real Lua
// tables over the sample sheets: the vote rule, channel order and toasts, HP
// rebasing and wear, dispatch states against a fixed clock, the arena's team
// cards and its performance screen, and the new voice payloads per operation.
#include <memory>
#include <string>
#include <vector>

#include "client/common/Util.h"
#include "client/store/items/RecommendActivityQueryData.h"
#include "client/store/items/WelfareDB.h"
#include "client/store/player/ActivityDB.h"
#include "client/store/player/CardData.h"
#include "client/store/player/CharData.h"
#include "client/store/social/ChannelDB.h"
#include "client/store/social/NewVoiceDB.h"
#include "client/store/social/PVPDB.h"
#include "client/store/social/SocialStoreServices.h"
#include "client/store/social/TourConcertDB.h"
#include "client/ui/tour/TourTypes.h"
#include "tests/client/store/player/PlayerTestSupport.h"

namespace {

using playertest::SampleSheet;
using namespace ZyDB;

constexpr int32_t kNow = 1797500000;
constexpr int32_t kPlayer = 880001;

// The home screen, also keeping a copy of the last payload's fields.
class PayloadHome : public playertest::RecordingHome {
public:
    static inline std::vector<std::string>* ms_Payloads = nullptr;
    void Refresh(ERefresh code, IRefreshData* data) override {
        RecordingHome::Refresh(code, data);
        if (!ms_Payloads) return;
        std::string p = std::to_string(static_cast<int32_t>(code)) + ":";
        if (!data) p += "none";
        else if (auto* d = dynamic_cast<NewVoiceInvitePlayerData*>(data))
            p += "invite " + std::to_string(d->OwnerID) + " " + std::to_string(d->RecommendID) + " " +
                 std::to_string(d->Difficulty) + " '" + d->Name + "'";
        else if (auto* d = dynamic_cast<NewVoiceReplyInviteData*>(data))
            p += "reply " + std::to_string(d->ID) + " " + std::to_string(d->Reply);
        else if (auto* d = dynamic_cast<NewVoiceRequestChangePositionData*>(data)) p += "swap " + std::to_string(d->ID);
        else if (auto* d = dynamic_cast<NewVoiceReplyChangePositionData*>(data))
            p += "swapped " + std::to_string(d->ID) + " " + std::to_string(d->Reply);
        else if (auto* d = dynamic_cast<NewVoicePlayerSupportData*>(data)) p += "support " + std::to_string(d->ID);
        else if (auto* d = dynamic_cast<NewVoicePlayerChatData*>(data))
            p += "chat " + std::to_string(d->ID) + " " + std::to_string(d->ChatID);
        else if (auto* d = dynamic_cast<NewVoiceNextPhaseData*>(data)) p += "phase " + std::to_string(d->Phase);
        else if (auto* d = dynamic_cast<LiveUpdateData*>(data)) {
            p += "live " + std::to_string(d->CurrentChannelID());
            for (const auto& m : d->LiveMessages()) p += " " + std::to_string(m->ID());
        } else p += "other";
        ms_Payloads->push_back(p);
    }
};

class LiveTourArenaTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        World({}, {{"ChannelQueryTable", SampleSheet("C_Channel")},
                   {"MainMapQueryTable", SampleSheet("C_MainMap")},
                   {"DispatchQueryTable", SampleSheet("C_Dispatch")},
                   {"PVPQueryTable", SampleSheet("C_PVP")}},
              false);
        UIManager::LoadUI<PayloadHome>(UIName::EUI::ui_menu, true);
        ASSERT_TRUE(Until([] { return UIManager::IsTopUI(UIName::EUI::ui_menu); }));
        PayloadHome::ms_Payloads = &m_Payloads;
        DB::System()->SetSyncServerTime(kNow);
        Player().SetID(kPlayer);
        m_Refresh = {};
        m_Log->Clear();
    }
    void TearDown() override {
        PayloadHome::ms_Payloads = nullptr;
        StarPerformanceService::SetEnemyRankingData.Clear();
        PlayerTest::TearDown();
    }
    std::vector<int32_t> Codes() { return std::exchange(m_Refresh.codes, {}); }
    std::vector<std::string> Payloads() { return std::exchange(m_Payloads, {}); }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out = playertest::QueuedToasts();
        if (auto* h = MessageCenter::Handler<SystemMessageHandler>(EMessageType::eMT_SystemMessage))
            h->m_SystemMessageQueue.clear();
        return out;
    }
    static std::vector<int32_t> Ids(const LiveDataList* list) {
        std::vector<int32_t> ids;
        if (list)
            for (const auto& d : *list) ids.push_back(d->ID());
        return ids;
    }
    // A held card with these base attributes.
    CardData* Hold(int32_t id, std::vector<int32_t> attrs) {
        CardData* card = Cards().AddCardByID(id);
        for (int32_t k = 0; k < 4; ++k) card->BaseAttr.Set(static_cast<EBaseAttrDataType>(k + 1), attrs[static_cast<size_t>(k)]);
        return card;
    }
    static void Define(int32_t id, ERecommendActivityType type, int32_t value, int32_t begin, int32_t end, bool open) {
        auto data = std::make_shared<RecommendActivityQueryData>();
        data->m_ID = id;
        data->m_Type = type;
        data->m_TypeValue = value;
        data->m_BeginTime = begin;
        data->m_EndTime = end;
        DB::Welfare()->AddRecommendActivityQueryData(data);
        if (open) DB::Activity()->AddCurrentActivity(id, false);
    }

    std::vector<std::string> m_Payloads;
};

// --- live channels and flow 45 ---

TEST_F(LiveTourArenaTest, TheVoteGoesToTheTopTieByGroupPlusTopCount) {
    struct Case {
        LiveVoteCounts counts;
        int32_t group, size, want;
    };
    const std::vector<Case> cases = {
        {{{1, 5}, {2, 9}, {3, 9}, {4, 2}}, 10, 4, 3},  // tied 2 and 3, (10 + 9) mod 2 = 1
        {{{1, 5}, {2, 9}, {3, 9}, {4, 2}}, 11, 4, 2},  // (11 + 9) mod 2 = 0: the first of the tie
        {{}, 7, 3, 2},                                   // all 0: (7 mod 3) + 1
        {{}, 7, 0, 0},                                   // no options
        {{{2, 4}}, 3, 3, 2},                             // one top
        {{}, -7, 3, 3},                                  // a negative group still picks an option: -7 mod 3 = 2
        {{{1, 1}, {2, 1}}, INT32_MIN, 2, 2},             // no overflow: (-2^31 + 1) mod 2 = 1
    };
    for (const Case& c : cases) {
        LiveData data(1);
        data.UpdateVote(c.group, c.counts);
        EXPECT_EQ(data.GetVoteSelect(c.group, c.size), c.want) << "group " << c.group << " size " << c.size;
    }
    EXPECT_EQ(DB::Channel()->GetCurrentChannelSelect(10, 4), 0);  // nothing entered, nothing made
    EXPECT_TRUE(DB::Channel()->m_LiveDataDict.empty());
}

TEST_F(LiveTourArenaTest, ChannelsComeNewestFirstAndOnlyNewOnesToast) {
    Flow(45, 0, "LiveInfo = {{ChannelID = 1, GetTime = 100, IsUnlock = true}, {ChannelID = 2, GetTime = 300},"
                " {ChannelID = 999, GetTime = 1}}");
    EXPECT_EQ(Ids(DB::Channel()->GetFilmsByType(EChannelCharType::eECCT_Char1)), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(Codes(), std::vector<int32_t>{38});
    EXPECT_TRUE(Toasts().empty());  // the channels already held: no toast
    // Channel 1 again with a later time moves to the front; a new live channel of character 3 toasts with its name.
    Flow(45, 6, "LiveInfo = {{ChannelID = 1, GetTime = 500, HasMessage = true}, {ChannelID = 4, GetTime = 50}}");
    EXPECT_EQ(Ids(DB::Channel()->GetFilmsByType(EChannelCharType::eECCT_Char1)), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(DB::Channel()->GetLiveData(EChannelCharType::eECCT_Char1, 1)->HaveMessage());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"顧星辰的直播開始了，快去看看！"});
    Flow(45, 6, "LiveInfo = {{ChannelID = 5, GetTime = 60}}");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"獲得了" + Util::GetTextIndex(ETextIndex::eTI_314_ManName4) + "的新影片！"});
    // Without an event record no channel is playing, waiting or over; a waiting one is skipped as newest.
    const LiveData* one = DB::Channel()->GetLiveData(EChannelCharType::eECCT_Char1, 1);
    EXPECT_FALSE(one->IsPlaying() || one->IsNotStarted() || one->IsOutDate());
    Define(9001, ERecommendActivityType::eRAT_Live, 1, kNow + 60, kNow + 3600, false);
    EXPECT_TRUE(one->IsNotStarted());
    EXPECT_EQ(DB::Channel()->GetNewestFilmByType(EChannelCharType::eECCT_Char1)->ID(), 2);
    Flow(45, 8, "LiveInfo = {}");
    EXPECT_EQ(m_Log->Count("Unmaintained operator: 8"), 1u);
}

TEST_F(LiveTourArenaTest, ChatRoomsVotesAndMessagesKeepOneLinePerId) {
    Flow(45, 1, "LiveInfo = {ChannelID = 3, GiftAmount = 7,"
                " LiveMessage = {{MessageID = 1, SenderName = 'a', Content = 'x', SendTime = 1.5},"
                "                {MessageID = 1, SenderName = 'b', Content = 'dup'}, {MessageID = 2, Content = 'y'}},"
                " LiveVote = {{VoteID = 10, SelectMap = {{SelectID = 1, Amount = 4}}},"
                "             {VoteID = 11, SelectMap = {{SelectID = 2, Amount = 6}}}}}");
    LiveData* data = DB::Channel()->GetLiveData(EChannelCharType::eECCT_Char2, 3);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->Messages().size(), 2u);
    EXPECT_EQ(data->Messages()[0]->SenderName(), "a");  // the first of a repeated id
    EXPECT_FLOAT_EQ(data->Messages()[0]->Time(), 1.5f);
    EXPECT_EQ(DB::Channel()->GetGiftData(3), 7);
    EXPECT_TRUE(Codes().empty());
    // Two records: both stored, one refresh with the last record's payload; a held id is not added again.
    Flow(45, 2, "LiveInfo = {{ChannelID = 3, LiveMessage = {{MessageID = 2, Content = 'again'}, {MessageID = 3}}},"
                "            {ChannelID = 6, LiveMessage = {{MessageID = 9}}}}");
    EXPECT_EQ(data->Messages().size(), 3u);
    EXPECT_EQ(data->Messages()[1]->Content(), "y");
    EXPECT_EQ(Payloads(), std::vector<std::string>{"99:live 6 9"});
    EXPECT_EQ(Codes(), std::vector<int32_t>{99});
    // Op 5 replaces the named groups only; op 1 replaces the room and every group; an empty room empties it.
    Flow(45, 5, "LiveInfo = {{ChannelID = 3, LiveVote = {{VoteID = 11, SelectMap = {{SelectID = 1, Amount = 1}}}}}}");
    EXPECT_EQ(data->GetVoteNum(10, 1), 4);
    EXPECT_EQ(data->GetVoteNum(11, 2), 0);
    EXPECT_EQ(data->GetVoteNum(11, 1), 1);
    EXPECT_EQ(Codes(), std::vector<int32_t>{101});
    Flow(45, 1, "LiveInfo = {ChannelID = 3, GiftAmount = 1}");
    EXPECT_TRUE(data->Messages().empty());
    EXPECT_TRUE(data->SelectVote().empty());
    // Entering sets the scene's name, the row and the start second; the vote of the entered channel then counts.
    Flow(45, 3, "LiveInfo = {ChannelID = 3, PlayTime = 42}");
    EXPECT_EQ(DB::Channel()->CurrentLiveEventName(), "live_char2_1");
    EXPECT_EQ(DB::Channel()->StartPlayTime(), 42);
    EXPECT_EQ(Codes(), std::vector<int32_t>{98});
    EXPECT_EQ(DB::Channel()->GetCurrentChannelSelect(7, 3), 2);
    Flow(45, 4, "LiveInfo = {{ChannelID = 3, Amount = 12}}");
    EXPECT_EQ(DB::Channel()->GetGiftData(3), 12);
    Codes();

    // A channel the table lacks is not entered and nothing is told; the last entry stands.
    Flow(45, 3, "LiveInfo = {ChannelID = 999, PlayTime = 7}");
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(DB::Channel()->CurrentLiveEventName(), "live_char2_1");
    EXPECT_EQ(DB::Channel()->StartPlayTime(), 42);
    // Entering a channel the player holds no record of: the vote lookup makes an empty one,
    // at the end of that character's list.
    Flow(45, 0, "LiveInfo = {{ChannelID = 2, GetTime = 10}}");
    Flow(45, 3, "LiveInfo = {ChannelID = 1, PlayTime = 0}");
    Codes();
    EXPECT_EQ(Ids(DB::Channel()->GetFilmsByType(EChannelCharType::eECCT_Char1)), std::vector<int32_t>{2});
    EXPECT_EQ(DB::Channel()->GetCurrentChannelSelect(7, 3), 2);  // no votes: 7 mod 3 + 1
    EXPECT_EQ(Ids(DB::Channel()->GetFilmsByType(EChannelCharType::eECCT_Char1)), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(DB::Channel()->GetLiveData(EChannelCharType::eECCT_Char1, 1)->Messages().size(), 0u);
    // A new channel the table lacks is skipped: no toast, no record.
    Flow(45, 6, "LiveInfo = {{ChannelID = 999, GetTime = 70}}");
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Codes(), std::vector<int32_t>{38});
    EXPECT_EQ(DB::Channel()->m_LiveDataDict.size(), 2u);  // characters 1 and 2 only
}

TEST_F(LiveTourArenaTest, TheLiveEventsClockSaysWaitingAndOverAndItsListingSaysPlaying) {
    // Channel 3's event runs from kNow + 10 to kNow + 20 by the clock, but is listed as current
    // only when opened: playing follows the listing, waiting and over follow the clock.
    Define(9003, ERecommendActivityType::eRAT_Live, 3, kNow + 10, kNow + 20, false);
    const LiveData three(3);
    struct Case {
        int32_t now;
        bool notStarted, outDate;
    };
    const Case cases[] = {
        {kNow + 9, true, false},    // a second before the begin
        {kNow + 10, false, false},  // the begin itself has started
        {kNow + 19, false, false},
        {kNow + 20, false, true},  // the end itself is over
    };
    for (const Case& c : cases) {
        DB::System()->SetSyncServerTime(c.now);
        EXPECT_EQ(three.IsNotStarted(), c.notStarted) << c.now - kNow;
        EXPECT_EQ(three.IsOutDate(), c.outDate) << c.now - kNow;
        EXPECT_FALSE(three.IsPlaying()) << c.now - kNow;  // not listed as current
        EXPECT_EQ(three.GetPlayingNowTime(), 0.0f) << c.now - kNow;
    }
    DB::Activity()->AddCurrentActivity(9003, false);
    DB::System()->SetSyncServerTime(kNow + 5);  // listed before its begin: playing all the same
    EXPECT_TRUE(three.IsPlaying());
    EXPECT_TRUE(three.IsNotStarted());
    DB::System()->SetSyncServerTime(kNow + 14);
    EXPECT_EQ(three.GetPlayingNowTime(), 4.0f);  // seconds since the begin
    DB::System()->SetSyncServerTime(kNow + 20);
    EXPECT_EQ(three.GetPlayingNowTime(), 10.0f);  // the end second still counts
    DB::System()->SetSyncServerTime(kNow + 21);
    EXPECT_EQ(three.GetPlayingNowTime(), 0.0f);
    EXPECT_TRUE(three.IsPlaying());

    // The entered channel is live only with a record of the player's and a current event.
    EXPECT_FALSE(DB::Channel()->IsCurrentChannelLive());  // nothing entered
    Flow(45, 3, "LiveInfo = {ChannelID = 3, PlayTime = 0}");
    EXPECT_FALSE(DB::Channel()->IsCurrentChannelLive());  // no record of channel 3
    EXPECT_EQ(DB::Channel()->GetFilmsByType(EChannelCharType::eECCT_Char2), nullptr);  // and none made
    Flow(45, 0, "LiveInfo = {{ChannelID = 3, GetTime = 10}}");
    EXPECT_TRUE(DB::Channel()->IsCurrentChannelLive());
    DB::Activity()->RemoveCurrentActivity(9003);
    EXPECT_FALSE(DB::Channel()->IsCurrentChannelLive());
}

// --- tour concert and flow 49 ---

TEST_F(LiveTourArenaTest, CardGrowthRebasesTourHpAndWearIsSetNotAdded) {
    const ConcertKey key(7101, 1);
    CardData* card = Hold(1001, {100, 80, 60, 40});
    TourConcertDB& tours = *DB::TourConcert();
    Flow(49, 4, "ConcertTourInfo = {{RecommendID = 7101, GroupID = 1,"
                " CardAttr = {{ID = 1001, Decision = 30, Create = 0, Affinity = 0, Action = 30}}}}");
    Flow(49, 4, "ConcertTourInfo = {{RecommendID = 7101, GroupID = 1,"
                " CardAttr = {{ID = 1001, Decision = 30, Create = 0, Affinity = 0, Action = 30}}}}");
    TourConcertHPData* hp = tours.GetOrNewSelfCardHP(key, 1001);
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->m_NowHp, (std::vector<int32_t>{70, 80, 60, 10}));
    EXPECT_EQ(hp->GetCardHpPercent(), 78);
    // The card flow's growth reaches the tour's record through the registration point.
    for (int32_t k = 0; k < 4; ++k) card->BaseAttr.Set(static_cast<EBaseAttrDataType>(k + 1), std::vector<int32_t>{110, 80, 65, 40}[static_cast<size_t>(k)]);
    TourConcertService::UpdateSelfCard.Call(card);
    EXPECT_EQ(hp->m_TotalHp, (std::vector<int32_t>{110, 80, 65, 40}));
    EXPECT_EQ(hp->m_NowHp, (std::vector<int32_t>{80, 80, 65, 10}));
    EXPECT_EQ(hp->GetCardHpPercent(), 79);
    EXPECT_EQ(TourConcertHPData().GetCardHpPercent(), 0);
    // A card the player does not hold has no record, and the lookups built on it give none.
    EXPECT_EQ(tours.GetOrNewSelfCardHP(key, 4242), nullptr);
    tours.m_NowConcertKey = key;
    EXPECT_EQ(tours.GetNowTourConcertCardHpPercent(4242), 0);
    EXPECT_EQ(tours.GetNowTourConcertCardHpData(1001), hp);
}

TEST_F(LiveTourArenaTest, DispatchStatesFollowTheClockAndMergeById) {
    Flow(49, 1, "ConcertTourInfo = {{RecommendID = 7101, GroupID = 1, Dispatch = {"
                "{ID = 1, CompleteTime = " + std::to_string(kNow - 10) + ", HasReward = true},"
                "{ID = 2, CompleteTime = 0},"
                "{ID = 3, CompleteTime = " + std::to_string(kNow + 1) + ", Cards = {{CardID = 1001}, {CardID = 1002}}},"
                "{ID = 4, CompleteTime = " + std::to_string(kNow) + "},"
                "{ID = 5, CompleteTime = " + std::to_string(kNow - 1) + "}}}}");
    const ConcertKey key(7101, 1);
    TourConcertDB& tours = *DB::TourConcert();
    std::vector<int32_t> states;
    for (int32_t id = 1; id <= 5; ++id) states.push_back(static_cast<int32_t>(tours.GetDispatchData(key, id)->m_State));
    EXPECT_EQ(states, (std::vector<int32_t>{3, 0, 1, 2, 2}));
    EXPECT_EQ(tours.GetDispatchData(key, 3)->m_ExecuteTeamID, (std::vector<int32_t>{1001, 1002}));
    EXPECT_EQ(Codes(), std::vector<int32_t>{106});
    // A later report of 2 replaces it and leaves the others.
    Flow(49, 1, "ConcertTourInfo = {{RecommendID = 7101, GroupID = 1, Dispatch = {{ID = 2, HasReward = true}, {ID = 6}}}}");
    EXPECT_EQ(tours.GetDispatchDatas(key)->size(), 6u);
    EXPECT_EQ(tours.GetDispatchData(key, 2)->m_State, EDispatchState::eDS_AllFinish);
    EXPECT_EQ(tours.GetDispatchData(key, 1)->m_State, EDispatchState::eDS_AllFinish);
}

TEST_F(LiveTourArenaTest, TourStagesGuardsRivalsAndClearing) {
    const ConcertKey key(7101, 1);
    TourConcertDB& tours = *DB::TourConcert();
    EXPECT_EQ(tours.GetOpenStage(ConcertKey(1, 2)), 1);
    EXPECT_EQ(tours.m_OpenStages.count(ConcertKey(1, 2)), 1u);
    Flow(49, 7, "ConcertTourInfo = {{RecommendID = 7101, GroupID = 1, CurrentLoc = 1}}");
    EXPECT_EQ(tours.GetOpenStage(key), 2);
    Flow(49, 6, "ConcertTourInfo = {{RecommendID = 7101, GroupID = 1, ConcertStageData = {"
                "{ID = 6001, IsComplete = true}, {ID = 6002}, {ID = 6001, IsComplete = true, HasReward = true}}}}");
    EXPECT_EQ(Codes(), (std::vector<int32_t>{105, 105}));
    EXPECT_TRUE(tours.GetTourConcertData(key, 6001)->m_IsGetReward);  // the later of a repeated id, with a warning
    EXPECT_EQ(m_Log->warnings().size(), 1u);
    Flow(49, 2, "ConcertTourInfo = {{RecommendID = 7101, GroupID = 1, Cards = {{CardID = 12}, {CardID = 0}, {CardID = 7}}}}");
    EXPECT_EQ(tours.GetProtectMember(key), (std::vector<int32_t>{12, 0}));
    EXPECT_EQ(Codes(), std::vector<int32_t>{108});
    Flow(49, 3, "ConcertTourInfo = {{RecommendID = 7101, GroupID = 1, Rivals = {{Loc = 1, ID = 5, Name = '{0}r', Level = 9,"
                " Decision = 1, TeamCards = {{CardID = 1002, Level = 10, Decision = 50, Create = 40, Affinity = 30, Action = 20}},"
                " GuardCards = {{CardID = 1002}}}}}}");
    const TourConcertEnemyData* rival = tours.GetTourConcertEnemyData(key, 1);
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(rival->m_EnemyData.Name, "{0}r");
    EXPECT_EQ(rival->GetCardHpData(1002)->m_NowHp, (std::vector<int32_t>{50, 40, 30, 20}));
    Flow(49, 5, "ConcertTourInfo = {{RecommendID = 7101, GroupID = 1, RivalCards = {{Loc = 1, RivalCardAttr = {"
                "{ID = 1002, Decision = 5}}}}}}");
    EXPECT_EQ(rival->GetCardHp(1002, EBaseAttrDataType::eBAD_Attr1), 45);
    // Entering the stage of position 1, then preparing its performance over a team with a gap.
    Hold(1001, {10, 10, 10, 10});
    Flow(49, 10, "ConcertTourInfo = {RecommendID = 7101, GroupID = 1, StageID = 6002}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{103});
    tours.m_NowTeamCards = {1001, 0, 4242};
    ASSERT_TRUE(tours.SetPerformanceData());
    EXPECT_EQ(tours.m_TourConcertNowData.m_PlayerHpData.size(), 1u);
    EXPECT_EQ(tours.m_TourConcertNowData.GetEnemyCardHp(1002, EBaseAttrDataType::eBAD_Attr1), 45);
    // No rival at the stage's position (6003 is position 3), or no map row: false, the last
    // performance already cleared.
    for (int32_t stage : {6003, 424242}) {
        tours.m_NowStageID = stage;
        EXPECT_FALSE(tours.SetPerformanceData()) << stage;
        EXPECT_EQ(tours.m_TourConcertNowData.m_StageID, stage);
        EXPECT_TRUE(tours.m_TourConcertNowData.m_PlayerHpData.empty()) << stage;
        EXPECT_TRUE(tours.m_TourConcertNowData.m_EnemyHpData.empty()) << stage;
    }
    tours.m_NowStageID = 6002;
    Flow(49, 8, "ConcertTourInfo = {RecommendID = 1, GroupID = 2, StageID = 6001}");
    Flow(49, 13, "ConcertTourInfo = {RecommendID = 7101, GroupID = 1}");
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(tours.m_NowConcertKey, key);
    EXPECT_EQ(tours.m_NowStageID, 6001);
    Flow(49, 12, "ConcertTourInfo = {}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{109});
    Flow(49, 14, "ConcertTourInfo = {RecommendID = 7101, GroupID = 1}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{110});
    EXPECT_EQ(tours.GetProtectMember(key), (std::vector<int32_t>{12, 0}));  // the guards stay
    EXPECT_EQ(tours.GetTourConcertEnemyData(key, 1), nullptr);
    EXPECT_EQ(tours.m_NowConcertKey, ConcertKey());
    Flow(49, 15, "ConcertTourInfo = {}");
    EXPECT_EQ(m_Log->Count("Unmaintained operator: 15"), 1u);
    EXPECT_TRUE(Codes().empty());
}

TEST_F(LiveTourArenaTest, TourRecordEntryOpensStagesAndRivalsWithEveryField) {
    TourConcertDB& tours = *DB::TourConcert();
    const ConcertKey key(7101, 1), other(7102, 3);
    // The player's record is read from the table itself and tells no screen.
    Flow(49, 0, "ConcertTourInfo = {HistoryStageLoc = 4}");
    EXPECT_EQ(tours.m_HistoryPass, 4);
    EXPECT_TRUE(Codes().empty());
    // Entering a tour names it and leaves the stage; entering and finishing a stage name both.
    tours.m_NowStageID = 77;
    Flow(49, 9, "ConcertTourInfo = {RecommendID = 7101, GroupID = 1, StageID = 6003}");
    EXPECT_EQ(tours.m_NowConcertKey, key);
    EXPECT_EQ(tours.m_NowStageID, 77);
    EXPECT_EQ(Codes(), std::vector<int32_t>{102});
    Flow(49, 11, "ConcertTourInfo = {RecommendID = 7102, GroupID = 3, StageID = 6002}");
    EXPECT_EQ(tours.m_NowConcertKey, other);
    EXPECT_EQ(tours.m_NowStageID, 6002);
    EXPECT_EQ(Codes(), std::vector<int32_t>{104});
    // Each element opens the stage after its position, one refresh for the lot.
    Flow(49, 7, "ConcertTourInfo = {{RecommendID = 7101, GroupID = 1, CurrentLoc = 0},"
                " {RecommendID = 7102, GroupID = 3, CurrentLoc = 3}}");
    EXPECT_EQ(tours.GetOpenStage(key), 1);
    EXPECT_EQ(tours.GetOpenStage(other), 4);
    EXPECT_EQ(Codes(), std::vector<int32_t>{105});

    // A rival keeps every field it is sent; its team cards are not the player's.
    Flow(49, 3, "ConcertTourInfo = {{RecommendID = 7101, GroupID = 1, Rivals = {{Loc = 2, ID = 55, Name = 'rv',"
                " Level = 65539, Icon = 1003, IconEvolve = true, AvatarFrame = 12, LastLoginTime = 1234,"
                " Decision = 1, Create = 2, Affinity = 3, Action = 4,"
                " TeamCards = {{CardID = 1002, Level = 25, Exp = 9, Star = 4, Evolved = true, Amount = 2,"
                "  ShowEvolve = false, MaxLevel = 50, MaxStar = 6, MaxType = 3,"
                "  Decision = 40, Create = 30, Affinity = 20, Action = 10}},"
                " GuardCards = {{CardID = 1002}, {CardID = 1003}}}}}}");
    EXPECT_TRUE(Codes().empty());
    const TourConcertEnemyData* rival = tours.GetTourConcertEnemyData(key, 2);
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(rival->m_Loc, 2);
    const FriendData& face = rival->m_EnemyData;
    EXPECT_EQ(face.ID, 55);
    EXPECT_EQ(face.Name, "rv");
    EXPECT_EQ(face.LV, 3);  // a 16-bit level
    EXPECT_EQ(face.Icon, 1003);
    EXPECT_TRUE(face.IsIconEvolve);
    EXPECT_EQ(face.AvatarFrame, 12);
    EXPECT_EQ(face.LastLoginTime, 1234);
    EXPECT_EQ(face.LastUseTime, 0);
    EXPECT_EQ(face.StageProcess, 1);
    EXPECT_EQ(rival->m_BaseAttr.Find(EBaseAttrDataType::eBAD_Attr1) ? *rival->m_BaseAttr.Find(EBaseAttrDataType::eBAD_Attr1) : -1, 1);
    EXPECT_EQ(rival->m_BaseAttr.Find(EBaseAttrDataType::eBAD_Attr4) ? *rival->m_BaseAttr.Find(EBaseAttrDataType::eBAD_Attr4) : -1, 4);
    ASSERT_EQ(rival->m_CardDatas->size(), 1u);
    const CardData& card = *rival->m_CardDatas->front();
    EXPECT_EQ(card.ID, 1002);
    EXPECT_EQ(card.Lv, 25);
    EXPECT_EQ(card.Exp, 9);
    EXPECT_EQ(card.Star, 4);
    EXPECT_TRUE(card.IsEvolve);
    EXPECT_EQ(card.Num, 2);
    EXPECT_FALSE(card.IsShowEvolve);
    EXPECT_EQ(card.MaxLv, 50);
    EXPECT_EQ(card.MaxStar, 6);
    EXPECT_EQ(card.MaxType, 3);
    EXPECT_EQ(Cards().GetCardByID(1002), nullptr);
    EXPECT_EQ(*rival->m_ProtectCard, (std::vector<int32_t>{1002, 1003}));
    EXPECT_EQ(rival->GetCardHpData(1002)->m_NowHp, (std::vector<int32_t>{40, 30, 20, 10}));  // at full HP
    // A later list replaces the tour's rivals whole; another tour's stay.
    Flow(49, 3, "ConcertTourInfo = {{RecommendID = 7102, GroupID = 3, Rivals = {{Loc = 0, ID = 1}}}}");
    Flow(49, 3, "ConcertTourInfo = {{RecommendID = 7101, GroupID = 1, Rivals = {{Loc = 0, ID = 56}}}}");
    EXPECT_EQ(tours.GetTourConcertEnemyData(key, 2), nullptr);
    EXPECT_EQ(tours.GetTourConcertEnemyData(key, 0)->m_EnemyData.ID, 56);
    EXPECT_EQ(tours.GetTourConcertEnemyData(other, 0)->m_EnemyData.ID, 1);
    EXPECT_TRUE(tours.GetTourConcertEnemyData(key, 0)->m_CardDatas->empty());
}

// --- star arena and flow 28 ---

const char* kChallengers =
    "PVPInfo = {"
    " {ID = 11, Rank = 5, Name = 'A', Level = 20, Decision = 1, Create = 2, Affinity = 3, Action = 4,"
    "  TeamCards = {{ID = 11, CardID = 1001, Level = 10, Decision = 9}, {ID = 12, CardID = 1002, Level = 3}}},"
    " {ID = 12, Rank = 6, Name = 'B', TeamCards = {{ID = 11, CardID = 1003, Level = 4, ShowEvolve = false},"
    "  {ID = 12, CardID = 1004, Level = 5}}}}";

TEST_F(LiveTourArenaTest, ChallengerCardsNeedTheirOwnerWrittenInTheSameOp) {
    Flow(28, 3, kChallengers);
    PVPDB& arena = *DB::PVP();
    ASSERT_EQ(arena.PvPRankingMatchData().size(), 2u);
    const PvPRankingDataPtr a = arena.GetMatchData(11), b = arena.GetMatchData(12);
    // B was not written when A's second card named it: dropped. A's card written after A goes to A.
    ASSERT_EQ(a->m_Cards.size(), 2u);
    EXPECT_EQ(a->m_Cards[0]->ID, 1001);
    EXPECT_EQ(a->m_Cards[0]->BaseAttr.Find(EBaseAttrDataType::eBAD_Attr1) ? *a->m_Cards[0]->BaseAttr.Find(EBaseAttrDataType::eBAD_Attr1) : -1, 9);
    EXPECT_EQ(a->m_Cards[1]->ID, 1003);
    EXPECT_FALSE(a->m_Cards[1]->IsShowEvolve);
    ASSERT_EQ(b->m_Cards.size(), 1u);
    EXPECT_EQ(b->m_Cards[0]->ID, 1004);
    EXPECT_EQ(a->m_BaseAttr.at(EBaseAttrDataType::eBAD_Attr4), 4);
    EXPECT_EQ(Codes(), std::vector<int32_t>{57});
    // Replaced whole; an empty table leaves nobody offered and still refreshes.
    Flow(28, 3, "PVPInfo = {}");
    EXPECT_TRUE(arena.PvPRankingMatchData().empty());
    EXPECT_EQ(Codes(), std::vector<int32_t>{57});
    // The leaderboard is updated in place and emptied only by op 4.
    Flow(28, 5, "PVPInfo = {{ID = 1, Rank = 1, Name = 'x'}, {ID = 2, Rank = 2}}");
    Flow(28, 5, "PVPInfo = {{ID = 2, Rank = 9, Name = 'y', TeamCards = {{ID = 2, CardID = 1001, ShowEvolve = false}}}, {ID = 3}}");
    ASSERT_EQ(arena.PvPLeaderBoardgData().size(), 3u);
    EXPECT_EQ(arena.PvPLeaderBoardgData()[1]->m_Ranking, 9);
    EXPECT_TRUE(arena.PvPLeaderBoardgData()[1]->m_Cards[0]->IsShowEvolve);  // not read for the board
    EXPECT_EQ(Codes(), (std::vector<int32_t>{59, 59}));
    Flow(28, 4, "PVPInfo = {}");
    EXPECT_TRUE(arena.PvPLeaderBoardgData().empty());
}

TEST_F(LiveTourArenaTest, RankCoolDownRecordsAndStage) {
    PVPDB& arena = *DB::PVP();
    Flow(28, 2, "PVPInfo = {Rank = 33, RemainCD = 0, ChallengeTimes = 4}");
    EXPECT_EQ(arena.OwnRankingData().m_Ranking, 33);
    EXPECT_EQ(arena.ChallengeTimes(), 4);
    // Synced also with 0 seconds; the countdown then zeroes the cool-down and disarms.
    const auto* cd = CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_StarMatchCD);
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->RemainTime(), 0);
    Flow(28, 2, "PVPInfo = {Rank = 33, RemainCD = 5, ChallengeTimes = 4}");
    CountdownManager::CountDown(2);
    EXPECT_EQ(arena.PVPMatchCoolDownTime(), 3);
    Codes();
    Flow(28, 6, "PVPInfo = {{RecordTime = 100, Name = 'a', Result = 1, RankDiff = 3}, {RecordTime = 200, Result = 0}}");
    Flow(28, 6, "PVPInfo = {{RecordTime = 100, Name = 'b', Result = 0}, {RecordTime = 300}}");
    ASSERT_EQ(arena.PvPReviewDataList().size(), 3u);
    EXPECT_EQ(arena.PvPReviewDataList()[0]->m_PlayerData->m_Name, "b");
    EXPECT_FALSE(arena.PvPReviewDataList()[0]->m_IsWin);
    EXPECT_EQ(arena.PvPReviewDataList()[2]->m_HistoryIndex, 2);
    Flow(28, 7, "PVPInfo = {{RecordTime = 200}, {RecordTime = 999}}");
    EXPECT_EQ(arena.PvPReviewDataList().size(), 2u);
    Flow(28, 3, kChallengers);
    Codes();
    Flow(28, 8, "PVPInfo = {Ranks = {{Rank = 70}}}");
    EXPECT_EQ(arena.GetMatchData(11)->m_Ranking, 70);
    EXPECT_EQ(arena.GetMatchData(12)->m_Ranking, 6);
    EXPECT_EQ(arena.m_NowPVP, 1);
    Flow(28, 9, "PVPInfo = {StageID = 3}");
    EXPECT_EQ(arena.m_NowPVP, 3);
    Flow(28, 1, "PVPInfo = {}");
    EXPECT_EQ(Codes(), (std::vector<int32_t>{56, 58}));
    Flow(28, 10, "PVPInfo = {}");
    EXPECT_EQ(m_Log->Count("Unmaintained operator: 10"), 1u);
}

TEST_F(LiveTourArenaTest, ArenaEntriesAndFightRecordsKeepTheFieldsTheyCarry) {
    PVPDB& arena = *DB::PVP();
    Flow(28, 3, "PVPInfo = {{ID = 11, Rank = 5, Name = 'A', Level = 65541, Icon = 1003, IconEvolve = true,"
                " AvatarFrame = 8, LastLoginTime = 99, TeamCards = {{ID = 11, CardID = 1001, Level = 7, Exp = 3,"
                " Star = 2, Evolved = true, Amount = 4, MaxLevel = 40, MaxStar = 5, MaxType = 2, Decision = 9}}}}");
    const PvPRankingDataPtr a = arena.GetMatchData(11);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_PlayerLevel, 5);  // a 16-bit level
    EXPECT_EQ(a->m_PlayerIcon, 1003);
    EXPECT_TRUE(a->m_IsIconEvolve);
    EXPECT_EQ(a->m_AvatarFrame, 8);
    ASSERT_EQ(a->m_Cards.size(), 1u);
    const CardData& card = *a->m_Cards[0];
    EXPECT_EQ(card.Lv, 7);
    EXPECT_EQ(card.Exp, 3);
    EXPECT_EQ(card.Star, 2);
    EXPECT_TRUE(card.IsEvolve);
    EXPECT_EQ(card.Num, 4);
    EXPECT_EQ(card.MaxLv, 40);
    EXPECT_EQ(card.MaxStar, 5);
    EXPECT_EQ(card.MaxType, 2);
    // The server's attributes replace those computed for the card's id and level (star 1, not
    // evolved: the card is made before its star and form are set), which stay as the previous values.
    const CardData computed(1001, 7);
    ASSERT_NE(computed.BaseAttr.Find(EBaseAttrDataType::eBAD_Attr1), nullptr);
    EXPECT_EQ(*card.BaseAttr.Find(EBaseAttrDataType::eBAD_Attr1), 9);
    EXPECT_EQ(*card.BaseAttr.Find(EBaseAttrDataType::eBAD_Attr2), 0);
    ASSERT_NE(card.OldBaseAttr.Find(EBaseAttrDataType::eBAD_Attr1), nullptr);
    EXPECT_EQ(*card.OldBaseAttr.Find(EBaseAttrDataType::eBAD_Attr1), *computed.BaseAttr.Find(EBaseAttrDataType::eBAD_Attr1));

    // A fight record keeps the opponent's face only; a result other than 1 is a loss.
    Flow(28, 6, "PVPInfo = {{ID = 3, RecordTime = 500, Name = 'f', Level = 65538, Icon = 1002, IconEvolve = true,"
                " AvatarFrame = 6, LastLoginTime = 7, Result = 2, RankDiff = -4}, {RecordTime = 600, Result = 1}}");
    const PvPReviewDataPtr fight = arena.GetReviewData(500);
    ASSERT_NE(fight, nullptr);
    const PvPRankingData& opponent = *fight->m_PlayerData;
    EXPECT_EQ(opponent.m_ID, 0);
    EXPECT_EQ(opponent.m_Name, "f");
    EXPECT_EQ(opponent.m_PlayerLevel, 2);
    EXPECT_EQ(opponent.m_PlayerIcon, 1002);
    EXPECT_TRUE(opponent.m_IsIconEvolve);
    EXPECT_EQ(opponent.m_AvatarFrame, 6);
    EXPECT_EQ(opponent.m_Ranking, 0);
    EXPECT_FALSE(fight->m_IsWin);
    EXPECT_EQ(fight->m_RankGap, -4);
    EXPECT_TRUE(arena.GetReviewData(600)->m_IsWin);
    // A rewritten record gets a new opponent record; a screen holding the old one keeps it.
    const PvPRankingDataPtr held = fight->m_PlayerData;
    Flow(28, 6, "PVPInfo = {{RecordTime = 500, Name = 'g', Result = 1}}");
    EXPECT_EQ(arena.GetReviewData(500), fight);
    EXPECT_EQ(fight->m_PlayerData->m_Name, "g");
    EXPECT_EQ(held->m_Name, "f");
    // The index of a new record counts the records held then, after a removal too.
    EXPECT_EQ(arena.GetReviewData(600)->m_HistoryIndex, 1);
    Flow(28, 7, "PVPInfo = {{RecordTime = 500}}");
    Flow(28, 6, "PVPInfo = {{RecordTime = 700}}");
    ASSERT_EQ(arena.PvPReviewDataList().size(), 2u);
    EXPECT_EQ(arena.PvPReviewDataList()[1]->m_FightTime, 700);
    EXPECT_EQ(arena.PvPReviewDataList()[1]->m_HistoryIndex, 1);
}

TEST_F(LiveTourArenaTest, NewVoiceMembersAndInviteesKeepTheirFieldsAndTheForceIsTruncatedOnce) {
    // Cards 1004 N, 1005 NH, 1001 R, 1002 SR, 1003 SSR; 4242 has no row and counts 0:
    // 11 + 20.4 + 116.48 + 225.6 + 928.2 = 1301.68, so 1301 (1300 if each card were truncated).
    Flow(50, 2, "NewVoiceInfo = {OwnerID = 5, PlayerTeam = {{ID = 880001, Position = 2, IsOnline = true,"
                " IsReady = true, IsSetting = true, IsChanging = true, RivalData = {Name = 'me', Level = 65540,"
                " Icon = 1003, IconEvolve = true, AvatarFrame = 7, Decision = 1, Create = 2, Affinity = 3, Action = 4,"
                " TeamCards = {{ID = 1004, Level = 10, Star = 1}, {ID = 1005, Level = 10, Star = 2},"
                " {ID = 1001, Level = 20, Star = 3, Evolved = true}, {ID = 1002, Level = 30, Star = 6},"
                " {ID = 1003, Level = 60, Star = 7, Evolved = true}, {ID = 4242, Level = 99, Star = 9}}}}}}");
    const NewVoicePlayerDataPtr me = DB::NewVoice()->GetNewVoicePlayerData();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->Position, 2);
    EXPECT_TRUE(me->IsOnline && me->IsReady && me->IsSetting && me->IsChanging);
    EXPECT_EQ(me->Level, 4);  // a 16-bit level
    EXPECT_EQ(me->Icon, 1003);
    EXPECT_TRUE(me->IconEvolve);
    EXPECT_EQ(me->AvatarFrame, 7);
    EXPECT_EQ(std::vector<int32_t>({me->Decision, me->Create, me->Affinity, me->Action}), (std::vector<int32_t>{1, 2, 3, 4}));
    ASSERT_EQ(me->TeamCards->size(), 6u);
    EXPECT_EQ(me->GetForce(), 1301);
    EXPECT_EQ(NewVoicePlayerData().GetForce(), 0);  // no card list at all

    Flow(50, 8, "NewVoiceInfo = {InviteList = {{ID = 3, IsInvited = true, RivalData = {Name = 'c', Level = 9,"
                " Icon = 1001, IconEvolve = true, AvatarFrame = 4, TeamCards = {{ID = 1001, Level = 2}}}}}}");
    const auto& invite = DB::NewVoice()->GetNewVoiceStageData()->InviteList->at(0);
    EXPECT_EQ(invite->ID, 3);
    EXPECT_FALSE(invite->IsFriend);
    EXPECT_TRUE(invite->IsInvited);
    EXPECT_EQ(invite->Name, "c");
    EXPECT_EQ(invite->Level, 9);
    EXPECT_EQ(invite->Icon, 1001);
    EXPECT_TRUE(invite->IconEvolve);
    EXPECT_EQ(invite->AvatarFrame, 4);
    ASSERT_EQ(invite->TeamCards->size(), 1u);
    EXPECT_EQ(invite->TeamCards->at(0)->Lv, 2);
}

TEST_F(LiveTourArenaTest, TheArenaScreenOpensOnlyOnAnOfferedChallenger) {
    RegisterTourTypes();  // the template's screen class
    std::vector<std::pair<std::string, int32_t>> handed;
    StarPerformanceService::SetEnemyRankingData.Fill([&](ZyUI::UI* ui, std::shared_ptr<PvPRankingData> enemy) {
        handed.emplace_back(ui->gameObject()->name(), enemy->m_ID);
    });
    Flow(28, 3, kChallengers);
    // Not offered: the loaded screen is released, logged, never pushed.
    Flow(28, 0, "PVPInfo = {ChallengerID = 99}");
    Frames(20);
    EXPECT_EQ(DB::PVP()->CurrentChallenger(), 99);
    EXPECT_TRUE(UIManager::IsTopUI(UIName::EUI::ui_menu));
    EXPECT_FALSE(UIManager::IsExistUI(UIName::EUI::ui_star_performance));
    EXPECT_EQ(engine::GameObject::Find("ui_star_performance"), nullptr);
    EXPECT_EQ(m_Log->Count("EnterPVP: challenger 99 is not offered, the arena screen is released"), 1u);
    EXPECT_TRUE(handed.empty());
    // Offered: the screen gets its opponent, then is pushed.
    Flow(28, 0, "PVPInfo = {ChallengerID = 12}");
    ASSERT_TRUE(Until([] { return UIManager::IsTopUI(UIName::EUI::ui_star_performance); }));
    EXPECT_EQ(handed, (std::vector<std::pair<std::string, int32_t>>{{"ui_star_performance", 12}}));
}

// --- new voice and flow 50 ---

const char* kRoom =
    "NewVoiceInfo = {OwnerID = 5, RecommendID = 8001, Difficulty = 2, CloseTime = 5000,"
    " RivalTeam = {{ID = 70, Position = 0, RivalData = {Name = 'npc', TeamCards = {{ID = 1002, Level = 3, Decision = 7}}}}},"
    " PlayerTeam = {{ID = 5, Position = 0, IsReady = true, RivalData = {Name = 'owner'}},"
    "               {ID = 880001, Position = 1, IsOnline = true, RivalData = {Name = 'me', Level = 12,"
    "                TeamCards = {{ID = 1001, Level = 20, Star = 2, Evolved = true, Amount = 1, MaxLevel = 40}}}}}}";

TEST_F(LiveTourArenaTest, NewVoiceRoomKeepsItsEntryAndFindsThePlayer) {
    NewVoiceDB& voice = *DB::NewVoice();
    // Outside a room an invite list, a start and scores change nothing.
    Flow(50, 8, "NewVoiceInfo = {InviteList = {{ID = 1}}}");
    Flow(50, 15, "NewVoiceInfo = {}");
    Flow(50, 20, "NewVoiceInfo = {PlayerTeamScore = {{Score = 1}}}");
    EXPECT_EQ(voice.GetNewVoiceStageData(), nullptr);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{118, 121, 125}));
    Flow(50, 2, kRoom);
    const NewVoiceStageDataPtr room = voice.GetNewVoiceStageData();
    ASSERT_NE(room, nullptr);
    ASSERT_NE(voice.GetNewVoicePlayerData(), nullptr);
    EXPECT_EQ(voice.GetNewVoicePlayerData()->Name, "me");
    EXPECT_EQ(voice.GetNewVoicePlayerData()->TeamCards->at(0)->MaxLv, 40);
    EXPECT_TRUE(room->RivalTeam->at(0)->TeamCards->at(0)->BaseAttr.Find(EBaseAttrDataType::eBAD_Attr1));
    // An update keeps owner, event, difficulty and the first close time and replaces the teams.
    Flow(50, 5, "NewVoiceInfo = {OwnerID = 6, RecommendID = 1, Difficulty = 5, CloseTime = 9999,"
                " PlayerTeam = {{ID = 5, RivalData = {}}}}");
    EXPECT_EQ(voice.GetNewVoiceStageData(), room);
    EXPECT_EQ(room->OwnerID, 5);
    EXPECT_EQ(room->CloseTime, 5000);
    EXPECT_EQ(room->PlayerTeam->size(), 1u);
    EXPECT_TRUE(room->RivalTeam->empty());
    EXPECT_EQ(voice.GetNewVoicePlayerData(), nullptr);  // no longer in the player team
    Flow(50, 8, "NewVoiceInfo = {InviteList = {{ID = 1, IsFriend = true}, {ID = 2}, {ID = 3, IsFriend = true,"
                " RivalData = {Name = 'c'}}}}");
    ASSERT_EQ(room->InviteList->size(), 3u);
    EXPECT_TRUE(room->InviteList->at(0)->IsFriend && room->InviteList->at(1)->IsFriend);
    EXPECT_EQ(room->InviteList->at(2)->ID, 2);
    Flow(50, 15, "NewVoiceInfo = {RivalSupports = {{Support = {{ID = 70, Times = {{Time = 1.5}, {Time = 3}}}}}, {Support = {}},"
                 " {Support = {}}}, PlayerChats = {{Chat = {{ID = 5, Data = {{ID = 4, Time = 2}}}}}}}");
    EXPECT_EQ(room->RivalSupports->size(), 3u);
    EXPECT_EQ(room->RivalSupports->at(0).at(70), (std::vector<float>{1.5f, 3.0f}));
    EXPECT_TRUE(room->RivalSupports->at(1).empty());
    EXPECT_EQ(room->PlayerChats->at(0).at(5).at(0).ID, 4);
    EXPECT_TRUE(room->PlayerSupportTimes->empty());
    Flow(50, 20, "NewVoiceInfo = {RivalTeamScore = {{Score = 10}, {Score = 20}}, PlayerTeamScore = {{Score = 30}}}");
    EXPECT_EQ(*room->RivalTeamScore, (std::vector<int32_t>{10, 20}));
    Flow(50, 3, "NewVoiceInfo = {}");
    Flow(50, 8, "NewVoiceInfo = {InviteList = {{ID = 1}}}");
    EXPECT_EQ(voice.GetNewVoiceStageData(), nullptr);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{113, 115, 118, 121, 125, 114, 118}));
    Flow(50, 1, "NewVoiceInfo = {{RecommendID = 8001, PlayTimes = 2, ResetTime = 9}, {RecommendID = 8002, PlayTimes = 1},"
                " {RecommendID = 8001, PlayTimes = 3}}");
    EXPECT_EQ(voice.GetNewVoiceData().size(), 2u);
    EXPECT_EQ(voice.GetNewVoiceDataByRecommendID(8001)->PlayTimes, 3);
    EXPECT_EQ(Codes(), std::vector<int32_t>{112});
    // An update without a room creates it.
    Flow(50, 5, kRoom);
    EXPECT_NE(voice.GetNewVoiceStageData(), nullptr);
    EXPECT_EQ(Codes(), std::vector<int32_t>{115});
}

TEST_F(LiveTourArenaTest, NewVoiceLiveEventsBuildPayloadsOnlyAndMessagesToast) {
    struct Case {
        int32_t op;
        const char* table;
        std::string payload;  // "" for no refresh
    };
    const std::vector<Case> cases = {
        {6, "{OwnerID = 5, RecommendID = 8001, Difficulty = 3, Name = 'Ann'}", "116:invite 5 8001 3 'Ann'"},
        {6, "{OwnerID = 5}", "116:invite 5 0 0 ''"},
        {7, "{ID = 9, Reply = true}", "117:reply 9 1"},
        {13, "{ID = 4}", "119:swap 4"},
        {14, "{ID = 4, Reply = false}", "120:swapped 4 0"},
        {16, "{ID = 3}", "123:support 3"},
        {17, "{ID = 3, ChatID = 12}", "124:chat 3 12"},
        {19, "{Phase = 2}", "122:phase 2"},
        {0, "{}", ""}, {4, "{}", ""}, {9, "{}", ""}, {10, "{}", ""}, {11, "{}", ""}, {12, "{}", ""}, {18, "{}", ""},
        {22, "{}", ""}, {-1, "{}", ""},
    };
    Flow(50, 2, kRoom);
    Payloads();
    const NewVoiceStageDataPtr room = DB::NewVoice()->GetNewVoiceStageData();
    const auto team = room->PlayerTeam;
    for (const Case& c : cases) {
        Flow(50, c.op, std::string("NewVoiceInfo = ") + c.table);
        const std::vector<std::string> want = c.payload.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.payload};
        EXPECT_EQ(Payloads(), want) << "op " << c.op;
        EXPECT_EQ(DB::NewVoice()->GetNewVoiceStageData(), room) << "op " << c.op;
        EXPECT_EQ(room->PlayerTeam, team) << "op " << c.op;
        EXPECT_EQ(room->InviteList, nullptr) << "op " << c.op;
    }
    EXPECT_TRUE(m_Log->errors().empty());
    Codes();
    // Message 1 to 3 toast; others show nothing; no refresh either way.
    for (int32_t m = 0; m <= 4; ++m) Flow(50, 21, "NewVoiceInfo = {Message = " + std::to_string(m) + "}");
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"隊伍已滿，無法加入。", "本活動的獎勵次數已達上限。", "房間條件不符，無法加入。"}));
    EXPECT_TRUE(Codes().empty());
}

}  // namespace
