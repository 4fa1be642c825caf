// The live channel's requests against the sample world: the packed sample scripts
// on the real network core, the sample server, flow 45 through the client's
// dispatcher into the channel store. Entering the running broadcast at its
// playback second, a message echoed into the chat room, a vote counted, a gift
// taken from what the player holds, a locked film refused.
#include <gtest/gtest.h>

#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/items/ItemDB.h"
#include "client/store/social/ChannelDB.h"
#include "tests/client/store/StoreFlowTest.h"
#include "tests/support/SampleWorldLogin.h"

namespace {

class LiveServerTest : public zytest::SampleWorldLogin {
protected:
    std::map<std::string, std::string> Sheets() override {
        std::map<std::string, std::string> sheets;
        for (const auto& [cls, asset] : std::map<std::string, std::string>{
                 {"TextQueryTable", "C_ZyText"}, {"SystemUnlockQueryTable", "C_SystemUnlock"},
                 {"ChannelQueryTable", "C_Channel"}, {"ItemQueryTable", "C_ZyItem"},
                 {"ParameterQueryTable", "C_Parameter"}, {"MainMapQueryTable", "C_MainMap"}})
            sheets[cls] = storetest::SampleSheet(asset);
        return sheets;
    }
    std::string Account() const override { return "player-live"; }
    LiveData* Broadcast() { return DB::Channel()->GetLiveData(EChannelCharType::eECCT_Char1, 1); }
};

TEST_F(LiveServerTest, TheWorldAnswersEnteringMessagesVotesAndGifts) {
    LiveData* live = Broadcast();
    ASSERT_NE(live, nullptr);
    EXPECT_TRUE(live->IsPlaying());
    EXPECT_EQ(live->Messages().size(), 21u) << "the broadcast's chat seconds";
    EXPECT_EQ(live->GetVoteSelect(131, 2), 2) << "option 2 leads";
    EXPECT_EQ(DB::Channel()->GetLiveData(EChannelCharType::eECCT_Char1, 2)->Messages().size(), 6u) << "the film's";

    // A locked film is refused: no enter answer, the next one still comes.
    SendData::EnterChannel(2);
    SendData::EnterChannel(1);
    ASSERT_TRUE(Until([] { return !DB::Channel()->CurrentLiveEventName().empty(); })) << "no enter answer";
    EXPECT_EQ(DB::Channel()->CurrentLiveEventName(), "live_char1_1");
    ASSERT_NE(DB::Channel()->CurrentLiveData(), nullptr);
    EXPECT_EQ(DB::Channel()->CurrentLiveData()->m_Id, 1);
    EXPECT_GE(DB::Channel()->StartPlayTime(), 12) << "the broadcast began before the login";
    EXPECT_LT(DB::Channel()->StartPlayTime(), 60);

    SendData::LiveMessage(1, "加油", 14.5f);
    ASSERT_TRUE(Until([&] { return live->Messages().size() == 22; })) << "no echo";
    const LiveMessage& mine = *live->Messages().back();
    EXPECT_EQ(mine.Content(), "加油");
    EXPECT_FLOAT_EQ(mine.Time(), 14.5f);

    SendData::LiveVote(1, 131, 1);
    ASSERT_TRUE(Until([&] { return live->GetVoteNum(131, 1) == 13; })) << "no vote count";
    EXPECT_EQ(live->GetVoteNum(131, 2), 30);

    // Eight glow sticks are held: a gift of nine is refused, one of three taken.
    SendData::SendLiveGift(1, 9);
    SendData::SendLiveGift(1, 3);
    ASSERT_TRUE(Until([] { return DB::Channel()->GetGiftData(1) == 3; })) << "no gift answer";
    ASSERT_TRUE(Until([] {
        auto sticks = DB::Item()->GetItem(111);
        return sticks && sticks->Amount == 5;
    })) << "the glow sticks taken";
    EXPECT_EQ(DB::Item()->GetItem(101)->Amount, 5) << "the drinks are no gift";
    // After leaving nothing more counts: entering again is the sync point.
    SendData::LeaveChannel();
    SendData::LiveMessage(1, "還在嗎", 20);
    SendData::SendLiveGift(1, 1);
    SendData::LiveVote(1, 131, 2);
    DB::Channel()->CurrentLiveEventName().clear();
    SendData::EnterChannel(1);
    ASSERT_TRUE(Until([] { return !DB::Channel()->CurrentLiveEventName().empty(); }));
    EXPECT_EQ(live->Messages().size(), 22u);
    EXPECT_EQ(DB::Channel()->GetGiftData(1), 3);
    EXPECT_EQ(live->GetVoteNum(131, 2), 30);

    // The film once unlocked for gems: entered at its start.
    SendData::UnlockChannel(2);
    ASSERT_TRUE(Until([] { return DB::Channel()->GetLiveData(EChannelCharType::eECCT_Char1, 2)->IsUnlock(); }));
    DB::Channel()->CurrentLiveEventName().clear();
    SendData::EnterChannel(2);
    ASSERT_TRUE(Until([] { return !DB::Channel()->CurrentLiveEventName().empty(); })) << "the film refused";
    EXPECT_EQ(DB::Channel()->CurrentLiveEventName(), "film_char1_1");
    EXPECT_EQ(DB::Channel()->StartPlayTime(), 0);
}

}  // namespace
