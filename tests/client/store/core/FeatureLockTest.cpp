#include "client/store/player/CharDB.h"
#include "client/store/core/UpdateLockData.h"
#include "tests/client/store/core/StoreTestSupport.h"

namespace {

using storetest::StoreTest;

class FeatureLockTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        LoadTables();
        CreateRoot();
    }
    SystemLockData& Locks() { return DB::Char()->m_SystemLockData; }
    // Flow 46 with the records given as Lua table constructors.
    void Flow(int32_t op, const std::string& records) {
        Lua("LockInfo = {" + records + "}");
        UpdateLockData::OnUpdateLockData(FlowStack(46, op));
        EXPECT_EQ(lua_gettop(m_L), 0);
    }
};

TEST_F(FeatureLockTest, EveryRowOfTheUnlockTableStartsLockedAndUnknownIdsAreOpen) {
    const std::vector<SystemLockState>& list = Locks().LockList();
    // The sample table's rows, in table order: 1 to 9, the home page's 21 to 25, the dots' 26 to 29, the wish tutorial's 30,
    // the normal stage's tutorials 31 and 32, the bubble and message games' 33 and 34,
    // the rhythm and note track games' 35 and 36, the pet hub's 37, the show's 38.
    const std::vector<int32_t> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38};
    ASSERT_EQ(list.size(), ids.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].m_systemID, ids[i]);
        EXPECT_TRUE(list[i].m_isLock);
        EXPECT_FALSE(list[i].m_isExecute);
    }
    EXPECT_FALSE(Locks().CanExecute(3));
    EXPECT_FALSE(Locks().IsLock(99));
    EXPECT_FALSE(Locks().IsExecute(99));
    EXPECT_TRUE(Locks().CanExecute(99));
}

TEST_F(FeatureLockTest, TheInitialStateShowsNothingAndRefreshesOnce) {
    Flow(0, "{LockID = 3, IsLock = false, HasExeNoviceTeach = false}, {LockID = 4, IsLock = false, HasExeNoviceTeach = true}");
    EXPECT_FALSE(Locks().IsLock(3));
    EXPECT_TRUE(Locks().CanExecute(3));
    EXPECT_TRUE(Locks().IsExecute(4));
    EXPECT_FALSE(Locks().CanExecute(4));
    EXPECT_TRUE(m_Screens.toasts.empty());
    EXPECT_TRUE(m_Screens.messages.empty());
    EXPECT_EQ(m_Screens.refreshes, std::vector<int32_t>{127});
}

TEST_F(FeatureLockTest, UnlocksDuringPlayShowTheToastAndQueueTheNotice) {
    struct Case {
        int32_t op;
        const char* records;
        size_t toasts;
        int notices;
    };
    const Case cases[] = {
        // Row 3 has a message (text 1512) and a hint id 1512.
        {1, "{LockID = 3, IsLock = false, HasExeNoviceTeach = false}", 1, 1},
        {2, "{LockID = 3, IsLock = false, HasExeNoviceTeach = false}", 1, 1},
        // Its tutorial already ran: nothing to tell.
        {1, "{LockID = 3, IsLock = false, HasExeNoviceTeach = true}", 0, 0},
        // A row without message or hint, and an id the table lacks.
        {2, "{LockID = 4, IsLock = false, HasExeNoviceTeach = false}, {LockID = 50, IsLock = false, HasExeNoviceTeach = false}", 0, 0},
    };
    for (const Case& c : cases) {
        DB::instance()->ReSet();
        m_Screens = {};
        Flow(c.op, c.records);
        EXPECT_EQ(m_Screens.toasts.size(), c.toasts) << c.records;
        EXPECT_EQ(m_Screens.Messages(5), c.notices) << c.records;
        if (c.toasts) {
            EXPECT_EQ(m_Screens.toasts[0], "卡牌");
        }
        if (c.notices) {
            EXPECT_EQ(m_Screens.messages[0].second, 1512);
        }
        EXPECT_EQ(m_Screens.refreshes, std::vector<int32_t>{127}) << c.records;
    }
    // The id the table lacks was appended after the table's rows.
    EXPECT_EQ(Locks().LockList().back().m_systemID, 50);
    EXPECT_FALSE(Locks().IsLock(50));
}

TEST_F(FeatureLockTest, LockingAgainOnlyChangesTheFlagsAndOtherOperationsAreRefused) {
    Flow(0, "{LockID = 3, IsLock = false, HasExeNoviceTeach = true}");
    m_Screens = {};
    Flow(2, "{LockID = 3, IsLock = true, HasExeNoviceTeach = false}");
    EXPECT_TRUE(Locks().IsLock(3));
    EXPECT_FALSE(Locks().IsExecute(3));
    EXPECT_TRUE(m_Screens.toasts.empty());

    m_Screens = {};
    Flow(3, "{LockID = 3, IsLock = false, HasExeNoviceTeach = false}");
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Unmaintained operator: 3"));
    EXPECT_TRUE(Locks().IsLock(3));
    EXPECT_TRUE(m_Screens.refreshes.empty());
}

TEST_F(FeatureLockTest, RecordsWithoutARootAreDroppedAndTheListNeedsTheTable) {
    DestroyRoot();
    Flow(1, "{LockID = 3, IsLock = false, HasExeNoviceTeach = false}");
    EXPECT_FALSE(DB::IsValid());
    EXPECT_TRUE(m_Screens.toasts.empty());
    m_Tables.reset();
    SystemLockData empty;
    EXPECT_TRUE(empty.LockList().empty());
}

}  // namespace
