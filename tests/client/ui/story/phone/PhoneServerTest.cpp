// The phone hub's requests against the sample world: the packed sample scripts on
// the real network core, the sample server, flows 7, 26 and 45 through the
// client's dispatcher into the stores. The feed and news the login brings, an own
// post published, a post answered once, news seen and liked, and a channel
// unlocked for gems (paid ones first), once.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/net/SendData.h"
#include "client/store/core/DB.h"
#include "client/store/player/CharDB.h"
#include "client/store/player/CharData.h"
#include "client/store/social/ChannelDB.h"
#include "client/store/social/FBDB.h"
#include "client/store/social/NewsDB.h"
#include "tests/client/store/StoreFlowTest.h"
#include "tests/support/SampleWorldLogin.h"

namespace {

class PhoneServerTest : public zytest::SampleWorldLogin {
protected:
    std::map<std::string, std::string> Sheets() override {
        std::map<std::string, std::string> sheets;
        for (const auto& [cls, asset] : std::map<std::string, std::string>{
                 {"TextQueryTable", "C_ZyText"}, {"SystemUnlockQueryTable", "C_SystemUnlock"},
                 {"ChannelQueryTable", "C_Channel"}, {"ItemQueryTable", "C_ZyItem"}, {"FBQueryTable", "C_ZyFB"},
                 {"NewsQueryTable", "C_ZyNews"}, {"CharQueryTable", "C_ZyChar"},
                 {"ParameterQueryTable", "C_Parameter"}, {"MainMapQueryTable", "C_MainMap"}})
            sheets[cls] = storetest::SampleSheet(asset);
        return sheets;
    }
    std::string Account() const override { return "player-phone-hub"; }
    static const NewsData* News(int32_t id) {
        for (const auto& [type, list] : DB::News()->GetAllNews()) {
            (void)type;
            for (const auto& n : list)
                if (n->m_ID == id) return n.get();
        }
        return nullptr;
    }
};

TEST_F(PhoneServerTest, TheWorldAnswersPostsRepliesNewsMarksAndChannelUnlocks) {
    FBDB& feed = *DB::FB();
    ASSERT_TRUE(Until([&] { return feed.DisplayData().size() == 4u && feed.WaitData().size() == 3u; })) << "no feed";
    for (int32_t id : {1, 4, 6, 7}) EXPECT_TRUE(feed.GetDisplayData(id)) << id;
    ASSERT_TRUE(Until([] { return News(2) != nullptr; })) << "no news 2";

    // An own post that waits is published once; one that does not wait is refused.
    SendData::FBPost(3);
    SendData::FBPost(8);
    ASSERT_TRUE(Until([&] { return feed.GetDisplayData(8) != nullptr; })) << "not published";
    EXPECT_TRUE(feed.GetDisplayData(8)->IsPost());
    std::vector<int32_t> waits = feed.WaitData();
    std::sort(waits.begin(), waits.end());  // the world sends them in no set order
    EXPECT_EQ(waits, (std::vector<int32_t>{5, 9}));

    // A post that asks is answered once; a second answer, a post that does not ask
    // and an answer number out of range are refused.
    SendData::FBReply(6, 2);
    ASSERT_TRUE(Until([&] { return feed.GetDisplayData(6)->IsReply(); })) << "not answered";
    EXPECT_EQ(feed.GetDisplayData(6)->ReplyAnswer(), 2);
    SendData::FBReply(6, 3);
    SendData::FBReply(8, 1);
    SendData::FBReply(7, 4);
    SendData::FBReply(7, 1);
    ASSERT_TRUE(Until([&] { return feed.GetDisplayData(7)->IsReply(); }));
    EXPECT_EQ(feed.GetDisplayData(6)->ReplyAnswer(), 2);
    EXPECT_EQ(feed.GetDisplayData(7)->ReplyAnswer(), 1);
    EXPECT_FALSE(feed.GetDisplayData(8)->IsReply());

    // Seen, then liked; a news item not held changes nothing.
    SendData::SeeNews(2);
    ASSERT_TRUE(Until([] { return News(2)->m_IsSeen; }));
    EXPECT_FALSE(News(2)->m_IsLike);
    SendData::LikeNews(9);
    SendData::LikeNews(2);
    ASSERT_TRUE(Until([] { return News(2)->m_IsLike; }));

    // The film of 3 gems: taken from the paid gems (they go first), once.
    CharData& me = *DB::Char()->GetCharData();
    const int32_t paid = me.Currency[2], free = me.Currency[3];
    ASSERT_GE(paid, 3);
    LiveData* film = DB::Channel()->GetLiveData(EChannelCharType::eECCT_Char1, 2);
    ASSERT_TRUE(film);
    ASSERT_FALSE(film->IsUnlock());
    SendData::UnlockChannel(2);
    ASSERT_TRUE(Until([&] { return film->IsUnlock(); })) << "not unlocked";
    ASSERT_TRUE(Until([&] { return me.Currency[2] == paid - 3; })) << "no balance";
    EXPECT_EQ(me.Currency[3], free);
    SendData::UnlockChannel(2);
    SendData::UnlockChannel(99);
    SendData::FBPost(5);  // a sync point after both
    ASSERT_TRUE(Until([&] { return feed.GetDisplayData(5) != nullptr; }));
    EXPECT_EQ(me.Currency[2], paid - 3);
    EXPECT_EQ(me.Currency[3], free);
}

}  // namespace
