// The phone's stores over the sample chat, feed, call and news tables: which
// chat is a character's current one, the incoming-chat notice and the wait
// list, the feed's order and comment reveal, the call list's order and notice,
// the news groups.
#include "client/store/social/FBDB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/NewsDB.h"
#include "client/store/social/RecordDB.h"
#include "client/tables/LineQueryTable.h"
#include "tests/client/store/social/SocialTestSupport.h"

namespace {

using socialtest::kNow;

class PhoneStoreTest : public socialtest::SocialTest {
protected:
    LineDB& Lines() { return *DB::Line(); }
    FBDB& Feed() { return *DB::FB(); }
    RecordDB& Calls() { return *DB::Record(); }
    NewsDB& News() { return *DB::News(); }

    // Sample chats: 1, 2, 4, 5 and 7 are lead 1's (2 and 4 the player starts),
    // 3 is lead 2's, 6 the manager's.
    void Chat(int32_t id, int32_t time, bool finished, bool isNew = false, bool posted = true,
              std::vector<SelectGroup> selects = {}) {
        LineDB::UpsertLineArg arg;
        arg.ID = id;
        arg.IsPost = posted;
        arg.GetTime = time;
        arg.IsFinish = finished;
        arg.SelectGroup = std::move(selects);
        arg.IsNew = isNew;
        Lines().UpsertLine(arg);
    }
    std::vector<int32_t> Current() {
        std::vector<int32_t> ids;
        for (const LineDataPtr& line : Lines().GetNowLineDataOfEachType()) ids.push_back(line->m_Id);
        return ids;
    }
    std::vector<int32_t> ChatNotices() {
        std::vector<int32_t> ids;
        if (auto* h = Notices<LineMessageHandler>(EMessageType::eMT_LineMessage))
            for (const auto& line : h->m_LineMessageQueue) ids.push_back(line->m_Id);
        return ids;
    }
    std::vector<int32_t> CallNotices() {
        std::vector<int32_t> ids;
        if (auto* h = Notices<PhoneMessageHandler>(EMessageType::eMT_PhoneMessage))
            for (const auto& record : h->m_PhoneMessageQueue) ids.push_back(record->m_Id);
        return ids;
    }
    std::vector<int32_t> FeedIds() {
        std::vector<int32_t> ids;
        for (const DisplayFBDataPtr& post : Feed().DisplayData()) ids.push_back(post->DataID());
        return ids;
    }
    std::vector<int32_t> CallIds() {
        std::vector<int32_t> ids;
        for (const RecordDataPtr& record : Calls().GetAllRecord()) ids.push_back(record->m_Id);
        return ids;
    }
};

TEST_F(PhoneStoreTest, ACharactersCurrentChatIsTheNewestUnfinishedElseTheNewest) {
    Chat(1, 100, true);
    Chat(5, 200, false);
    Chat(7, 300, true);
    Chat(3, 50, true);
    EXPECT_EQ(Current(), (std::vector<int32_t>{5, 3}));
    Chat(5, 200, true);
    EXPECT_EQ(Current(), (std::vector<int32_t>{7, 3}));
    // A chat in progress wins, even an older one; one the store does not hold hides the character.
    Lines().UpsertLining(ECharType::ECT_Man, 1, 1);
    EXPECT_EQ(Current(), (std::vector<int32_t>{1, 3}));
    Lines().UpsertLining(ECharType::ECT_Man, 1, 2);
    EXPECT_EQ(Current(), std::vector<int32_t>{3});
    EXPECT_EQ(Lines().GetLiningID(ECharType::ECT_Man, 1), 2);
    EXPECT_EQ(Lines().GetLiningID(ECharType::ECT_Man, 9), 0);
    // Equal times: the later one in the list; a negative time is never picked.
    Lines().UpsertLining(ECharType::ECT_Man, 1, 0);
    Chat(1, 300, true);
    EXPECT_EQ(Current().front(), 7);
    EXPECT_EQ(LineDB::GetNewest({}), nullptr);
    Chat(6, -5, false);
    EXPECT_EQ(Current(), (std::vector<int32_t>{7, 3}));
}

TEST_F(PhoneStoreTest, OneRecordPerChatAndTheLastCharacterChatLeavesTheHub) {
    Chat(3, 10, false, false, true, {{101, 1}, {101, 2}, {102, 3}});
    Chat(3, 20, true, false, true, {{102, 1}, {103, 2}});
    const LineDB::LineList* list = Lines().GetLineList(3);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 1u);
    const LineData& chat = *list->front();
    EXPECT_EQ(chat.m_GetTime, 20);
    EXPECT_TRUE(chat.m_IsFinish);
    ASSERT_EQ(chat.m_Selects.size(), 3u);  // one answer per select group, the first kept
    EXPECT_EQ(chat.m_Selects[0].m_Select, 1);
    EXPECT_EQ(chat.m_Selects[1].m_ID, 102);
    EXPECT_EQ(chat.m_Selects[1].m_Select, 3);
    EXPECT_EQ(chat.m_EndSelect, 3);
    ASSERT_NE(Lines().GetLineByID(3), nullptr);
    EXPECT_TRUE(Lines().SetNowReadingLine(3));
    EXPECT_FALSE(Lines().SetNowReadingLine(5));
    EXPECT_TRUE(Lines().IsNowReadingLine(3));

    Chat(1, 10, true);
    EXPECT_EQ(Current(), (std::vector<int32_t>{3, 1}));
    Lines().RemoveLine(3);
    EXPECT_EQ(Current(), std::vector<int32_t>{1});
    EXPECT_EQ(Lines().GetLineList(3), nullptr);
    EXPECT_EQ(Lines().m_HaveLines.Find(ECharType::ECT_Man)->size(), 1u);
    EXPECT_TRUE(Lines().IsNowReadingLine(3));  // the chat being read stays
    Lines().RemoveLine(1);
    EXPECT_TRUE(Lines().m_HaveLines.empty());
    // Chats without a row are never stored; removing one is logged.
    Chat(999, 10, false);
    EXPECT_EQ(Lines().GetLineByID(999), nullptr);
    Lines().RemoveLine(999);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "RemoveLine No line(999) query data"));
}

TEST_F(PhoneStoreTest, ANewChatTheCharacterStartsIsAnnouncedOnceOnArrival) {
    Chat(1, 10, false, true);   // the character starts it
    Chat(1, 20, false, true);   // an update: no second notice
    Chat(2, 10, false, true);   // the player starts it: never
    Chat(3, 10, false, false);  // a bulk update: silent
    Chat(3, 20, false, true);
    EXPECT_EQ(ChatNotices(), std::vector<int32_t>{1});
    // The queued record is the store's.
    EXPECT_EQ(Notices<LineMessageHandler>(EMessageType::eMT_LineMessage)->m_LineMessageQueue.front(),
              Lines().GetLineByID(1));
}

TEST_F(PhoneStoreTest, UnstartedChatsWaitAndThoseThePlayerStartsAreToasted) {
    Chat(2, 10, false, false, false);  // player-started, not posted, a screen is up
    EXPECT_EQ(Toasts(), std::vector<std::string>{"可以傳訊息給林柏宇了！"});
    Chat(2, 20, false, false, false);  // already waiting
    Chat(1, 10, false, false, false);  // the character starts it: no toast
    EXPECT_TRUE(Toasts().empty());
    UIManager::UnhookPreemptTopUI();
    Chat(4, 10, false, false, false);
    UIManager::HookPreemptTopUI(m_Home);
    EXPECT_TRUE(Toasts().empty());
    EXPECT_EQ(Lines().WaitData(), (std::vector<int32_t>{2, 1, 4}));
    std::vector<int32_t> rows;
    for (const LineQueryRow* row : Lines().GetPostLineListByType(2)) rows.push_back(row->m_Id);
    EXPECT_EQ(rows, std::vector<int32_t>{4});
    EXPECT_EQ(Lines().GetPostLineListByType(0).size(), 3u);
    EXPECT_TRUE(Lines().GetPostLineListByType(4).empty());
    Chat(2, 30, false, false, true);  // posted: no longer waiting
    EXPECT_EQ(Lines().WaitData(), (std::vector<int32_t>{1, 4}));
}

TEST_F(PhoneStoreTest, TheFeedIsNewestFirstAndRevealsOneLineEveryFiveSeconds) {
    Feed().UpdateFB(1, false, kNow - 10, false, 0);  // arrived 10 s ago: revealed from now
    const DisplayFBDataPtr young = Feed().GetDisplayData(1);
    ASSERT_NE(young, nullptr);
    EXPECT_EQ(young->PlayTime(), 0);
    SetNow(kNow + 12);
    young->UpdatePlayTime();
    EXPECT_EQ(young->PlayTime(), 4);  // 22 s after arrival
    Feed().UpdateFB(3, false, kNow - 30, false, 0);
    EXPECT_EQ(Feed().GetDisplayData(3)->PlayTime(), 5);  // all at once
    Feed().UpdateFB(4, false, kNow - 30, false, 0);
    Feed().UpdateFB(2, false, kNow - 30, false, 0);
    EXPECT_EQ(FeedIds(), (std::vector<int32_t>{1, 2, 3, 4}));  // equal times by id

    // An update restarts the reveal at now; a reply shows its first line at once.
    Feed().UpdateFB(3, false, kNow - 30, true, 2);
    const DisplayFBDataPtr replied = Feed().GetDisplayData(3);
    replied->UpdatePlayTime();
    EXPECT_EQ(replied->PlayTime(), 1);
    EXPECT_EQ(replied->ReplyAnswer(), 2);
    EXPECT_FALSE(Feed().CanFBReply(3));
    EXPECT_TRUE(Feed().CanFBReply(4));
    // Another's post not replied counts from its arrival; a reveal time ahead
    // of the clock shows nothing.
    SetNow(kNow);
    young->UpdatePlayTime();
    EXPECT_EQ(young->PlayTime(), 2);  // 10 s after arrival
    SetNow(kNow - 100);
    replied->UpdatePlayTime();
    EXPECT_EQ(replied->PlayTime(), 0);
    // Posts without a row are never stored.
    Feed().UpdateFB(99, true, kNow, false, 0);
    EXPECT_EQ(Feed().GetDisplayData(99), nullptr);
    EXPECT_FALSE(Feed().CanFBReply(99));
}

TEST_F(PhoneStoreTest, OwnPostsWaitUntilPosted) {
    Feed().UpdateFB(5, false, kNow - 100, false, 0);
    EXPECT_TRUE(Feed().DisplayData().empty());
    EXPECT_EQ(Feed().WaitData(), std::vector<int32_t>{5});
    Feed().RemoveFB(5);  // not displayed: its wait entry stays
    EXPECT_EQ(Feed().WaitData(), std::vector<int32_t>{5});
    Feed().UpdateFB(5, true, kNow - 1, false, 0);
    EXPECT_EQ(FeedIds(), std::vector<int32_t>{5});
    EXPECT_TRUE(Feed().WaitData().empty());
    const DisplayFBDataPtr own = Feed().GetDisplayData(5);
    SetNow(kNow + 11);
    own->UpdatePlayTime();
    EXPECT_EQ(own->PlayTime(), 2);  // an own post counts from its reveal time
    // Another's post never enters the wait list.
    Feed().UpdateFB(1, false, kNow, false, 0);
    EXPECT_TRUE(Feed().WaitData().empty());
    Feed().RemoveFB(5);
    EXPECT_EQ(FeedIds(), std::vector<int32_t>{1});
}

TEST_F(PhoneStoreTest, CallsAreNewestFirstAndANewAnnouncedCallQueuesOneNotice) {
    Calls().UpdateRecord(1, 500, false, false);
    Calls().UpdateRecord(2, 300, false, true);
    Calls().UpdateRecord(3, 400, false, true);
    EXPECT_EQ(CallIds(), (std::vector<int32_t>{1, 3, 2}));
    Calls().UpdateRecord(2, 600, true, true);  // held: moved, no notice
    EXPECT_EQ(CallIds(), (std::vector<int32_t>{2, 1, 3}));
    EXPECT_TRUE(Calls().GetRecordByID(2)->m_IsFinish);
    EXPECT_EQ(CallNotices(), (std::vector<int32_t>{2, 3}));
    // Device local time (UTC+8 in the tests).
    const engine::DateTime t = Calls().GetRecordByID(1)->m_GetTime;
    EXPECT_EQ(t.hour, 8);
    EXPECT_EQ(t.minute, 8);
    EXPECT_EQ(t.second, 20);
    // A call without a row is still listed; equal times go by id.
    Calls().UpdateRecord(99, 600, false, false);
    EXPECT_EQ(CallIds(), (std::vector<int32_t>{2, 99, 1, 3}));
    EXPECT_EQ(Calls().GetRecordByID(99)->m_Data, nullptr);
    ASSERT_NE(Calls().GetRecordByID(1)->m_Data, nullptr);
    EXPECT_EQ(Calls().GetNewestRecord()->m_Id, 2);
    Calls().m_NowReadingRecord = Calls().GetRecordByID(2);
    Calls().RemoveRecord(2);
    Calls().RemoveRecord(42);
    EXPECT_EQ(CallIds(), (std::vector<int32_t>{99, 1, 3}));
    EXPECT_EQ(Calls().m_NowReadingRecord->m_Id, 2);  // the call being played stays
}

TEST_F(PhoneStoreTest, NewsIsGroupedByTypeNewestFirst) {
    News().UpsertNews(1, 100, false, false);
    News().UpsertNews(2, 300, true, false);
    News().UpsertNews(3, 200, false, true);
    News().UpsertNews(99, 200, false, true);  // no row: dropped
    ASSERT_EQ(News().GetAllNews().size(), 2u);
    const NewsDB::NewsList* type1 = News().GetDataByGroup(1);
    ASSERT_NE(type1, nullptr);
    ASSERT_EQ(type1->size(), 2u);
    EXPECT_EQ((*type1)[0]->m_ID, 2);
    EXPECT_TRUE((*type1)[0]->m_IsLike);
    News().UpsertNews(1, 400, true, true);
    EXPECT_EQ((*News().GetDataByGroup(1))[0]->m_ID, 1);
    EXPECT_EQ(News().GetDataByGroup(1)->size(), 2u);
    EXPECT_EQ(News().GetDataByGroup(7), nullptr);
    News().RemoveNews(3);
    EXPECT_EQ(News().GetDataByGroup(2), nullptr);
    EXPECT_EQ(News().GetAllNews().size(), 1u);
    News().RemoveNews(99);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "RemoveNews No news(99) query data"));
}

}  // namespace
