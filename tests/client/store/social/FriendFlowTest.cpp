// Flow 25 through the client's dispatcher and real Lua tables: the refresh
// codes of every operation in order, the player reader, the application toast
// after the first batch, the key-set toast, the keys, the cool-down countdown.
#include "client/store/core/CountdownManager.h"
#include "client/store/player/CardData.h"
#include "client/store/social/FriendDB.h"
#include "tests/client/store/social/SocialTestSupport.h"

namespace {

// P(id, name[, extra]): a player record as the server sends it.
constexpr const char* kPlayer = R"(
function P(id, name, extra)
    local p = { ID = id, Name = name or ("p" .. id), Lv = 7, Icon = 1001, IconEvolve = true, AvatarFrame = 3,
                LastLoginTime = 500, SelfInfo = "hi", CardID = 1002, CardLv = 12, CardExp = 345, CardStar = 2,
                CardEvolve = true, CollectCards = 9, StageProgress = 1103, LastUseTime = 600, LastSendKeyTime = 700 }
    for k, v in pairs(extra or {}) do p[k] = v end
    return p
end
)";

// Each test speaks to the store as the server does: a Lua table and an operation number go in, and
// the store, the refresh codes and the toasts are read back. Codes() and Toasts() hand over what
// came since their last call, so each expectation covers only the messages run in between.
class FriendFlowTest : public socialtest::SocialTest {
protected:
    // P has to exist before the first message, because the table texts below call it while Lua
    // evaluates them.
    void SetUp() override {
        SocialTest::SetUp();
        Lua(kPlayer);
    }
    // The text is pasted behind an assignment to the global FriendInfo and run as Lua code, which
    // is why a test may write P(1) or nested tables in it.
    void F25(int32_t op, const std::string& table) { Run(25, op, "FriendInfo = " + table); }
    // The store is looked up again on every call, so the tests can go on using Friends() after
    // ReSet() has replaced the stores.
    FriendDB& Friends() { return *DB::Friend(); }
    static std::vector<int32_t> Ids(const FriendDB::PlayerList& list) {
        std::vector<int32_t> ids;
        for (const FriendDataPtr& f : list) ids.push_back(f->ID);
        return ids;
    }
};

TEST_F(FriendFlowTest, EveryOperationRaisesItsCodesInOrder) {
    struct Case {
        int32_t op;
        const char* table;
        std::vector<int32_t> codes;
    };
    // The cases run against one store and build on each other, so their order counts: 7 removes
    // the friend added by 0, 8 and 9 remove the players added by 3 and 4, and 10 and 11 take back
    // the keys of 5 and 6. Moving a removal before its add would leave an entry behind and break
    // the checks after the loop.
    const Case cases[] = {
        {0, "{P(1)}", {11, 42}},
        {1, "{P(2)}", {11, 44}},
        {2, "{P(3)}", {46}},
        {3, "{P(4)}", {11, 45}},
        {4, "{P(5)}", {11, 45}},
        {5, "{{ID = 1, SendTime = 9}}", {11, 42}},
        {6, "{{Keys = {{ID = 1, GetTime = 9}}}}", {11, 43}},
        {7, "{{ID = 1}}", {11, 42}},
        {8, "{{ID = 4}}", {11, 45}},
        {9, "{{ID = 5}}", {11, 45}},
        {10, "{{ID = 1}}", {11, 42}},
        {11, "{{Keys = {{ID = 1, GetTime = 9}}}}", {11, 43}},
        {12, "{P(6)}", {}},
        {13, "{UpdateRecommendCD = 30}", {47}},
        {14, "{GetKeyTimes = 4}", {43}},
        {15, "{P(7)}", {}},
        {-1, "{P(7)}", {}},
    };
    for (const Case& c : cases) {
        F25(c.op, c.table);
        EXPECT_EQ(Codes(), c.codes) << "op " << c.op;
    }
    EXPECT_EQ(Friends().FriendCount(), 0);  // added by 0, removed by 7
    EXPECT_EQ(Ids(Friends().RecommendFriendList()), std::vector<int32_t>{2});
    EXPECT_EQ(Friends().SearchFriend()->ID, 3);
    EXPECT_EQ(Friends().ApplyFriendCount(), 0);
    EXPECT_EQ(Friends().AcceptFriendCount(), 0);
    EXPECT_TRUE(Friends().SendKeyDatas().empty());
    EXPECT_TRUE(Friends().KeyDatas().empty());
    EXPECT_EQ(Ids(Friends().TempFriendList()), std::vector<int32_t>{6});
    EXPECT_EQ(Friends().RecommendFriendCoolDownTime(), 30);
    EXPECT_EQ(Friends().GetKeyTimes, 4);
    // Operation 15 and -1 read nothing into the store and log nothing.
    EXPECT_FALSE(Friends().HasTemp(7));
    EXPECT_FALSE(m_Log->Contains(engine::LogType::Error, "Unmaintained"));
}

TEST_F(FriendFlowTest, ThePlayerReaderFillsEveryFieldAndUpdatesKeepThePlace) {
    F25(0, "{P(1), P(2, 'second'), P(3)}");
    const FriendData& f = *Friends().GetDataByID(2);
    EXPECT_EQ(f.Name, "second");
    EXPECT_EQ(f.LV, 7);
    EXPECT_EQ(f.Icon, 1001);
    EXPECT_TRUE(f.IsIconEvolve);
    EXPECT_EQ(f.AvatarFrame, 3);
    EXPECT_EQ(f.LastLoginTime, 500);
    EXPECT_EQ(f.SelfInfo, "hi");
    EXPECT_EQ(f.CardSize, 9);
    EXPECT_EQ(f.StageProcess, 1103);
    EXPECT_EQ(f.LastUseTime, 600);
    EXPECT_EQ(f.LastSendKeyTime, 700);
    ASSERT_NE(f.MainCard, nullptr);
    EXPECT_EQ(f.MainCard->ID, 1002);
    EXPECT_EQ(f.MainCard->Lv, 12);
    EXPECT_EQ(f.MainCard->Exp, 345);
    EXPECT_EQ(f.MainCard->Star, 2);
    EXPECT_TRUE(f.MainCard->IsEvolve);
    // A known id is replaced in place, a new one appended; absent fields read as defaults.
    FriendDataPtr before = Friends().GetDataByID(2);
    // The second batch does not clear the friend list: 1 and 3 stay though it does not name them.
    // For 2 a whole new record takes the old one's place instead of being merged into it, so the
    // level falls from 7 to 0.
    F25(0, "{{ID = 2, Name = 'renamed'}, P(4)}");
    EXPECT_EQ(Ids(Friends().FriendList()), (std::vector<int32_t>{1, 2, 3, 4}));
    const FriendData& renamed = *Friends().GetDataByID(2);
    EXPECT_EQ(renamed.Name, "renamed");
    EXPECT_EQ(renamed.LV, 0);
    EXPECT_EQ(renamed.SelfInfo, "");
    // A record without card fields still gets a main card object, with id 0, so readers find a
    // card and not a null pointer.
    EXPECT_EQ(renamed.MainCard->ID, 0);
    EXPECT_EQ(before->Name, "second");  // a screen's old record stays whole
    // The level travels as 16 bits.
    F25(0, "{P(5, 'big', {Lv = 65537})}");
    // 65537 is 65536 + 1, and only the low 16 bits are kept, which leaves 1.
    EXPECT_EQ(Friends().GetDataByID(5)->LV, 1);
}

TEST_F(FriendFlowTest, TheRecommendationListIsReplacedWhole) {
    F25(1, "{P(1), P(2)}");
    // Player 1 is gone and 2 now stands behind 3, because the list is rebuilt in the order of the
    // new batch. The second 3 does not add a third entry.
    F25(1, "{P(3), P(2, 'again'), P(3, 'twice')}");
    EXPECT_EQ(Ids(Friends().RecommendFriendList()), (std::vector<int32_t>{3, 2}));
    EXPECT_EQ(Friends().RecommendFriendList()[0]->Name, "twice");  // held within the batch: updated
    F25(1, "{}");
    EXPECT_EQ(Friends().RecommendFriendCount(), 0);
}

TEST_F(FriendFlowTest, ApplicationsAreToastedOnlyAfterTheFirstBatch) {
    EXPECT_FALSE(Friends().ApplyInit);
    F25(3, "{P(1), P(2)}");  // the pending applications at login
    EXPECT_TRUE(Toasts().empty());
    EXPECT_TRUE(Friends().ApplyInit);
    F25(3, "{P(3)}");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"好友申請已送出！"});
    F25(3, "{P(2, 'held')}");  // already held: updated, no toast
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Ids(Friends().ApplyFriendList()), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Friends().ApplyFriendList()[1]->Name, "held");
    // An empty first batch after a new login counts as the first batch too.
    DB::instance()->ReSet();
    // ReSet() gives a new store whose ApplyInit is false again. The empty batch sets it without a
    // toast, so the single toast counted below belongs to player 9.
    F25(3, "{}");
    F25(3, "{P(9)}");
    EXPECT_EQ(Toasts().size(), 1u);
}

TEST_F(FriendFlowTest, InvitationsShowTheirDotOnlyWhenNew) {
    engine::PlayerPrefs::SetInt("Vemo_ACCEPT_FRIEND_HINT", 1);
    F25(4, "{P(1)}");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Vemo_ACCEPT_FRIEND_HINT"), 0);
    // The flag goes back to 1 so that a second write of 0 would show. Player 1 is already held, so
    // the message takes the update path, which leaves the flag as it is.
    engine::PlayerPrefs::SetInt("Vemo_ACCEPT_FRIEND_HINT", 1);
    F25(4, "{P(1, 'again')}");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Vemo_ACCEPT_FRIEND_HINT"), 1);
    EXPECT_EQ(Friends().AcceptFriendCount(), 1);
    EXPECT_EQ(Friends().AcceptFriendList()[0]->Name, "again");
    F25(9, "{{ID = 1}, {ID = 77}}");  // a player not held is skipped
    EXPECT_EQ(Friends().AcceptFriendCount(), 0);
}

TEST_F(FriendFlowTest, KeysAreAddedOncePerSenderAndTimeAndTheRemovalToastCountsKeySets) {
    F25(5, "{{ID = 1, SendTime = 100}, {ID = 2, SendTime = 200}}");
    // Friend 1 already has a sent-key record, so its time moves from 100 to 150 and the count
    // stays at two.
    F25(5, "{{ID = 1, SendTime = 150}}");
    ASSERT_EQ(Friends().SendKeyDatas().size(), 2u);
    EXPECT_EQ(Friends().GetSendKeyData(1)->Time, 150);
    F25(10, "{{ID = 2}, {ID = 3}}");
    EXPECT_FALSE(Friends().HasSendKeyData(2));

    // A key counts as held when both sender and time match. The first set gives two keys, as its
    // second entry repeats the first, the second set gives three, and the entry without Keys gives
    // none: five in all.
    F25(6, "{{Keys = {{ID = 1, GetTime = 10}, {ID = 1, GetTime = 10}, {ID = 1, GetTime = 20}}},"
           " {Keys = {{ID = 2, GetTime = 10}, {ID = 3, GetTime = 30}, {ID = 4, GetTime = 40}}}, {}}");
    EXPECT_EQ(Friends().KeyDatas().size(), 5u);
    F25(6, "{{Keys = {{ID = 1, GetTime = 20}}}}");  // held: nothing new
    EXPECT_EQ(Friends().KeyDatas().size(), 5u);
    // Drops the codes of the messages so far, so that the comparison at the end sees only those of
    // operation 11.
    Codes();
    // Two key sets holding five keys: all five go, and the toast says 3 x 2.
    F25(11, "{{Keys = {{ID = 1, GetTime = 10}, {ID = 1, GetTime = 20}}},"
            " {Keys = {{ID = 2, GetTime = 10}, {ID = 3, GetTime = 30}, {ID = 4, GetTime = 40}}}}");
    EXPECT_TRUE(Friends().KeyDatas().empty());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"獲得了6把鑰匙。"});
    EXPECT_EQ(Codes(), (std::vector<int32_t>{11, 43}));
}

TEST_F(FriendFlowTest, TheCoolDownIsSyncedEvenAtZero) {
    using ZyType::ECountDownType;
    // A cool-down of zero still makes a timer, so a null timer means that none was synced or that
    // it has run out.
    F25(13, "{UpdateRecommendCD = 0}");
    const CountdownManager::CountdownTime* cd = CountdownManager::GetTimer(ECountDownType::eCDT_RecommendCD);
    ASSERT_NE(cd, nullptr);
    EXPECT_EQ(cd->RemainTime(), 0);
    EXPECT_EQ(Friends().RecommendFriendCoolDownTime(), 0);
    F25(13, "{UpdateRecommendCD = 3}");
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_RecommendCD)->RemainTime(), 3);
    // The countdown lowers the store's cool-down each second, then drops itself.
    const double expected[] = {2, 1, 0, -1, 0};
    // From 3 the value passes through zero to -1 on the fourth second. The fifth leaves 0 in the
    // store, and the timer is gone by then.
    for (double e : expected) {
        CountdownManager::CountDown(1);
        EXPECT_EQ(Friends().RecommendFriendCoolDownTime(), e);
    }
    EXPECT_EQ(CountdownManager::GetTimer(ECountDownType::eCDT_RecommendCD), nullptr);
    EXPECT_EQ(m_Screens.Count(47), 5);
}

TEST_F(FriendFlowTest, WithoutTheRootNothingIsWrittenButTheScreensAreStillTold) {
    DestroyRoot();
    F25(0, "{P(1)}");
    EXPECT_EQ(Codes(), (std::vector<int32_t>{11, 42}));
    // There is no store to remove the key from, yet the toast appears: its number comes from the
    // sets in the message, here 1 x 3, and not from keys really removed.
    F25(11, "{{Keys = {{ID = 1, GetTime = 10}}}}");
    EXPECT_EQ(Toasts(), std::vector<std::string>{"獲得了3把鑰匙。"});
    EXPECT_EQ(Codes(), (std::vector<int32_t>{11, 43}));
    F25(13, "{UpdateRecommendCD = 12}");
    // The timer lives outside the store, so the cool-down is kept even without a root.
    ASSERT_NE(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_RecommendCD), nullptr);
    EXPECT_EQ(CountdownManager::GetTimer(ZyType::ECountDownType::eCDT_RecommendCD)->RemainTime(), 12);
    EXPECT_EQ(Codes(), std::vector<int32_t>{47});
}

}  // namespace
