/*
 * Drives the on-device cache of store tables from end to end, then its record reader and writer
 * alone. The fixture registers its own map of shelves as the table of one data kind, so raising
 * that kind's version saves the map and the version list, and resetting the stores loads both
 * again through the registered callbacks. Between save and load the tests damage, swap, block or
 * delete files. They then compare three things: what memory holds, which versions are still known,
 * and what was logged. A version that reads 0 after a load means the table will be requested
 * again, so it has to agree with the state of its file.
 */
#include <filesystem>
#include <map>
#include <stdexcept>

#include "client/assets/CipherStream.h"
#include "client/store/core/UpdateDataVersionData.h"
#include "tests/client/store/core/StoreTestSupport.h"

// A shelf entry as a store would cache it.
struct TestShelf {
    // The fields between them cover an integer, a text, a floating-point number and a nested list,
    // so a single shelf puts each of these through the record format.
    int32_t m_ID = 0;
    std::string m_Name;
    double m_Price = 0;
    std::vector<int32_t> m_Tags;
    // The defaulted comparison takes in each field, so comparing two whole maps after a restart
    // catches a loss in any one of them. It also catches a new field that is set to something but
    // was not added to CacheWrite and CacheRead.
    bool operator==(const TestShelf&) const = default;
};
// Declared in the namespace of TestShelf, so argument-dependent lookup can find it when a
// container of shelves is written. The order of the calls is the layout on the device, and
// CacheRead has to follow it.
void CacheWrite(CacheWriter& w, const TestShelf& s) {
    CacheWrite(w, s.m_ID);
    CacheWrite(w, s.m_Name);
    CacheWrite(w, s.m_Price);
    CacheWrite(w, s.m_Tags);
}
// Must take the fields in the order CacheWrite put them. A reader that expects another type at
// some position is refused with "a field of another type", as a later test shows.
void CacheRead(CacheReader& r, TestShelf& s) {
    CacheRead(r, s.m_ID);
    CacheRead(r, s.m_Name);
    CacheRead(r, s.m_Price);
    CacheRead(r, s.m_Tags);
}

namespace {

using storetest::StoreTest;
using ZyType::EDataSyncType;
using Shelves = std::map<uint32_t, TestShelf>;

class LocalCacheTest : public StoreTest {
protected:
    // Registration comes after CreateRoot, so the callbacks set here are the latest ones for the
    // kind. The shelves and the counter are cleared after it too, so loading done while the root
    // was built does not count.
    void SetUp() override {
        StoreTest::SetUp();
        LoadTables();
        CreateRoot();
        m_Shelves.clear();
        m_Reloads = 0;
        // The callbacks are positional: save under a name, read under a name, a step run after
        // loading, and emptying the table in memory. They capture this, which ties the
        // registration to the life of the fixture.
        LocalCache::RegisterTable(EDataSyncType::eDST_Shelves,
                                  {[this](const std::string& n) { return LocalCache::Save(n, m_Shelves); },
                                   [this](const std::string& n) { return LocalCache::Read(n, m_Shelves); },
                                   [this] {
                                       // Counted before the possible throw, so a run that fails is
                                       // counted as well.
                                       ++m_Reloads;
                                       if (m_ReloadFails) throw std::runtime_error("the shelf index broke");
                                   },
                                   [this] { m_Shelves.clear(); }});
    }
    // The callbacks point into this fixture, so they are taken out before the stores are torn down
    // and the object goes away.
    void TearDown() override {
        LocalCache::UnregisterTable(EDataSyncType::eDST_Shelves);
        StoreTest::TearDown();
    }
    SystemDB& System() { return *DB::System(); }
    // The cache names this kind's file without the final s of the enumerator. The name matters
    // beyond the path, because the file is also keyed by it.
    std::string ShelvePath() { return LocalCache::FilePath("Shelve"); }
    // The cache as it stands on the device, read into fresh stores.
    void Restart() {
        // The planted shelf 999 tells three outcomes apart: replaced by the file's shelves, left
        // alone (one entry, 999) or cleared (none).
        m_Shelves = {{999, {999, "stale", 0, {}}}};  // what the store held before
        // Errors from saving are dropped here, so whatever the log holds afterwards was caused by
        // the load.
        m_Log->Clear();
        DB::instance()->ReSet();
    }
    // Saves a table with the awkward values in it: names outside ASCII, an empty name, a negative
    // price, and both empty and filled tag lists. UpdateDataVersion does the work, since it
    // records the version in memory and writes the table and the version list.
    void SaveShelves(int32_t version) {
        m_Shelves = {{1, {1, "禮包", 60.5, {3, 4}}}, {2, {2, "月卡", 150, {}}}, {7, {7, "", -1, {9}}}};
        System().UpdateDataVersion(EDataSyncType::eDST_Shelves, version);
    }
    // Gives the bytes as they lie on the device, still ciphered, so a test can damage or compare
    // them without going through the cache.
    std::vector<uint8_t> Bytes(const std::string& path) {
        std::vector<uint8_t> b;
        engine::Files::ReadAllBytes(path, b);
        return b;
    }

    Shelves m_Shelves;
    // Runs of the after-load step since SetUp; a single Restart brings it to 1.
    int m_Reloads = 0;
    // While true, the after-load step throws, as a store would whose index cannot be rebuilt.
    bool m_ReloadFails = false;
};

// The folder is removed first, so the component has to create it. An absent version file or table
// counts as a normal first start, not as an error.
TEST_F(LocalCacheTest, AFirstRunFindsNothingAndSaysNothing) {
    std::filesystem::remove_all(LocalCache::FolderPath());
    engine::GameObject::Create("Boot")->AddComponent<LocalCache>();
    Frames(1);
    EXPECT_EQ(LocalCache::m_This.get() != nullptr, true);
    EXPECT_TRUE(engine::Files::IsDirectory(LocalCache::FolderPath()));
    EXPECT_TRUE(System().DataVersionDict.empty());
    EXPECT_TRUE(m_Shelves.empty());
    // The after-load step runs even though no file was found, so a store can rely on it at each
    // start.
    EXPECT_EQ(m_Reloads, 1);
    EXPECT_TRUE(m_Log->errors().empty());
}

TEST_F(LocalCacheTest, TablesAndVersionsRoundTripThroughRealCiphertext) {
    // This kind has no file of its own, so its new version stays in memory until a kind with a
    // file is saved and the version list is written along with it.
    System().UpdateDataVersion(EDataSyncType::eDST_SellRecord, 5);  // memory only
    EXPECT_FALSE(engine::Files::Exists(LocalCache::FilePath("DataVer")));
    SaveShelves(7);
    EXPECT_TRUE(engine::Files::Exists(ShelvePath()));
    EXPECT_TRUE(engine::Files::Exists(LocalCache::FilePath("DataVer")));
    // Writes go through a ".tmp" file beside the target, and a finished save must not leave one
    // behind.
    for (const std::string& f : engine::Files::ListFiles(LocalCache::FolderPath()))
        EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
    // Copied because Restart overwrites m_Shelves with the stale entry.
    const Shelves saved = m_Shelves;

    // On the device the file is ciphered; keyed by its name it reads back plain.
    const std::vector<uint8_t> stored = Bytes(ShelvePath());
    // Has to be fatal, since the next check reads four bytes from the start. The header is longer
    // than that: seven bytes are refused elsewhere as shorter than it.
    ASSERT_GT(stored.size(), CacheFile::HeaderSize);
    EXPECT_NE(std::string(stored.begin(), stored.begin() + 4), "ZYLC");
    // The third argument is the key, the bare table name without folder or extension. Opening the
    // stream directly proves the format without help from LocalCache.
    CipherStream::AESStream plain(ShelvePath(), engine::FileMode::Open, "Shelve", engine::FileAccess::Read);
    uint8_t magic[4] = {};
    ASSERT_TRUE(plain.ReadExactly(magic, 4));
    EXPECT_EQ(std::string(magic, magic + 4), "ZYLC");

    Restart();
    EXPECT_EQ(m_Shelves, saved);
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_Shelves), 7);
    // The version list is written whole, so the save of the shelves carried this 5 to the device.
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_SellRecord), 5);
    EXPECT_EQ(m_Reloads, 1);
    EXPECT_TRUE(m_Log->errors().empty());

    // A shorter table over a longer one reads back as the shorter one.
    m_Shelves = {{3, {3, "x", 1, {}}}};
    // The file before this held three shelves and this one holds a single shelf, so a write that
    // left the old tail in place would show after the restart.
    System().UpdateDataVersion(EDataSyncType::eDST_Shelves, 8);
    Restart();
    ASSERT_EQ(m_Shelves.size(), 1u);
    EXPECT_EQ(m_Shelves.at(3).m_Name, "x");
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_Shelves), 8);
}

TEST_F(LocalCacheTest, BadFilesAreLoggedDroppedAndTheirTablesReportedMissing) {
    // One way to spoil a stored file: damage edits the ciphered bytes in place, and logged is a
    // part of the message the load must give for it.
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* logged;
    };
    // The first case flips one bit past the middle; in a file of 100 bytes that is byte 60.
    // Cutting three bytes leaves the header whole, so the loss is noticed as truncation, while 7
    // and 0 bytes do not even fill the header and share a message.
    const Case cases[] = {
        {"corrupt", [](std::vector<uint8_t>& b) { b[b.size() / 2 + 10] ^= 0x40; }, "the file is corrupt"},
        {"truncated", [](std::vector<uint8_t>& b) { b.resize(b.size() - 3); }, "truncated"},
        {"too short", [](std::vector<uint8_t>& b) { b.resize(7); }, "shorter than its header"},
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }, "shorter than its header"},
    };
    for (const Case& c : cases) {
        // Set anew in each round and before SaveShelves, so the version list written there
        // contains the 5 that the last check of the round expects back.
        System().UpdateDataVersion(EDataSyncType::eDST_SellRecord, 5);
        SaveShelves(7);
        std::vector<uint8_t> b = Bytes(ShelvePath());
        c.damage(b);
        // In the "empty" case this leaves a file of zero bytes. It still exists, so it counts as
        // damaged and not as missing, which would log nothing.
        ASSERT_TRUE(engine::Files::WriteAllBytes(ShelvePath(), b.data(), b.size()));
        Restart();
        EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "LocalCache.Read Shelve")) << c.name;
        EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, c.logged)) << c.name;
        EXPECT_FALSE(engine::Files::Exists(ShelvePath())) << c.name;                 // dropped
        // The one entry is the stale 999 from Restart. The saved table has three, so a load that
        // stopped halfway or cleared the map would be noticed.
        EXPECT_EQ(m_Shelves.size(), 1u) << c.name;                                     // left as it was
        EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_Shelves), 0) << c.name;  // asked for again
        // A bad table costs its own version and no other: the version list is a separate file and
        // was not damaged.
        EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_SellRecord), 5) << c.name;
    }
}

TEST_F(LocalCacheTest, AFileUnderAnotherNameOrOfAnotherLayoutIsRefused) {
    SaveShelves(7);
    // The version file copied over the shelf file: keyed by another name.
    std::filesystem::copy_file(LocalCache::FilePath("DataVer"), ShelvePath(), std::filesystem::copy_options::overwrite_existing);
    Restart();
    // The copied file is intact and fails only because it was ciphered under "DataVer", hence a
    // message of its own instead of the one for corruption.
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "not a cache file of this name"));
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_Shelves), 0);

    // Records read as another type, or of another layout version.
    SaveShelves(7);
    // The key type matches the saved map, but the value does not: after the first key the file has
    // the integer m_ID where a text is expected.
    std::map<uint32_t, std::string> other;
    EXPECT_EQ(LocalCache::Read("Shelve", other), LocalCache::EReadResult::eRR_Failed);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "a field of another type"));
    // Saved again so the next read starts from a good file, whatever the refused read did to the
    // last one.
    SaveShelves(7);
    // The last argument asks for layout 2, while Save wrote the file with its default layout.
    EXPECT_EQ(LocalCache::Read("Shelve", m_Shelves, LocalCache::Extension, 2), LocalCache::EReadResult::eRR_Failed);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "records of another layout"));
}

TEST_F(LocalCacheTest, AMissingTableOrAFailedWriteLeavesItsVersionOut) {
    SaveShelves(7);
    // The version list still says 7 for the shelves. The load must not believe it without the
    // table, or the client would hold no shelves and never ask for them.
    engine::Files::Delete(ShelvePath());
    Restart();
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_Shelves), 0);
    EXPECT_TRUE(m_Log->errors().empty());  // a missing file is no failure

    // The table cannot be written: the versions on the device leave it out.
    System().UpdateDataVersion(EDataSyncType::eDST_SellRecord, 5);
    // A directory at the file's own path makes the write fail without touching permissions.
    std::filesystem::create_directories(ShelvePath());
    SaveShelves(9);
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_Shelves), 9);  // memory keeps it this session
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "LocalCache.Save Shelve"));
    // Removed so the restart meets a missing file, the quiet case above, and the result depends on
    // the version list alone.
    std::filesystem::remove_all(ShelvePath());
    Restart();
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_Shelves), 0);
    // The failed table did not stop the version list from being written; it went out with this
    // kind and without the shelves.
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_SellRecord), 5);
}

TEST_F(LocalCacheTest, ANewFileTakesItsPlaceOnlyWhenWhole) {
    SaveShelves(7);
    const Shelves saved = m_Shelves;
    const std::string temp = ShelvePath() + ".tmp";

    // What a write cut off by a crash leaves beside the file is never read, and the
    // next start removes it (and any other file's): it would stay for good otherwise.
    const std::vector<uint8_t> garbage(64, 0x5a);
    ASSERT_TRUE(engine::Files::WriteAllBytes(temp, garbage.data(), garbage.size()));
    // This table has no file of its own here, only the leftover, so the cleaning cannot depend on
    // the tables that were saved.
    const std::string otherTemp = LocalCache::FilePath("Gacha") + ".tmp";
    ASSERT_TRUE(engine::Files::WriteAllBytes(otherTemp, garbage.data(), garbage.size()));
    // Taken before the restart to show below that loading does not rewrite a good file.
    const std::vector<uint8_t> whole = Bytes(ShelvePath());
    Restart();
    EXPECT_EQ(m_Shelves, saved);
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_Shelves), 7);
    EXPECT_TRUE(m_Log->errors().empty());
    EXPECT_FALSE(engine::Files::Exists(temp));
    EXPECT_FALSE(engine::Files::Exists(otherTemp));
    EXPECT_EQ(Bytes(ShelvePath()), whole);

    // A write that cannot complete leaves the previous file whole; its version is
    // left out, so the next login asks for the table again.
    engine::Files::Delete(temp);
    // A directory under the temporary name stops the write at its first stage, before the real
    // file is touched.
    std::filesystem::create_directories(temp);
    m_Shelves = {{5, {5, "new", 2, {}}}};
    System().UpdateDataVersion(EDataSyncType::eDST_Shelves, 9);
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "LocalCache.Save Shelve"));
    std::filesystem::remove_all(temp);
    Restart();
    // The old shelves come back together with version 0: there is something to show, and the table
    // is still requested again.
    EXPECT_EQ(m_Shelves, saved);
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_Shelves), 0);

    // The next whole write replaces it.
    m_Shelves = {{5, {5, "new", 2, {}}}};
    System().UpdateDataVersion(EDataSyncType::eDST_Shelves, 9);
    Restart();
    EXPECT_EQ(m_Shelves.size(), 1u);
    EXPECT_EQ(m_Shelves.at(5).m_Name, "new");
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_Shelves), 9);
    // The temporary file has become the real one, so nothing is left under its name.
    EXPECT_FALSE(engine::Files::Exists(temp));
}

TEST_F(LocalCacheTest, KindsWithoutAFileSaveNothing) {
    // 3 is the number of eDST_SellRecord, as the message built further down uses it; 99 appears
    // there too as a kind without a file.
    for (int32_t kind : {3, 5, 17, -1, 99}) {
        // Set writes straight into the dictionary and saves nothing, so the explicit SaveCache
        // call is the one under test.
        System().DataVersionDict.Set(static_cast<EDataSyncType>(kind), 1);
        LocalCache::SaveCache(static_cast<EDataSyncType>(kind));
    }
    EXPECT_TRUE(engine::Files::ListFiles(LocalCache::FolderPath()).empty());
    // A kind whose store has not registered its table (taken away here) writes the versions only, without it.
    LocalCache::UnregisterTable(EDataSyncType::eDST_Store);
    // Writes the version list but no table, and leaves this kind out of it, since nothing on the
    // device would back its version.
    System().UpdateDataVersion(EDataSyncType::eDST_Store, 4);
    EXPECT_FALSE(engine::Files::Exists(LocalCache::FilePath("Store")));
    Restart();
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_Store), 0);
    // The list written for eDST_Store took along the other kinds held in memory, so 99 returns
    // with the 1 it was given in the loop.
    EXPECT_EQ(System().GetDataVersion(static_cast<EDataSyncType>(99)), 1);
}

TEST_F(LocalCacheTest, AFailureWhileLoadingClearsTheCachedTablesInMemory) {
    System().UpdateDataVersion(EDataSyncType::eDST_SellRecord, 5);
    SaveShelves(7);
    // The tables are read properly and the step after them throws, so this is a failure with data
    // already in memory.
    m_ReloadFails = true;
    Restart();
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Local cache failed: the shelf index broke"));
    // The version 5 of the sell records goes as well: after such a failure no version is kept, and
    // everything is requested again.
    EXPECT_TRUE(System().DataVersionDict.empty());
    EXPECT_TRUE(m_Shelves.empty());
    EXPECT_TRUE(engine::Files::Exists(ShelvePath()));  // the files stay
}

TEST_F(LocalCacheTest, ClearCacheDeletesTheFolderAndEmptiesTheTables) {
    SaveShelves(7);
    LocalCache::ClearCache();
    EXPECT_FALSE(engine::Files::IsDirectory(LocalCache::FolderPath()));
    EXPECT_TRUE(System().DataVersionDict.empty());
    EXPECT_TRUE(m_Shelves.empty());
    m_Shelves = {{1, {}}};
    // Set is used instead of UpdateDataVersion so that no save can bring the folder back before
    // the second ClearCache.
    System().DataVersionDict.Set(EDataSyncType::eDST_Gacha, 1);
    LocalCache::ClearCache();  // no folder: the memory is emptied all the same
    EXPECT_TRUE(m_Shelves.empty());
    EXPECT_TRUE(System().DataVersionDict.empty());
    EXPECT_TRUE(m_Log->errors().empty());
}

// Works on records in memory only, with no file, cipher or fixture.
TEST(CacheRecordTest, ContainersNestAndCountsAreChecked) {
    PairDictionary<uint32_t, uint32_t, std::vector<std::string>> pools;
    pools.GetOrNewValue(1, 2) = {"a", "b"};
    // An empty list under a key pair is still an entry and must survive, which is why Count is 3
    // below.
    pools.GetOrNewValue(1, 3) = {};
    pools.GetOrNewValue(4, 2) = {"c"};
    engine::OrderedMap<EDataSyncType, int32_t> versions;
    // Step goes in before IAP, and the map keeps that order; the check on At(0) shows that the
    // record does too.
    versions.Set(EDataSyncType::eDST_Step, 3);
    versions.Set(EDataSyncType::eDST_IAP, 1);
    CacheWriter w;
    CacheWrite(w, pools);
    CacheWrite(w, versions);
    CacheWrite(w, true);
    CacheWrite(w, int64_t{-5});
    CacheWrite(w, 1.25f);

    // Values have no names in the record, so they are taken in the order they were written: pools,
    // versions, bool, integer, float.
    CacheReader r(w.bytes().data(), w.bytes().size());
    decltype(pools) pools2;
    decltype(versions) versions2;
    CacheRead(r, pools2);
    CacheRead(r, versions2);
    EXPECT_TRUE(r.Bool());
    EXPECT_EQ(r.Int64(), -5);
    EXPECT_EQ(r.Float(), 1.25f);
    // End throws if bytes are left over, so passing here proves that the reads consumed exactly
    // what was written.
    r.End();
    EXPECT_EQ(pools2.Count(), 3);
    EXPECT_EQ(*pools2.TryGetValue(1, 2), (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(versions2.size(), 2u);
    EXPECT_EQ(versions2.At(0).first, EDataSyncType::eDST_Step);  // the order kept

    // A count that claims more than the record holds is refused before anything is made.
    CacheWriter big;
    // Claims 1,073,741,824 elements with nothing behind the count. As int32_t they would need 4
    // GiB, so the check has to come before the vector is sized.
    big.Count(1u << 30);
    CacheReader rb(big.bytes().data(), big.bytes().size());
    std::vector<int32_t> v;
    EXPECT_THROW(CacheRead(rb, v), CacheFormatError);
    // So is a text longer than the record, and bytes left over.
    CacheWriter text;
    text.Text("abcdef");
    // Dropping the last two bytes leaves a text that claims more than the record still holds.
    std::vector<uint8_t> cut(text.bytes().begin(), text.bytes().end() - 2);
    CacheReader rt(cut.data(), cut.size());
    EXPECT_THROW(rt.Text(), CacheFormatError);
    // Only the pools are read this time, so the versions and the single values behind them are
    // still unread when End is called.
    CacheReader rest(w.bytes().data(), w.bytes().size());
    decltype(pools) p3;
    CacheRead(rest, p3);
    EXPECT_THROW(rest.End(), CacheFormatError);
}

}  // namespace

namespace {

// Compares two ways to the same state: one UpdateDataVersion per record, and one message handled
// as a whole. Memory and files must come out equal, including the order of the versions, while the
// message saves a table once and not once per record.
TEST_F(LocalCacheTest, AMessageOfManyVersionsSavesEachKindOnceAndLeavesTheFilesOfASavePerRecord) {
    // Shelves and shops have files, sell records and kind 99 none; the message ends on one without.
    const EDataSyncType kinds[] = {EDataSyncType::eDST_Shelves, EDataSyncType::eDST_SellRecord, EDataSyncType::eDST_Store,
                                   static_cast<EDataSyncType>(99)};
    std::string records = "DataVersionInfo = {";
    std::vector<std::pair<EDataSyncType, int32_t>> versions;
    for (int32_t i = 0; i < 300; ++i) {
        // 7 leaves 3 when divided by 4, so the index runs 0, 3, 2, 1 and repeats; each kind gets
        // 75 of the 300 records, with rising versions.
        const EDataSyncType kind = kinds[(i * 7) % 4];
        versions.emplace_back(kind, 100 + i);
        records += "{Type=" + std::to_string(static_cast<int32_t>(kind)) + ",TimeVersion=" + std::to_string(100 + i) + "},";
    }
    // A lower version, 9 after 399, closes the message: the last record wins, not the highest
    // number.
    versions.emplace_back(EDataSyncType::eDST_SellRecord, 9);
    records += "{Type=3,TimeVersion=9}}";
    SaveShelves(1);
    // A save per record, as the versions were kept.
    for (const auto& [kind, version] : versions) System().UpdateDataVersion(kind, version);
    std::vector<std::pair<EDataSyncType, int32_t>> inMemory, onDevice;
    for (const auto& [kind, version] : System().DataVersionDict) inMemory.emplace_back(kind, version);
    Restart();
    for (const auto& [kind, version] : System().DataVersionDict) onDevice.emplace_back(kind, version);
    const Shelves saved = m_Shelves;
    ASSERT_FALSE(saved.empty());

    // The message: the same memory and the same files, each kind's table saved once.
    LocalCache::ClearCache();
    // Puts back the state the first pass began from, since ClearCache has emptied memory and
    // deleted the folder.
    SaveShelves(1);
    int saves = 0;
    // Replaces the fixture's callbacks to count saves from here on, after SaveShelves has done its
    // own. It refers to the local counter, so it may not be called once the test body has ended;
    // TearDown unregisters the kind.
    LocalCache::RegisterTable(EDataSyncType::eDST_Shelves,
                              {[&](const std::string& n) { return ++saves, LocalCache::Save(n, m_Shelves); },
                               [this](const std::string& n) { return LocalCache::Read(n, m_Shelves); }, [] {},
                               [this] { m_Shelves.clear(); }});
    Lua(records);
    UpdateDataVersionData::OnUpdateDataVersionData(FlowStack(65, 0));
    EXPECT_EQ(saves, 1);
    std::vector<std::pair<EDataSyncType, int32_t>> held;
    for (const auto& [kind, version] : System().DataVersionDict) held.emplace_back(kind, version);
    EXPECT_EQ(held, inMemory);
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_SellRecord), 9);
    Restart();
    held.clear();
    for (const auto& [kind, version] : System().DataVersionDict) held.emplace_back(kind, version);
    EXPECT_EQ(held, onDevice);
    EXPECT_EQ(m_Shelves, saved);
    // Read back: the sell records' version of the record before the last one with a file.
    EXPECT_EQ(System().GetDataVersion(EDataSyncType::eDST_SellRecord), 100 + 295);
}

}  // namespace
