// Flow 26 through the client's dispatcher and real Lua tables: the refresh
// codes of every operation in order, the chat scene's update, the notices of
// the announcing operations and the silence of the bulk ones.
#include "client/store/player/PlayerServices.h"
#include "client/store/social/FBDB.h"
#include "client/store/social/LineDB.h"
#include "client/store/social/NewsDB.h"
#include "client/store/social/RecordDB.h"
#include "tests/client/store/social/SocialTestSupport.h"

namespace {

// Each test sends flow 26 one operation at a time through F26, then compares what came out: the
// refresh codes, the records in the four stores, and the lengths of the two notice queues. Stores
// and queues keep their content between calls within a test, so the order of the F26 calls is part
// of each test.
class PhoneFlowTest : public socialtest::SocialTest {
protected:
    // The hook is static and may hold a lambda that captures a test's local counter by reference.
    // It is emptied here, since that local is gone once the test body returns.
    void TearDown() override {
        LineSystemService::UpdateState.Clear();
        SocialTest::TearDown();
    }
    // The table is pasted after an assignment, so it must be a complete Lua table constructor.
    void F26(int32_t op, const std::string& table) { Run(26, op, "PhoneInfo = " + table); }
    // A missing handler counts as zero, the same as an empty queue.
    size_t ChatNotices() {
        auto* h = Notices<LineMessageHandler>(EMessageType::eMT_LineMessage);
        return h ? h->m_LineMessageQueue.size() : 0;
    }
    size_t CallNotices() {
        auto* h = Notices<PhoneMessageHandler>(EMessageType::eMT_PhoneMessage);
        return h ? h->m_PhoneMessageQueue.size() : 0;
    }
};

TEST_F(PhoneFlowTest, EveryOperationRaisesItsCodesAndEndsWithTheMap) {
    int updates = 0;
    LineSystemService::UpdateState.Fill([&] { ++updates; });
    struct Case {
        int32_t op;
        const char* table;
        std::vector<int32_t> codes;
        int updates;  // calls of the chat scene's UpdateState
    };
    // The rows run in order against the same stores: 4 to 7 remove what 0 to 3 wrote, while 9 to
    // 13 leave their entries for the checks after the loop. Code 10 closes every row, even for an
    // operation that is not handled.
    const Case cases[] = {
        {0, "{{LineID = 1, GetTime = 10}}", {30, 1, 10}, 1},
        {1, "{{FBID = 1, GetTime = 10}}", {32, 10}, 0},
        {2, "{{RecordID = 1, GetTime = 10}}", {34, 1, 10}, 0},
        {3, "{{NewsID = 1, GetTime = 10}}", {36, 10}, 0},
        {4, "{{LineID = 1}}", {30, 1, 10}, 1},
        {5, "{{FBID = 1}}", {32, 10}, 0},
        {6, "{{RecordID = 1}}", {34, 1, 10}, 0},
        {7, "{{NewsID = 1}}", {36, 10}, 0},
        {8, "{{CharType = 2, TypeID = 1, LineID = 3}}", {30, 1, 10}, 1},
        {9, "{{LineID = 3, GetTime = 10}}", {10}, 0},
        {10, "{{FBID = 3, GetTime = 10}}", {10}, 0},
        {11, "{{RecordID = 3, GetTime = 10}}", {10}, 0},
        {12, "{{NewsID = 3, GetTime = 10}}", {10}, 0},
        {13, "{{CharType = 2, TypeID = 2, LineID = 3}}", {10}, 0},
        {20, "{{LineID = 5, GetTime = 10}}", {10}, 0},
        {-3, "{}", {10}, 0},
    };
    for (const Case& c : cases) {
        // Reset for each row, so the count belongs to this operation alone.
        updates = 0;
        F26(c.op, c.table);
        EXPECT_EQ(Codes(), c.codes) << "op " << c.op;
        EXPECT_EQ(updates, c.updates) << "op " << c.op;
    }
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 20"));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: -3"));
    // What the operations wrote: 0 to 3 then their removals, the bulk forms kept.
    EXPECT_EQ(DB::Line()->GetLineByID(1), nullptr);
    ASSERT_NE(DB::Line()->GetLineByID(3), nullptr);
    EXPECT_EQ(DB::Line()->GetLineByID(5), nullptr);  // op 20 read nothing
    // Op 8 set TypeID 1 and op 13 set TypeID 2, so neither entry may overwrite the other.
    EXPECT_EQ(DB::Line()->GetLiningID(ECharType::ECT_Man, 1), 3);
    EXPECT_EQ(DB::Line()->GetLiningID(ECharType::ECT_Man, 2), 3);
    EXPECT_EQ(DB::FB()->GetDisplayData(1), nullptr);
    EXPECT_NE(DB::FB()->GetDisplayData(3), nullptr);
    EXPECT_EQ(DB::Record()->GetRecordByID(1), nullptr);
    EXPECT_NE(DB::Record()->GetRecordByID(3), nullptr);
    // The argument is a news type, not an id: removing news 1 emptied group 1, and group 2 holds
    // news 3 from op 12.
    EXPECT_EQ(DB::News()->GetDataByGroup(1), nullptr);
    EXPECT_NE(DB::News()->GetDataByGroup(2), nullptr);
}

TEST_F(PhoneFlowTest, UpdatesAnnounceNewChatsAndCallsAndTheBulkFormsDoNot) {
    // The bulk forms run first, so that ops 0 and 2 below each meet one held id and one new one.
    F26(9, "{{LineID = 1, GetTime = 10, IsPost = true}}");
    F26(11, "{{RecordID = 1, GetTime = 10}}");
    EXPECT_EQ(ChatNotices(), 0u);
    EXPECT_EQ(CallNotices(), 0u);
    F26(0, "{{LineID = 3, GetTime = 10, IsPost = true}, {LineID = 1, GetTime = 20, IsPost = true}}");
    F26(2, "{{RecordID = 2, GetTime = 30}, {RecordID = 1, GetTime = 40}}");
    EXPECT_EQ(ChatNotices(), 1u);  // chat 3 only: 1 was held
    EXPECT_EQ(CallNotices(), 1u);
    // Both forms re-sort the calls.
    std::vector<int32_t> calls;
    for (const RecordDataPtr& r : DB::Record()->GetAllRecord()) calls.push_back(r->m_Id);
    // Call 1 moved from time 10 to 40 and now precedes call 2 at 30; without the re-sort after the
    // update it would come last.
    EXPECT_EQ(calls, (std::vector<int32_t>{1, 2}));
}

TEST_F(PhoneFlowTest, TheReadersTakeEveryFieldAndAChatWithoutSelectionHasNoNewAnswers) {
    F26(9, "{{LineID = 3, IsPost = true, GetTime = 77, RepeatTimes = 2, IsFinish = true,"
           " Selection = {{SelectID = 5, Select = 65538}, {SelectID = 6, Select = 1}}}}");
    const LineDataPtr chat = DB::Line()->GetLineByID(3);
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->m_IsPost);
    EXPECT_EQ(chat->m_GetTime, 77);
    EXPECT_EQ(chat->m_RepeatTime, 2);
    EXPECT_TRUE(chat->m_IsFinish);
    ASSERT_EQ(chat->m_Selects.size(), 2u);
    // 65538 is 65536 + 2, so only the low 16 bits, 2, remain.
    EXPECT_EQ(chat->m_Selects[0].m_Select, 2);  // a 16-bit answer
    // The pointer taken above is read again after this update, so the held record must change in
    // place. The absent Selection leaves both answers, while the absent IsPost is read as false
    // and clears the earlier true.
    F26(9, "{{LineID = 3, GetTime = 78}}");
    EXPECT_EQ(chat->m_Selects.size(), 2u);
    EXPECT_FALSE(chat->m_IsPost);

    F26(10, "{{FBID = 4, IsPost = true, GetTime = 5, IsReply = true, Select = 3}}");
    const DisplayFBDataPtr post = DB::FB()->GetDisplayData(4);
    ASSERT_NE(post, nullptr);
    EXPECT_TRUE(post->IsReply());
    EXPECT_EQ(post->ReplyAnswer(), 3);
    F26(12, "{{NewsID = 2, GetTime = 9, IsLike = true, IsSeen = true}}");
    // News 2 is the only one stored in this test, so it is the front of its group.
    const NewsDataPtr news = DB::News()->GetDataByGroup(1)->front();
    EXPECT_TRUE(news->m_IsLike);
    EXPECT_TRUE(news->m_IsSeen);
    F26(11, "{{RecordID = 3, GetTime = 9, IsFinish = true}}");
    EXPECT_TRUE(DB::Record()->GetRecordByID(3)->m_IsFinish);
}

TEST_F(PhoneFlowTest, WithoutTheRootNothingIsWrittenAndTheCodesStillGo) {
    DestroyRoot();
    F26(0, "{{LineID = 1, GetTime = 10}}");
    // These are the codes op 0 raises with the stores present, so the refresh must not depend on
    // the write.
    EXPECT_EQ(Codes(), (std::vector<int32_t>{30, 1, 10}));
    EXPECT_EQ(ChatNotices(), 0u);
}

}  // namespace
