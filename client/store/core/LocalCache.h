#pragma once
// The device copy of the server-sent tables: one ciphered file per table in
// "CacheTable" of the persistent folder ("CacheTable/{name}.bin", AES counter
// mode keyed by the name), read back at start-up and after every return to
// login, written whenever the server announces a new version of its kind. With
// the after-login request the client reports the version of every table it
// holds, so the server sends only what changed.
//
// The versions on the device never run ahead of the data: a table is written
// before the version file, a table that was not written or not read back has
// its version left out (the server then sends it again), and every file is
// written to a temporary file beside it and renamed into place. A file that
// cannot be read (truncated, corrupt, of another name or build) is logged,
// deleted, and its table stays as it was.
//
// The tables of the item mall and the welfare store register here when their
// stores are built (RegisterTable): until then their files are neither read
// nor written. The data-version file "DataVer" is always handled.
//
// The component on the boot object loads the cache when it starts; the entry
// points are static and work without it. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "client/store/core/CacheRecord.h"
#include "client/store/core/SystemDB.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LocalCache : public engine::Behaviour {
public:
    static constexpr const char* FolderName = "CacheTable";
    static constexpr const char* Extension = "bin";
    static constexpr const char* DataVersionFile = "DataVer";

    enum class EReadResult { eRR_Missing, eRR_Loaded, eRR_Failed };

    // One cached table, registered by its store: Save writes the store
    // member (LocalCache::Save(name, DB::Itemmall()->AllShelvesInfo)), Read reads
    // it back (LocalCache::Read(...)), Reload rebuilds the store's indexes after
    // its group is read, Clear empties it in memory. Any may be empty.
    struct CacheTable {
        std::function<bool(const std::string& fileName)> Save;
        std::function<EReadResult(const std::string& fileName)> Read;
        std::function<void()> Reload;
        std::function<void()> Clear;
    };
    static void RegisterTable(ZyType::EDataSyncType kind, CacheTable table);
    static void UnregisterTable(ZyType::EDataSyncType kind);
    // The file name of a kind ("Shelve"), or nothing for a kind without a file.
    static const char* FileName(ZyType::EDataSyncType kind);

    // The component carried by the boot object; set when it starts.
    static inline engine::Ref<LocalCache> m_This;

    // Versions, then the item-mall tables, then the welfare tables, each group
    // followed by its index rebuilds; any failure in between logs "Local cache
    // failed: " and empties the cached tables and the versions in memory.
    static void LoadCache();
    static void LoadDataVersion();
    static void LoadItemmall();
    static void LoadWelfare();
    // Empties the versions and the shelf, shop and welfare tables in memory; no file is touched.
    static void Clear();
    // Deletes the folder with every file, then Clear.
    static void ClearCache();
    // Writes the versions of the tables held on the device to "DataVer".
    static void SaveDataVersion();
    // The kind's table, then the versions; nothing for a kind without a file.
    static void SaveCache(ZyType::EDataSyncType type);

    static std::string FolderPath();
    static std::string FilePath(std::string_view fileName, std::string_view extension = Extension);

    // One member to or from one file, in the record format of CacheRecord.h.
    // Failures are logged; Read leaves the member as it was unless the whole
    // file was read.
    template <class T>
    static bool Save(const std::string& fileName, const T& member, std::string_view extension = Extension,
                     uint32_t layoutVersion = 1) {
        try {
            CacheWriter w;
            CacheWrite(w, member);
            return WriteImage(fileName, extension, CacheFile::Pack(w.bytes(), layoutVersion));
        } catch (const std::exception& e) {
            LogFailure("Save", fileName, e.what());
            return false;
        }
    }
    template <class T>
    static EReadResult Read(const std::string& fileName, T& member, std::string_view extension = Extension,
                            uint32_t layoutVersion = 1) {
        std::vector<uint8_t> image;
        switch (ReadImage(fileName, extension, image)) {
            case EReadResult::eRR_Missing:
                return EReadResult::eRR_Missing;
            case EReadResult::eRR_Failed:
                return EReadResult::eRR_Failed;
            case EReadResult::eRR_Loaded:
                break;
        }
        try {
            const auto [payload, size] = CacheFile::Unpack(image, layoutVersion);
            CacheReader r(payload, size);
            T read{};
            CacheRead(r, read);
            r.End();
            member = std::move(read);
            return EReadResult::eRR_Loaded;
        } catch (const std::exception& e) {
            DropUnreadable(fileName, extension, e.what());
            return EReadResult::eRR_Failed;
        }
    }

protected:
    void Start() override;

private:
    static bool WriteImage(const std::string& fileName, std::string_view extension, const std::vector<uint8_t>& image);
    static EReadResult ReadImage(const std::string& fileName, std::string_view extension, std::vector<uint8_t>& image);
    static void DropUnreadable(const std::string& fileName, std::string_view extension, const char* why);
    static void LogFailure(const char* what, const std::string& fileName, const char* why);
    static void ReadTables(std::initializer_list<ZyType::EDataSyncType> kinds);
};
