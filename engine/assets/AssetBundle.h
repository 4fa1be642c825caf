#pragma once
// Asset-bundle archives: our own format.
//
//   header (32 bytes, little-endian): "ZYAB", format 1, CRC-32 of every byte after
//   the header, directory size, CRC-32 of the directory, entry count, scene count, 0
//   directory: bundle name; per entry: name, class, parent entry (sub-assets such
//   as a sheet's sprites; 0xFFFFFFFF for none), payload offset and size, payload CRC-32;
//   per scene: its path and the index of its payload entry
//   payloads, end to end in entry order, up to the archive's end
//
// Opening checks every byte of the header and the directory: the directory against
// its CRC and its counts against its length, the content CRC against the directory's
// and the payloads' CRCs (combined, so no payload is read), the last word against 0.
//
// An archive opened from a stream keeps the stream and reads payloads on demand
// (each checked against its CRC); one opened from memory is checked whole
// against an expected CRC first (0: no check). Loaded objects are kept per entry,
// so loading twice gives the same object; Unload(true) also destroys them.
//
//   auto bundle = engine::AssetBundle::LoadFromStream(std::move(stream), &error);
//   auto tpl = bundle->LoadAsset("ui_login", "GameObject");
//   auto op = bundle->LoadAssetAsync("ui_login", "GameObject");   // done in a later frame
//   auto sprites = bundle->LoadAssetWithSubAssets("card", "Sprite");
//   bundle->Unload(false);
//
// Asset references "kind:name" inside payloads (templates, sprites) resolve in
// this archive first, then in the other open archives, in the order they opened.
//
// A payload that reads short or fails its CRC raises Damaged() once per archive
// (main thread), so whoever keeps the file can have it fetched again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Stream.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine {

class AssetBundle;

// An asynchronous asset load: completes in a later frame; `asset` then holds the
// result (null when the archive lacks it or it is unreadable).
class AssetBundleRequest : public AsyncOperation {
public:
    AssetPtr asset;
    std::vector<AssetPtr> allAssets;

protected:
    void Step() override;

private:
    friend class AssetBundle;
    std::weak_ptr<AssetBundle> m_Bundle;
    std::string m_Name, m_Class;
    bool m_WithSubAssets = false;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    static constexpr uint32_t kFormat = 1;
    static constexpr size_t kHeaderSize = 32;

    // Null, with `error` set, when the stream does not hold a readable archive.
    static std::shared_ptr<AssetBundle> LoadFromStream(std::unique_ptr<Stream> stream, std::string* error = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::string* error = nullptr);
    // Refused when `expectedCrc` is not 0 and differs from the archive's CRC.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes, uint32_t expectedCrc = 0,
                                                       std::string* error = nullptr);
    ~AssetBundle();

    const std::string& name() const { return m_Name; }
    uint32_t crc() const { return m_Crc; }
    bool isUnloaded() const { return m_Unloaded; }

    // Top-level asset names in directory order (sub-assets are not listed).
    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;
    bool Contains(std::string_view name) const;

    // `className` "" or "Object" takes any class; "DataAsset" any data class.
    AssetPtr LoadAsset(std::string_view name, std::string_view className = {});
    std::vector<AssetPtr> LoadAllAssets(std::string_view className = {});
    // The named asset and its sub-assets that are of the class (a sheet's sprites).
    std::vector<AssetPtr> LoadAssetWithSubAssets(std::string_view name, std::string_view className = {});
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view name, std::string_view className = {});
    std::shared_ptr<AssetBundleRequest> LoadAssetWithSubAssetsAsync(std::string_view name,
                                                                    std::string_view className = {});

    // The payload text of a scene, for the scene loader; false when missing or corrupt.
    bool ReadScene(std::string_view scenePath, std::string& out);

    // "kind:name" references ("sprite", "texture", "audio", "video", "text",
    // "template", "data" or a class name): this archive first, then the others open.
    AssetPtr Resolve(std::string_view kind, std::string_view name);

    // Closes the archive (and its stream); with true the objects loaded from it die too.
    void Unload(bool unloadAllLoadedObjects);

    // Every archive currently open, in the order they opened.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();

    // The archive and what of it failed ("asset ui_menu"): its bytes are not the
    // ones written. Raised at the first such payload of each archive.
    static Event<const AssetBundle&, const std::string&>& Damaged();

    struct Entry {
        std::string name, className;
        uint32_t parent = 0xFFFFFFFFu;
        uint64_t offset = 0, size = 0;
        uint32_t crc = 0;
        AssetPtr loaded;
        bool failed = false;
    };
    struct SceneEntry {
        std::string path;
        uint32_t entry = 0;
    };

private:
    AssetBundle() = default;
    static std::shared_ptr<AssetBundle> Open(std::unique_ptr<Stream> stream, const uint8_t* header, std::string* error);
    bool ReadPayload(const Entry& e, std::vector<uint8_t>& out);
    AssetPtr LoadEntry(size_t index);
    int FindTop(std::string_view name, std::string_view className) const;

    std::string m_Name;
    uint32_t m_Crc = 0;
    std::unique_ptr<Stream> m_Stream;
    std::vector<Entry> m_Entries;
    std::vector<SceneEntry> m_Scenes;
    bool m_Unloaded = false;
    bool m_Damaged = false;  // Damaged() was raised for it
    int m_Loading = 0;  // nested payload reads (a template resolving its references)
    void ReportDamage(const std::string& what);
};

// Builds archive bytes (the packing tool, tests).
class AssetBundleWriter {
public:
    explicit AssetBundleWriter(std::string bundleName) : m_Name(std::move(bundleName)) {}
    // Returns the entry index; `parent` makes it a sub-asset of that entry.
    uint32_t Add(std::string name, std::string className, std::vector<uint8_t> payload, int64_t parent = -1);
    uint32_t Add(std::string name, std::string className, std::string_view payload, int64_t parent = -1);
    void AddScene(std::string path, std::string_view payload);
    std::vector<uint8_t> Build() const;
    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);

private:
    struct Item {
        std::string name, className;
        int64_t parent;
        std::vector<uint8_t> payload;
    };
    std::string m_Name;
    std::vector<Item> m_Items;
    std::vector<std::pair<std::string, uint32_t>> m_Scenes;
};

}  // namespace engine
