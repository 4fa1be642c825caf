/*
 * Keeps server-sent tables in ciphered files on the device, together with the version of each
 * table held. Stores register callbacks per kind; loading reads the versions, then runs the Read
 * and Reload callbacks, and finally removes the versions of tables that were not read. Saving goes
 * the other way: one table's Save callback, then the version list. The onDevice bits link the two,
 * because a version may be stored only while its table's file is known to match. Callbacks must be
 * registered before Start for their tables to be read by it.
 */
#include "client/store/core/LocalCache.h"

#include <array>
#include <bitset>

#include "client/assets/CipherStream.h"
#include "client/store/core/DB.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

using ZyType::EDataSyncType;

namespace {

constexpr int32_t kKinds = static_cast<int32_t>(EDataSyncType::eDST_End);  // 0 to 16

// The file of each kind, in kind order; kinds 3 and 5 have none.
constexpr const char* kFileNames[kKinds] = {
    "IAP", "Shelve", "Gacha", nullptr, "Store", nullptr, "LuckyTree", "Bookmark", "Step",
    "RewardBuff", "Fund", "Pass", "Exchange", "RecommendActivity", "OnlineReward", "PuzzleGacha", "DailyDraw",
};

struct State {
    std::array<LocalCache::CacheTable, kKinds> tables;
    // The kinds whose table on the device matches the versions in memory: read
    // back or written since. Only their versions go to "DataVer".
    std::bitset<kKinds> onDevice;
};
// Built on first use, so a table can be registered before any LocalCache object exists, and the
// registrations outlive that object.
State& TheState() {
    static State s;
    return s;
}

bool InRange(EDataSyncType kind) {
    const int32_t k = static_cast<int32_t>(kind);
    return k >= 0 && k < kKinds;
}
size_t Index(EDataSyncType kind) { return static_cast<size_t>(static_cast<int32_t>(kind)); }

constexpr EDataSyncType kItemmallKinds[] = {EDataSyncType::eDST_IAP, EDataSyncType::eDST_Shelves,
                                            EDataSyncType::eDST_Gacha, EDataSyncType::eDST_Store};

}  // namespace

// Refusing kinds without a file here lets ReadTables pass kFileNames entries to Read without a
// null test. Registering reads nothing by itself; the table waits for the next load.
void LocalCache::RegisterTable(EDataSyncType kind, CacheTable table) {
    ZY_HOTFIX_S("LocalCache.RegisterTable", kind);
    if (!FileName(kind)) {
        engine::Debug::LogError(engine::Format("LocalCache.RegisterTable: kind {0} has no cache file", static_cast<int32_t>(kind)));
        return;
    }
    TheState().tables[Index(kind)] = std::move(table);
}

// With the bit cleared, the next SaveDataVersion leaves this kind's version out, even if its file
// is still there.
void LocalCache::UnregisterTable(EDataSyncType kind) {
    if (!InRange(kind)) return;
    TheState().tables[Index(kind)] = {};
    TheState().onDevice.reset(Index(kind));
}

const char* LocalCache::FileName(EDataSyncType kind) { return InRange(kind) ? kFileNames[Index(kind)] : nullptr; }

std::string LocalCache::FolderPath() {
    return engine::Format("{0}/{1}", engine::Application::persistentDataPath(), FolderName);
}

std::string LocalCache::FilePath(std::string_view fileName, std::string_view extension) {
    return engine::Format("{0}/{1}.{2}", FolderPath(), fileName, extension);
}

void LocalCache::Start() {
    ZY_HOTFIX("LocalCache.Start");
    m_This = this;
    LoadCache();
}

void LocalCache::LoadCache() {
    ZY_HOTFIX_S("LocalCache.LoadCache");
    try {
        // What a write killed before its rename left (it writes "Shelve.bin.tmp", then
        // moves it over "Shelve.bin"): no write runs now, so no such file is in use.
        for (const std::string& file : engine::Files::ListFiles(FolderPath()))
            if (file.ends_with(".tmp")) engine::Files::Delete(file);
        TheState().onDevice.reset();
        // The versions must be in memory before the loop below prunes them; reading them
        // afterwards would bring the pruned ones back.
        LoadDataVersion();
        LoadItemmall();
        LoadWelfare();
        // A table the device does not hold is reported missing, so the server sends it again.
        if (DB::IsValid()) {
            SystemDB* system = DB::System();
            // If "DataVer" lists version 4 for kind 1 but "Shelve" could not be read, that entry
            // goes. Kinds 3 and 5 have no file to lose and keep theirs.
            for (int32_t k = 0; k < kKinds; ++k)
                if (kFileNames[k] && !TheState().onDevice.test(static_cast<size_t>(k)))
                    system->DataVersionDict.Remove(static_cast<EDataSyncType>(k));
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Local cache failed: ") + e.what());
        Clear();
    }
}

void LocalCache::LoadDataVersion() {
    ZY_HOTFIX_S("LocalCache.LoadDataVersion");
    if (!DB::IsValid()) return;
    Read(DataVersionFile, DB::System()->DataVersionDict);
}

// Reads the whole group before the first Reload, so a rebuild can use data from the group's other
// tables. Reload also runs for a table whose file was missing or failed.
void LocalCache::ReadTables(std::initializer_list<EDataSyncType> kinds) {
    ZY_HOTFIX_S("LocalCache.ReadTables");
    State& s = TheState();
    for (EDataSyncType kind : kinds) {
        // This is a reference, not a copy, so a Read callback must not replace or drop its own
        // registration while it runs.
        const CacheTable& table = s.tables[Index(kind)];
        if (!table.Read) continue;
        if (table.Read(kFileNames[Index(kind)]) == EReadResult::eRR_Loaded) s.onDevice.set(Index(kind));
    }
    // Copies: a rebuild may register or unregister tables.
    for (EDataSyncType kind : kinds) {
        const std::function<void()> reload = s.tables[Index(kind)].Reload;
        if (reload) reload();
    }
}

void LocalCache::LoadItemmall() {
    ZY_HOTFIX_S("LocalCache.LoadItemmall");
    if (!DB::IsValid()) return;
    // The kinds are spelled out by index, so one added to kItemmallKinds must be added here too.
    // Otherwise it would not be read and LoadCache would remove its version.
    ReadTables({kItemmallKinds[0], kItemmallKinds[1], kItemmallKinds[2], kItemmallKinds[3]});
}

void LocalCache::LoadWelfare() {
    ZY_HOTFIX_S("LocalCache.LoadWelfare");
    if (!DB::IsValid()) return;
    ReadTables({EDataSyncType::eDST_LuckyTree, EDataSyncType::eDST_Bookmark, EDataSyncType::eDST_Step,
                EDataSyncType::eDST_RewardBuff, EDataSyncType::eDST_Fund, EDataSyncType::eDST_Pass,
                EDataSyncType::eDST_Exchange, EDataSyncType::eDST_RecommendActivity, EDataSyncType::eDST_OnlineReward,
                EDataSyncType::eDST_PuzzleGacha, EDataSyncType::eDST_DailyDraw});
}

// Empties the versions and the tables in memory together, since a version left behind would claim
// data that is gone. Files stay; ClearCache deletes those first.
void LocalCache::Clear() {
    ZY_HOTFIX_S("LocalCache.Clear");
    if (!DB::IsValid()) return;
    DB::System()->DataVersionDict.Clear();
    for (int32_t k = 0; k < kKinds; ++k) {
        const std::function<void()> clear = TheState().tables[static_cast<size_t>(k)].Clear;
        if (clear) clear();
    }
}

void LocalCache::ClearCache() {
    ZY_HOTFIX_S("LocalCache.ClearCache");
    // The engine keeps no download cache of its own: the folder is all there is.
    const std::string folder = FolderPath();
    if (engine::Files::IsDirectory(folder) && !engine::Files::DeleteDirectory(folder))
        engine::Debug::LogError("LocalCache.ClearCache: could not delete " + folder);
    TheState().onDevice.reset();
    Clear();
}

void LocalCache::SaveDataVersion() {
    ZY_HOTFIX_S("LocalCache.SaveDataVersion");
    if (!DB::IsValid()) return;
    const State& s = TheState();
    engine::OrderedMap<EDataSyncType, int32_t> held;
    // With versions {0: 7, 1: 4, 3: 2} and only kind 0 on the device, {0: 7, 3: 2} is written:
    // kind 1 is held back, while kind 3 has no file to wait for. The dictionary in memory keeps
    // all three.
    for (const auto& [kind, version] : DB::System()->DataVersionDict) {
        const bool hasFile = InRange(kind) && kFileNames[Index(kind)];
        if (!hasFile || s.onDevice.test(Index(kind))) held.Set(kind, version);
    }
    Save(DataVersionFile, held);
}

// The version stored is the one in DataVersionDict at this moment, so it must be updated before
// the call.
void LocalCache::SaveCache(EDataSyncType type) {
    ZY_HOTFIX_S("LocalCache.SaveCache", type);
    if (!InRange(type) || !kFileNames[Index(type)] || !DB::IsValid()) return;
    State& s = TheState();
    try {
        const std::function<bool(const std::string&)> save = s.tables[Index(type)].Save;
        const bool saved = save && save(kFileNames[Index(type)]);
        // A missing callback counts as not saved, just like a failed one.
        s.onDevice.set(Index(type), saved);
    } catch (const std::exception& e) {
        s.onDevice.reset(Index(type));
        LogFailure("Save", kFileNames[Index(type)], e.what());
    }
    // Runs after a failure too, so that the kind's old version leaves "DataVer". Writing it after
    // the table means a kill in between leaves an older version beside the newer table, not the
    // reverse.
    SaveDataVersion();
}

// Writes the complete image to a temporary file and only then renames it, so a failed write leaves
// the previous file untouched. Reading needs the same fileName, as it is the key.
bool LocalCache::WriteImage(const std::string& fileName, std::string_view extension, const std::vector<uint8_t>& image) {
    const std::string folder = FolderPath();
    if (!engine::Files::IsDirectory(folder) && !engine::Files::CreateDirectory(folder)) {
        LogFailure("Save", fileName, ("could not create " + folder).c_str());
        return false;
    }
    const std::string path = FilePath(fileName, extension);
    const std::string temp = path + ".tmp";
    {
        // Ciphered under the final name: the key is the name, not the path.
        CipherStream::AESStream stream(temp, engine::FileMode::Create, fileName, engine::FileAccess::Write);
        if (!stream.IsOpen()) {
            LogFailure("Save", fileName, stream.error().c_str());
            return false;
        }
        std::vector<uint8_t> bytes = image;  // the stream ciphers in place
        const bool ok = stream.Write(bytes.data(), 0, static_cast<int64_t>(bytes.size())) && stream.Flush();
        stream.Close();
        if (!ok) {
            engine::Files::Delete(temp);
            LogFailure("Save", fileName, "the write did not complete");
            return false;
        }
    }
    if (!engine::Files::Rename(temp, path)) {
        engine::Files::Delete(temp);
        LogFailure("Save", fileName, "could not move the new file into place");
        return false;
    }
    return true;
}

// Gives eRR_Missing without logging, since having no file yet is normal on a first run. Use the
// image only on eRR_Loaded: a failed read may leave it resized and partly filled. An empty file
// loads as an empty image.
LocalCache::EReadResult LocalCache::ReadImage(const std::string& fileName, std::string_view extension,
                                              std::vector<uint8_t>& image) {
    const std::string folder = FolderPath();
    if (!engine::Files::IsDirectory(folder)) engine::Files::CreateDirectory(folder);
    const std::string path = FilePath(fileName, extension);
    if (!engine::Files::Exists(path)) return EReadResult::eRR_Missing;
    CipherStream::AESStream stream(path, engine::FileMode::Open, fileName, engine::FileAccess::Read);
    if (!stream.IsOpen()) {
        LogFailure("Read", fileName, stream.error().c_str());
        return EReadResult::eRR_Failed;
    }
    const int64_t length = stream.Length();
    if (length < 0) {
        LogFailure("Read", fileName, "could not tell its length");
        return EReadResult::eRR_Failed;
    }
    image.resize(static_cast<size_t>(length));
    if (length > 0 && !stream.ReadExactly(image.data(), length)) {
        LogFailure("Read", fileName, "the read did not complete");
        return EReadResult::eRR_Failed;
    }
    return EReadResult::eRR_Loaded;
}

// For a file that was read but whose content is no use: once deleted, the next ReadImage reports
// it missing instead of failing on it again.
void LocalCache::DropUnreadable(const std::string& fileName, std::string_view extension, const char* why) {
    LogFailure("Read", fileName, why);
    engine::Files::Delete(FilePath(fileName, extension));
}

void LocalCache::LogFailure(const char* what, const std::string& fileName, const char* why) {
    engine::Debug::LogError(engine::Format("LocalCache.{0} {1}: {2}", what, fileName, why));
}
