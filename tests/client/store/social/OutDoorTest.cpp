// Flow 39 through its handler: the outing events, the entered outing and the
// outing notice of events that arrive during play.
#include "client/store/social/OutDoorDB.h"
#include "client/store/social/UpdateOutDoorData.h"
#include "client/tables/OutDoorQueryTable.h"
#include "tests/client/store/StoreFlowTest.h"

namespace {

class OutDoorTest : public storetest::StoreFlowTest {
protected:
    void Out39(int32_t op, const std::string& table) {
        Flow(&UpdateOutDoorData::OnUpdateOutDoorData, 39, op, "OutDoorInfo = " + table);
    }
    OutDoorDB& Out() { return *DB::OutDoor(); }
    // The outing rows waiting in the notice's queue.
    std::vector<int32_t> Queued() {
        std::vector<int32_t> ids;
        if (auto* h = Notices<OutDoorMessageHandler>(EMessageType::eMT_OutDoor))
            for (const OutDoorQueryRow* row : h->m_OutDoorQueue) ids.push_back(row->m_Id);
        return ids;
    }
};

TEST_F(OutDoorTest, TheFirstLoadIsSilentAndNewEventsDuringPlayAreAnnounced) {
    Out39(0, "{{ID = 101, IsLock = true, HasSeen = false}, {ID = 102}, {ID = 0}}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{92});
    EXPECT_TRUE(Queued().empty());
    ASSERT_NE(Out().GetOutDoorDataByID(101), nullptr);
    EXPECT_TRUE(Out().GetOutDoorDataByID(101)->IsLock());
    // Without its flags an event is unlocked and unseen.
    const OutDoorEventData* bare = Out().GetOutDoorDataByID(102);
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->IsLock());
    EXPECT_FALSE(bare->HasSeen());
    EXPECT_NE(Out().GetOutDoorDataByID(0), nullptr);  // 0 is kept as sent

    // Ops 2 to 4: a held id only takes its flags; a new one queues its notice.
    for (int32_t op : {2, 3, 4}) {
        const int32_t id = 102 + op;  // 104, 105, 106: rows of the outing table
        Out39(op, "{{ID = 101, IsLock = false, HasSeen = true}, {ID = " + std::to_string(id) + "}}");
        EXPECT_EQ(Codes(), std::vector<int32_t>{92}) << op;
    }
    EXPECT_FALSE(Out().GetOutDoorDataByID(101)->IsLock());
    EXPECT_TRUE(Out().GetOutDoorDataByID(101)->HasSeen());
    // No tutorial runner: the notices may not show yet, so they wait in order.
    EXPECT_EQ(Queued(), (std::vector<int32_t>{104, 105, 106}));

    // Once notices may show, the next one opens the outing window with the queue.
    NoviceTeachingUIService::Exists.Fill([] { return true; });
    NoviceTeachingUIService::IsPlaying.Fill([] { return false; });
    std::vector<size_t> opened;
    NoticeServices::WindowOutDoor_Open.Fill([&](std::deque<const OutDoorQueryRow*>* q) { opened.push_back(q->size()); });
    Out39(2, "{{ID = 103}}");
    EXPECT_EQ(opened, std::vector<size_t>{4});
    // An id the outing table lacks is stored but shows nothing.
    Out39(2, "{{ID = 777}}");
    EXPECT_NE(Out().GetOutDoorDataByID(777), nullptr);
    EXPECT_EQ(Queued().size(), 4u);
}

TEST_F(OutDoorTest, EnteringRemovingAndOtherOperations) {
    Out39(1, "{ID = 105}");
    EXPECT_EQ(Out().EnterOutDoorID(), 105);
    Out39(1, "{ID = 0}");
    EXPECT_EQ(Out().EnterOutDoorID(), 0);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{93, 93}));

    Out39(0, "{{ID = 101}, {ID = 102}, {ID = 103}}");
    Out39(5, "{{ID = 102}, {ID = 555}}");
    EXPECT_EQ(Out().GetOutDoorDataByID(102), nullptr);
    ASSERT_EQ(Out().m_UnlockDatas.size(), 2u);
    EXPECT_EQ(Out().m_UnlockDatas.At(1).first, 103);  // the others keep their order
    EXPECT_EQ(Codes(), (std::vector<int32_t>{92, 92}));

    Out39(6, "{{ID = 104}}");
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 6"));
    EXPECT_EQ(Out().GetOutDoorDataByID(104), nullptr);

    // Without the root nothing is written or queued; the refresh still comes.
    DestroyRoot();
    Out39(2, "{{ID = 104}}");
    EXPECT_EQ(Codes(), std::vector<int32_t>{92});
    EXPECT_TRUE(Queued().empty());
}

}  // namespace
