/*
 * Checks the life of the DB root: the order in which it makes its stores, what ReSet replaces and
 * keeps, how an empty slot behaves, and what happens after the root is destroyed. Slots can be
 * filled with factories, and the first test puts a probe into each one to log construction and
 * destruction. The other tests run on the built stores and the sample tables. Slots have to be
 * filled before CreateRoot, since the root makes its stores from them; the base fixture restores
 * them at teardown.
 */
#include <utility>

#include "client/store/player/CharDB.h"
#include "client/store/core/MiscDB.h"
#include "client/store/items/ItemmallDB.h"
#include "client/store/items/WelfareDB.h"
#include "tests/client/store/core/StoreTestSupport.h"

namespace {

using storetest::StoreTest;
using EStoreSlot = DB::EStoreSlot;

// A store that says when it is made and dropped.
struct Probe {
    // Shared by all probes and filled in the order of events. Teardown drops probes too, so the
    // lists are cleared in SetUp.
    static inline std::vector<int> made, dropped;
    explicit Probe(int slot) : m_Slot(slot) { made.push_back(slot); }
    // The destructor is not virtual, so a derived probe has to be deleted through its own type.
    ~Probe() { dropped.push_back(m_Slot); }
    int m_Slot;
};
// The clock store stays a clock store: the cache reload after a reset writes into it.
struct SystemProbe : SystemDB, Probe {
    // The store base comes first and Probe second, so the two parts of the object have different
    // addresses.
    SystemProbe() : Probe(static_cast<int>(EStoreSlot::eSS_SystemDB)) {}
};
// So do the stores whose tables the cache reloads.
struct WelfareProbe : WelfareDB, Probe {
    WelfareProbe() : Probe(static_cast<int>(EStoreSlot::eSS_WelfareDB)) {}
};
struct ItemmallProbe : ItemmallDB, Probe {
    ItemmallProbe() : Probe(static_cast<int>(EStoreSlot::eSS_ItemmallDB)) {}
};
// Gives each slot number its own plain function, which fits a slot without a capture. The slots
// the cache reload writes into get a real store with a probe attached, the rest a bare probe.
template <int I>
DB::StorePtr MakeProbe() {
    if constexpr (I == static_cast<int>(EStoreSlot::eSS_SystemDB)) {
        // Converted to the store type before it becomes a void*, so that the void* holds the
        // address of the SystemDB part.
        SystemDB* store = new SystemProbe();
        return DB::StorePtr(store, DB::StoreDeleter{[](void* p) {
                                // The casts undo the conversion step by step: first back to the
                                // type the void* was made from, then down to the probe. Going
                                // straight to SystemProbe would skip the step that finds the whole
                                // object, and deleting as SystemDB would not be sure to log the
                                // drop.
                                delete static_cast<SystemProbe*>(static_cast<SystemDB*>(p));
                            }});
    } else if constexpr (I == static_cast<int>(EStoreSlot::eSS_WelfareDB)) {
        WelfareDB* store = new WelfareProbe();
        return DB::StorePtr(store, DB::StoreDeleter{[](void* p) {
                                delete static_cast<WelfareProbe*>(static_cast<WelfareDB*>(p));
                            }});
    } else if constexpr (I == static_cast<int>(EStoreSlot::eSS_ItemmallDB)) {
        ItemmallDB* store = new ItemmallProbe();
        return DB::StorePtr(store, DB::StoreDeleter{[](void* p) {
                                delete static_cast<ItemmallProbe*>(static_cast<ItemmallDB*>(p));
                            }});
    } else {
        return DB::StorePtr(new Probe(I), DB::StoreDeleter{[](void* p) { delete static_cast<Probe*>(p); }});
    }
}
// The fold over the comma operator fills the slots one by one from 0 upwards, each with the
// factory of its own number.
template <int... I>
void FillAllWithProbes(std::integer_sequence<int, I...>) {
    (DB::FillStoreSlot(static_cast<EStoreSlot>(I), &MakeProbe<I>), ...);
}

class StoreRootTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        Probe::made.clear();
        Probe::dropped.clear();
    }
};

TEST_F(StoreRootTest, StoresAreMadeInCreationOrderAndReSetMakesThemAgain) {
    // The sequence runs from 0 to StoreCount - 1, which covers each slot once.
    FillAllWithProbes(std::make_integer_sequence<int, DB::StoreCount>());
    DB* db = CreateRoot();
    std::vector<int> order(DB::StoreCount);
    for (int i = 0; i < static_cast<int>(DB::StoreCount); ++i) order[static_cast<size_t>(i)] = i;
    EXPECT_EQ(Probe::made, order);
    EXPECT_TRUE(Probe::dropped.empty());
    // The old addresses are only compared later, never followed, since ReSet frees what they point
    // to.
    std::vector<void*> before;
    for (int i = 0; i < static_cast<int>(DB::StoreCount); ++i) before.push_back(db->GetStore(static_cast<EStoreSlot>(i)));

    Probe::made.clear();
    db->ReSet();
    EXPECT_EQ(Probe::made, order);
    // Each old store goes as its replacement arrives.
    EXPECT_EQ(Probe::dropped, order);
    for (int i = 0; i < static_cast<int>(DB::StoreCount); ++i) {
        EXPECT_NE(db->GetStore(static_cast<EStoreSlot>(i)), nullptr);
        // A replacement is made while the old store still occupies its memory, so the two cannot
        // share an address. It may well reuse the address of a store dropped earlier in the same
        // pass.
        EXPECT_NE(db->GetStore(static_cast<EStoreSlot>(i)), before[static_cast<size_t>(i)]);
    }
    // The name is the enumerator without its "eSS_" prefix.
    EXPECT_EQ(DB::StoreName(EStoreSlot::eSS_PVPDB), "PVPDB");
    EXPECT_EQ(DB::StoreName(EStoreSlot::eSS_DailyDialogGiftDB), "DailyDialogGiftDB");
}

TEST_F(StoreRootTest, TheBuiltStoresExistAndEmptySlotsAreListedOnce) {
    LoadTables();
    DB::FillStoreSlot(EStoreSlot::eSS_PsychoTestDB, nullptr);  // an empty slot, whoever fills it later
    DB* db = CreateRoot();
    EXPECT_TRUE(DB::IsValid());
    EXPECT_EQ(DB::instance(), db);
    // The root stays registered and reachable through the static accessors although it is disabled
    // and its object is inactive.
    EXPECT_FALSE(db->enabled());
    EXPECT_FALSE(db->gameObject()->activeSelf());
    ASSERT_NE(DB::Char(), nullptr);
    ASSERT_NE(DB::System(), nullptr);
    ASSERT_NE(DB::Misc(), nullptr);
    ASSERT_NE(DB::Card(), nullptr);
    EXPECT_NE(DB::Channel(), nullptr);
    EXPECT_FALSE(DB::IsStoreSlotFilled(EStoreSlot::eSS_PsychoTestDB));
    EXPECT_EQ(db->GetStore(EStoreSlot::eSS_PsychoTestDB), nullptr);
    // The feature locks come from the unlock table, all locked.
    EXPECT_FALSE(DB::Char()->m_SystemLockData.LockList().empty());
    // With the first build this makes three passes over the empty slot.
    db->ReSet();
    db->ReSet();
    size_t listed = 0;
    for (const std::string& w : m_Log->warnings()) listed += w.find("stores not registered yet") != std::string::npos;
    // Zero is accepted as well, because an earlier test in the same process may already have used
    // up the one listing.
    EXPECT_LE(listed, 1u);  // at most once per process
}

TEST_F(StoreRootTest, ReSetReplacesEveryStoreKeepsIsFirstAndReloadsTheVersions) {
    LoadTables();
    DB* db = CreateRoot();
    db->IsFirst = true;
    DB::System()->DataVersionDict.Set(ZyType::EDataSyncType::eDST_SellRecord, 42);
    // Writes the version to the local cache, the one place from which ReSet can bring it back. The
    // dialog event and the lock change below exist in memory only.
    LocalCache::SaveDataVersion();
    DB::Misc()->SetDialogEvent(ZyDB::EDialogPlayType::eDPT_Cat, "cat_event");
    DB::Char()->UpdateSystemLockData(true, 1, false, true);
    CharDB* oldChar = DB::Char();
    SystemDB* oldSystem = DB::System();

    db->ReSet();
    EXPECT_TRUE(db->IsFirst);
    // Pointers taken before ReSet are stale from here on, which is why the accessors are called
    // again for each check.
    EXPECT_NE(DB::Char(), oldChar);
    EXPECT_NE(DB::System(), oldSystem);
    EXPECT_TRUE(DB::Misc()->DialogEventName().empty());
    EXPECT_EQ(DB::Misc()->DialogPlayType(), ZyDB::EDialogPlayType::eDPT_None);
    EXPECT_TRUE(DB::Char()->m_SystemLockData.IsLock(1));  // back to all locked
    // The clock starts from zero again and needs a new sync.
    EXPECT_EQ(DB::System()->m_SyncServerTime, 0);
    // Only what the local cache holds comes back.
    EXPECT_EQ(DB::System()->GetDataVersion(ZyType::EDataSyncType::eDST_SellRecord), 42);
}

TEST_F(StoreRootTest, ADestroyedRootIsInvalidAndALaterAccessMakesANewOne) {
    LoadTables();
    CreateRoot();
    // The root shares its object with the tables here, so only the component is destroyed and the
    // tables live on.
    DestroyRoot();
    EXPECT_FALSE(DB::IsValid());
    SystemDB* system = DB::System();  // found nowhere: a new root on a new object
    ASSERT_NE(system, nullptr);
    EXPECT_TRUE(DB::IsValid());
    // The name shows that the root did not return to the "QueryDB" object, which still exists.
    EXPECT_EQ(DB::instance()->gameObject()->name(), "DB");
    EXPECT_TRUE(system->DataVersionDict.empty());
}

}  // namespace
