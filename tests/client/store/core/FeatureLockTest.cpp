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
    // the rhythm and note track games' 35 and 36, the pet hub's 37, the show's 38, the stage experts' 39.
    const std::vector<int32_t> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39};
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

namespace {

// The lock list as it was searched: the first entry with the id, by a scan.
const SystemLockState* Scan(const std::vector<SystemLockState>& list, int32_t id) {
    for (const SystemLockState& s : list)
        if (s.m_systemID == id) return &s;
    return nullptr;
}

TEST_F(FeatureLockTest, ALongListOfRecordsKeepsTheEntriesAndLookupsOfAScanAsTheListChanges) {
    // Thousands of ids the table lacks, repeated, then the table's own: appended once each, in arrival order.
    std::vector<SystemLockState> model = Locks().LockList();
    uint32_t seed = 5;
    auto pick = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int32_t>((seed >> 8) % n);
    };
    for (int i = 0; i < 6000; ++i) {
        const int32_t id = i % 3 == 0 ? 1 + pick(40) : 1000 + pick(3000);
        const bool lock = pick(2) == 0, executed = pick(2) == 0;
        Locks().Update(true, id, lock, executed);
        if (SystemLockState* s = const_cast<SystemLockState*>(Scan(model, id))) {
            s->m_isLock = lock;
            s->m_isExecute = executed;
        } else {
            model.emplace_back(id, lock, executed);
        }
    }
    auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<SystemLockState>& list = Locks().LockList();
        ASSERT_EQ(list.size(), model.size());
        for (size_t i = 0; i < list.size(); ++i) {
            ASSERT_EQ(list[i].m_systemID, model[i].m_systemID) << i;
            ASSERT_EQ(list[i].m_isLock, model[i].m_isLock) << i;
            ASSERT_EQ(list[i].m_isExecute, model[i].m_isExecute) << i;
        }
        for (int32_t id = 0; id < 4100; id += 7) ASSERT_EQ(Locks().Find(id), Scan(list, id)) << id;
    };
    same("after the records");
    // A screen's change in place, an entry pushed at the end and the list emptied are seen too.
    Locks().LockList()[3].m_isLock = !Locks().LockList()[3].m_isLock;
    model[3].m_isLock = !model[3].m_isLock;
    Locks().LockList().push_back(SystemLockState{5000, false, true});
    model.emplace_back(5000, false, true);
    same("after a push");
    EXPECT_TRUE(Locks().IsExecute(5000));
    Locks().LockList().clear();
    model.clear();
    same("after a clear");
    EXPECT_FALSE(Locks().IsLock(1));
    Locks().LockList().push_back(SystemLockState{1, true, false});
    EXPECT_TRUE(Locks().IsLock(1));
}

}  // namespace
