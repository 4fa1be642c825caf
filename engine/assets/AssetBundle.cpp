/*
 * Reads and writes archives made of a header, a directory and payloads laid end to end. Open
 * checks the header and the whole directory but reads no payload; LoadEntry reads, checks and
 * caches each asset when it is first asked for. Open archives stand in one mutex-guarded list,
 * through which a reference in one archive can find an asset in another. Unload drops the cache
 * and the stream, after which loads return nothing. AssetBundleWriter::Build produces the layout
 * that Open verifies, so the two must change together.
 */
#include "engine/assets/AssetBundle.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/assets/AssetFactory.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace engine {

namespace {

constexpr uint32_t kNone = 0xFFFFFFFFu;
// Limit of 64 MiB, tested before the directory buffer is allocated, so a damaged size field cannot
// ask for gigabytes.
constexpr uint64_t kMaxDirectory = 64ull << 20;

// The top byte is cast before its shift because a plain byte promotes to int, where a value of
// 0x80 or more would run into the sign bit.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// Bounds-checked reader over the directory. A read that does not fit returns zero or an empty
// string and clears `ok`, which is not set again, so a caller can read a whole row and test once.
struct Cursor {
    const uint8_t* p;
    const uint8_t* end;
    bool ok = true;
    uint32_t U32() {
        if (end - p < 4) return ok = false, 0;
        uint32_t v = Le32(p);
        p += 4;
        return v;
    }
    uint64_t U64() {
        uint64_t lo = U32(), hi = U32();
        return lo | (hi << 32);
    }
    std::string Str() {
        if (end - p < 2) return ok = false, std::string();
        size_t n = p[0] | (p[1] << 8);
        p += 2;
        if (static_cast<size_t>(end - p) < n) return ok = false, std::string();
        std::string s(reinterpret_cast<const char*>(p), n);
        p += n;
        return s;
    }
};

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put64(std::vector<uint8_t>& out, uint64_t v) {
    Put32(out, static_cast<uint32_t>(v));
    Put32(out, static_cast<uint32_t>(v >> 32));
}
// Cuts text at 65535 bytes, the most the two-byte length can state, so that the length and the
// bytes after it agree for Cursor::Str.
void PutStr(std::vector<uint8_t>& out, const std::string& s) {
    size_t n = std::min<size_t>(s.size(), 0xFFFF);
    out.push_back(static_cast<uint8_t>(n));
    out.push_back(static_cast<uint8_t>(n >> 8));
    out.insert(out.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
}

// Guards OpenList. The list holds weak pointers, so being listed does not keep an archive alive.
std::mutex g_OpenMutex;
std::vector<std::weak_ptr<AssetBundle>>& OpenList() {
    static std::vector<std::weak_ptr<AssetBundle>> list;
    return list;
}
// Serves two cases. In the destructor the last strong reference is gone, so lock() gives null and
// the entry falls to the `!s` test; in Unload the archive still lives and is found by its address.
// Other expired entries go at the same time.
void Forget(const AssetBundle* b) {
    std::lock_guard lock(g_OpenMutex);
    auto& l = OpenList();
    l.erase(std::remove_if(l.begin(), l.end(),
                           [b](const std::weak_ptr<AssetBundle>& w) {
                               auto s = w.lock();
                               return !s || s.get() == b;
                           }),
            l.end());
}

// The result points at a literal or at `kind` itself, so it must not outlive the argument.
std::string_view KindClass(std::string_view kind) {
    if (kind == "sprite") return "Sprite";
    if (kind == "texture") return "Texture2D";
    if (kind == "audio") return "AudioClip";
    if (kind == "audiomixer") return "AudioMixer";
    if (kind == "video") return "VideoClip";
    if (kind == "text") return "TextAsset";
    if (kind == "template" || kind == "prefab") return "GameObject";
    if (kind == "data") return "DataAsset";
    return kind;  // a class name given as the kind
}

// Memory held by a stream that reads a byte vector.
class VectorStream : public MemoryStream {
public:
    explicit VectorStream(std::vector<uint8_t> b) : MemoryStream(std::move(b), false) {}
};

}  // namespace

// zlib takes its length as a uInt, so large data goes through in pieces of at most 1 GiB, each
// continuing from the last result: 2.5 GiB takes three passes. Empty data returns `crc` unchanged.
uint32_t AssetBundleWriter::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    while (size > 0) {
        uInt chunk = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
        crc = static_cast<uint32_t>(::crc32(crc, data, chunk));
        data += chunk;
        size -= chunk;
    }
    return crc;
}

// --- reading ---------------------------------------------------------------------

std::shared_ptr<AssetBundle> AssetBundle::LoadFromStream(std::unique_ptr<Stream> stream, std::string* error) {
    if (!stream || !stream->CanRead()) {
        if (error) *error = "no readable stream";
        return nullptr;
    }
    uint8_t header[kHeaderSize];
    stream->Seek(0, SeekOrigin::Begin);
    if (!stream->ReadExactly(header, kHeaderSize)) {
        if (error) *error = "truncated archive header";
        return nullptr;
    }
    return Open(std::move(stream), header, error);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::string* error) {
    auto fs = FileStream::Open(path, FileMode::Open, FileAccess::Read, error);
    if (!fs) return nullptr;
    return LoadFromStream(std::move(fs), error);
}

// Checks the CRC of everything after the header before parsing, which is possible here because all
// bytes are already in memory. An `expectedCrc` of 0 means the caller has no expectation.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes, uint32_t expectedCrc,
                                                         std::string* error) {
    if (bytes.size() < kHeaderSize) {
        if (error) *error = "truncated archive header";
        return nullptr;
    }
    uint32_t stored = Le32(bytes.data() + 8);
    uint32_t actual = AssetBundleWriter::Crc32(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize);
    if (actual != stored) {
        if (error) *error = Format("archive CRC mismatch: stored {0}, computed {1}", stored, actual);
        return nullptr;
    }
    if (expectedCrc != 0 && expectedCrc != actual) {
        if (error) *error = Format("archive CRC mismatch: expected {0}, archive has {1}", expectedCrc, actual);
        return nullptr;
    }
    uint8_t header[kHeaderSize];
    std::memcpy(header, bytes.data(), kHeaderSize);
    return Open(std::make_unique<VectorStream>(std::move(bytes)), header, error);
}

// Takes over the stream and returns a bundle only if every check passes. The order matters: the
// directory's size is bounded before it is allocated, and its CRC is tested before its rows are
// parsed.
std::shared_ptr<AssetBundle> AssetBundle::Open(std::unique_ptr<Stream> stream, const uint8_t* header,
                                               std::string* error) {
    auto fail = [error](const std::string& why) -> std::shared_ptr<AssetBundle> {
        if (error) *error = why;
        return nullptr;
    };
    // The header is little-endian 32-bit words after the tag: format at 4, content CRC at 8,
    // directory size at 12, directory CRC at 16, entry count at 20, scene count at 24 and a zero
    // at 28.
    if (std::memcmp(header, "ZYAB", 4) != 0) return fail("not an asset-bundle archive");
    if (Le32(header + 4) != kFormat) return fail(Format("unknown archive format {0}", Le32(header + 4)));
    if (Le32(header + 28) != 0) return fail("corrupt archive header");
    // A negative length becomes 0, which then fails the size test below.
    uint64_t length = static_cast<uint64_t>(std::max<int64_t>(stream->Length(), 0));
    uint64_t dirSize = Le32(header + 12);
    uint32_t dirCrc = Le32(header + 16), count = Le32(header + 20), scenes = Le32(header + 24);
    if (dirSize > kMaxDirectory || kHeaderSize + dirSize > length) return fail("truncated archive directory");
    std::vector<uint8_t> dir(dirSize);
    if (stream->Seek(kHeaderSize, SeekOrigin::Begin) < 0 || !stream->ReadExactly(dir.data(), static_cast<int64_t>(dirSize))) return fail("truncated archive directory");
    if (AssetBundleWriter::Crc32(dir.data(), dir.size()) != dirCrc) return fail("corrupt archive directory");
    // Each entry takes at least 32 bytes of directory: a count beyond that is corrupt.
    if (count > dirSize / 32 || scenes > dirSize / 6) return fail("corrupt archive directory");

    std::shared_ptr<AssetBundle> b(new AssetBundle());
    Cursor c{dir.data(), dir.data() + dir.size()};
    // From here the reads must follow the field order of the `directory` lambda in Build.
    b->m_Name = c.Str();
    b->m_Crc = Le32(header + 8);
    uint64_t dataStart = kHeaderSize + dirSize;
    b->m_Entries.resize(count);
    for (uint32_t i = 0; i < count && c.ok; ++i) {
        Entry& e = b->m_Entries[i];
        e.name = c.Str();
        e.className = c.Str();
        e.parent = c.U32();
        e.offset = c.U64();
        e.size = c.U64();
        e.crc = c.U32();
        // A parent is the index of another entry: with three entries, entry 1 may name 0 or 2, but
        // not itself or 3.
        if (e.parent != kNone && (e.parent >= count || e.parent == i)) c.ok = false;
        // The size is compared with what remains after the offset, since adding the two could
        // overflow. With a length of 1000 and an offset of 900, up to 100 bytes are accepted. The
        // offset must be tested first to keep the subtraction from wrapping.
        if (e.offset < dataStart || e.offset > length || e.size > length - e.offset) c.ok = false;
    }
    b->m_Scenes.resize(scenes);
    for (uint32_t i = 0; i < scenes && c.ok; ++i) {
        b->m_Scenes[i].path = c.Str();
        b->m_Scenes[i].entry = c.U32();
        // ReadScene indexes the entries with this value unchecked, so it has to be bounded here.
        if (b->m_Scenes[i].entry >= count) c.ok = false;
    }
    // The two counts account for every byte of the directory: a count that came out
    // smaller would hide entries behind a directory that still passes its CRC.
    if (!c.ok || c.p != c.end) return fail("corrupt archive directory");
    // The payloads lie end to end from the directory to the archive's end, so the
    // header's content CRC follows from the directory's and the payloads' own: it is
    // checked here without reading a payload.
    uint64_t next = dataStart;
    // The content CRC covers the directory first and the payloads after it, so the running value
    // starts from the directory's CRC.
    uint32_t content = dirCrc;
    for (const Entry& e : b->m_Entries) {
        // With payloads starting at 132 and sizes of 40 and 8, the offsets must be 132 and 172 and
        // the archive must end at 180. A gap, an overlap or trailing bytes fail.
        if (e.offset != next) return fail("corrupt archive directory");
        next += e.size;
        content = static_cast<uint32_t>(::crc32_combine(content, e.crc, static_cast<z_off_t>(e.size)));
    }
    if (next != length) return fail("corrupt archive directory");
    if (content != Le32(header + 8)) return fail("corrupt archive header");
    b->m_Stream = std::move(stream);
    std::lock_guard lock(g_OpenMutex);
    // Listed only once complete, so Resolve in another archive cannot meet a half-read one.
    OpenList().push_back(b);
    return b;
}

AssetBundle::~AssetBundle() {
    // Unload has already taken an unloaded archive off the list.
    if (!m_Unloaded) Forget(this);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    // Sub-assets and scene payloads are left out; scenes are listed by GetAllScenePaths.
    for (auto& e : m_Entries)
        if (e.parent == kNone && e.className != "SceneAsset") out.push_back(e.name);
    return out;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> out;
    for (auto& s : m_Scenes) out.push_back(s.path);
    return out;
}

bool AssetBundle::Contains(std::string_view name) const { return FindTop(name, {}) >= 0; }

// Searches the directory without loading anything. When names repeat, the first fitting entry
// wins.
int AssetBundle::FindTop(std::string_view name, std::string_view className) const {
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        const Entry& e = m_Entries[i];
        if (e.parent != kNone || e.name != name) continue;
        if (className.empty() || className == "Object" || e.className == className) return static_cast<int>(i);
        if (className == "DataAsset" && e.loaded && AssetFactory::ClassMatches(*e.loaded, className))
            return static_cast<int>(i);
        if (className == "DataAsset" && !e.loaded) {
            // Whether a class is a data class is known once read: try it.
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Seeks on every call because all entries share one stream. The CRC test is where a damaged
// payload shows up, since Open compares only the recorded CRCs. On failure `out` may already be
// resized or partly filled.
bool AssetBundle::ReadPayload(const Entry& e, std::vector<uint8_t>& out) {
    if (m_Unloaded || !m_Stream) return false;
    out.resize(e.size);
    if (m_Stream->Seek(static_cast<int64_t>(e.offset), SeekOrigin::Begin) < 0) return false;
    if (e.size > 0 && !m_Stream->ReadExactly(out.data(), static_cast<int64_t>(e.size))) return false;
    return AssetBundleWriter::Crc32(out.data(), out.size()) == e.crc;
}

// Returns the cached asset or reads it now. A corrupt or unreadable entry is marked failed, so it
// is read and logged once and gives null from then on.
AssetPtr AssetBundle::LoadEntry(size_t index) {
    Entry& e = m_Entries[index];
    if (e.loaded) return e.loaded;
    if (e.failed || m_Unloaded) return nullptr;
    // Reading an asset can resolve references that come back here, and `loaded` is set only after
    // the read, so entries that refer to each other would recurse without end. The count stops
    // that: at 9 the next read is refused. The entry is not marked failed, as it may still load
    // from a shallower call.
    if (m_Loading > 8) {
        Debug::LogError(Format("AssetBundle {0}: references of {1} nest too deep", m_Name, e.name));
        return nullptr;
    }
    std::vector<uint8_t> bytes;
    if (!ReadPayload(e, bytes)) {
        Debug::LogError(Format("AssetBundle {0}: asset {1} is truncated or corrupt", m_Name, e.name));
        e.failed = true;
        ReportDamage("asset " + e.name);
        return nullptr;
    }
    // The resolver holds a strong reference, so the archive stays alive for as long as the
    // resolver or a copy of it does.
    auto self = shared_from_this();
    AssetResolver resolver = [self](std::string_view kind, std::string_view name) { return self->Resolve(kind, name); };
    ++m_Loading;
    AssetPtr a = AssetFactory::Read(AssetSource{e.name, e.className, bytes, &resolver});
    --m_Loading;
    // The entry vector is not resized while open, so `e` is still valid here.
    if (!a) {
        Debug::LogError(Format("AssetBundle {0}: asset {1} of class {2} is unreadable", m_Name, e.name, e.className));
        e.failed = true;
        return nullptr;
    }
    // A name set by the factory is kept; the directory's name only fills an empty one.
    if (a->name().empty()) a->SetName(e.name);
    e.loaded = a;
    return a;
}

// Finds an asset that another one refers to, first in this archive and then in the other open ones
// in list order, so a local asset wins over one of the same name elsewhere.
AssetPtr AssetBundle::Resolve(std::string_view kind, std::string_view name) {
    std::string_view cls = KindClass(kind);
    auto findIn = [&](AssetBundle& b) -> AssetPtr {
        if (b.m_Unloaded) return nullptr;
        for (size_t i = 0; i < b.m_Entries.size(); ++i) {
            const Entry& e = b.m_Entries[i];
            if (e.name != name) continue;
            // Sprites may be a sheet's sub-assets; other references name top-level assets.
            if (e.parent != kNone && cls != "Sprite") continue;
            // Data assets are recorded under their own class names, so for "DataAsset" the
            // recorded class cannot rule an entry out; it is loaded and ClassMatches decides.
            if (cls != "DataAsset" && e.className != cls) continue;
            AssetPtr a = b.LoadEntry(i);
            if (a && AssetFactory::ClassMatches(*a, cls)) return a;
        }
        return nullptr;
    };
    if (AssetPtr a = findIn(*this)) return a;
    // Walks a copy of the list, so the mutex is not held while assets load. That matters because
    // loading can reach Resolve again, and the mutex is not recursive.
    for (auto& other : GetAllLoadedAssetBundles())
        if (other.get() != this)
            if (AssetPtr a = findIn(*other)) return a;
    return nullptr;
}

// An entry that fails to load or does not match does not end the search: a later one of the same
// name may still serve.
AssetPtr AssetBundle::LoadAsset(std::string_view name, std::string_view className) {
    if (m_Unloaded) return nullptr;
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        const Entry& e = m_Entries[i];
        if (e.parent != kNone || e.name != name) continue;
        bool exact = className.empty() || className == "Object" || e.className == className;
        if (!exact && className != "DataAsset") continue;
        AssetPtr a = LoadEntry(i);
        if (a && AssetFactory::ClassMatches(*a, className)) return a;
    }
    return nullptr;
}

// Unlike GetAllAssetNames this includes sub-assets. Entries that cannot be read are left out
// without failing the call. Asking for "DataAsset" loads every entry but the scenes, since the
// class is decided after reading.
std::vector<AssetPtr> AssetBundle::LoadAllAssets(std::string_view className) {
    std::vector<AssetPtr> out;
    if (m_Unloaded) return out;
    for (size_t i = 0; i < m_Entries.size(); ++i) {
        const Entry& e = m_Entries[i];
        bool exact = className.empty() || className == "Object" || e.className == className;
        if (!exact && className != "DataAsset") continue;
        if (e.className == "SceneAsset") continue;
        AssetPtr a = LoadEntry(i);
        if (a && AssetFactory::ClassMatches(*a, className)) out.push_back(std::move(a));
    }
    return out;
}

// The name picks the top entry whatever its class, and the class then filters it and its children
// alike. A Texture2D with two Sprite children, asked for as "Sprite", gives the two sprites
// without the texture.
std::vector<AssetPtr> AssetBundle::LoadAssetWithSubAssets(std::string_view name, std::string_view className) {
    std::vector<AssetPtr> out;
    if (m_Unloaded) return out;
    int top = FindTop(name, {});
    if (top < 0) return out;
    auto take = [&](size_t i) {
        AssetPtr a = LoadEntry(i);
        if (a && AssetFactory::ClassMatches(*a, className)) out.push_back(std::move(a));
    };
    take(static_cast<size_t>(top));
    // Goes one level down: children of a child are not taken.
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].parent == static_cast<uint32_t>(top)) take(i);
    return out;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view name, std::string_view className) {
    auto r = std::make_shared<AssetBundleRequest>();
    // A weak reference, so a waiting request does not keep the archive open.
    r->m_Bundle = weak_from_this();
    r->m_Name = name;
    r->m_Class = className;
    r->Schedule();
    return r;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetWithSubAssetsAsync(std::string_view name,
                                                                             std::string_view className) {
    auto r = LoadAssetAsync(name, className);
    // Step reads this flag, yet the request is already scheduled at this point, so Schedule must
    // not run Step at once.
    r->m_WithSubAssets = true;
    return r;
}

// Does the whole load in a single step. It finishes even when the archive is gone or the load
// fails, so whoever waits is released and finds no asset.
void AssetBundleRequest::Step() {
    if (auto b = m_Bundle.lock()) {
        if (m_WithSubAssets) {
            allAssets = b->LoadAssetWithSubAssets(m_Name, m_Class);
            // The first result is the main asset only if that matched the class; otherwise it is a
            // sub-asset.
            asset = allAssets.empty() ? nullptr : allAssets.front();
        } else {
            asset = b->LoadAsset(m_Name, m_Class);
        }
    }
    SetProgress(1.0f);
    Finish();
}

// One event shared by all archives, created on first use; listeners tell archives apart by the
// first argument.
Event<const AssetBundle&, const std::string&>& AssetBundle::Damaged() {
    static Event<const AssetBundle&, const std::string&> event;
    return event;
}

void AssetBundle::ReportDamage(const std::string& what) {
    if (m_Damaged) return;
    // Set before the listeners run, so a listener that touches another damaged asset does not
    // cause a second report.
    m_Damaged = true;
    Damaged().Invoke(*this, what);
}

// Scene text is not cached, so each call reads and checks it again. `out` is left untouched on
// failure.
bool AssetBundle::ReadScene(std::string_view scenePath, std::string& out) {
    for (auto& s : m_Scenes) {
        if (s.path != scenePath) continue;
        std::vector<uint8_t> bytes;
        if (!ReadPayload(m_Entries[s.entry], bytes)) {
            // ReadPayload also fails after Unload, which is no sign of damage.
            if (!m_Unloaded) ReportDamage("scene " + s.path);
            return false;
        }
        out.assign(bytes.begin(), bytes.end());
        return true;
    }
    return false;
}

// With false, assets already handed out live on with their holders and the archive only lets go of
// its own references. Only the first call counts: a later call with true destroys nothing.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (m_Unloaded) return;
    // Set before any asset is destroyed, so a load attempted during the loop returns null and does
    // not refill the cache.
    m_Unloaded = true;
    for (auto& e : m_Entries) {
        if (unloadAllLoadedObjects && e.loaded) e.loaded->DestroyAsset();
        e.loaded.reset();
    }
    if (m_Stream) m_Stream->Close();
    m_Stream.reset();
    Forget(this);
}

// Returns strong references, so the archives stay alive while the caller walks the result; expired
// entries are skipped.
std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::lock_guard lock(g_OpenMutex);
    std::vector<std::shared_ptr<AssetBundle>> out;
    for (auto& w : OpenList())
        if (auto s = w.lock()) out.push_back(std::move(s));
    return out;
}

// --- writing ---------------------------------------------------------------------

uint32_t AssetBundleWriter::Add(std::string name, std::string className, std::vector<uint8_t> payload,
                                int64_t parent) {
    // Build writes items in this order, so the returned index is also the entry's place in the
    // directory. Pass it as `parent` for sub-assets.
    m_Items.push_back(Item{std::move(name), std::move(className), parent, std::move(payload)});
    return static_cast<uint32_t>(m_Items.size() - 1);
}

uint32_t AssetBundleWriter::Add(std::string name, std::string className, std::string_view payload, int64_t parent) {
    return Add(std::move(name), std::move(className), std::vector<uint8_t>(payload.begin(), payload.end()), parent);
}

void AssetBundleWriter::AddScene(std::string path, std::string_view payload) {
    // The path is copied here because the scene row below still needs it.
    uint32_t entry = Add(path, "SceneAsset", payload);
    m_Scenes.emplace_back(std::move(path), entry);
}

std::vector<uint8_t> AssetBundleWriter::Build() const {
    // Directory size depends only on the texts, so lay it out with zero offsets first.
    auto directory = [&](uint64_t dataStart) {
        std::vector<uint8_t> dir;
        PutStr(dir, m_Name);
        uint64_t off = dataStart;
        for (auto& it : m_Items) {
            PutStr(dir, it.name);
            PutStr(dir, it.className);
            Put32(dir, it.parent < 0 ? kNone : static_cast<uint32_t>(it.parent));
            Put64(dir, off);
            Put64(dir, it.payload.size());
            Put32(dir, Crc32(it.payload.data(), it.payload.size()));
            off += it.payload.size();
        }
        for (auto& [path, entry] : m_Scenes) {
            PutStr(dir, path);
            Put32(dir, entry);
        }
        return dir;
    };
    // The first pass serves only to measure. Offsets always take eight bytes, so the second pass
    // has the same size. With a 32-byte header and a 100-byte directory, the first payload lies at
    // 132; if it holds 40 bytes, the next is at 172.
    std::vector<uint8_t> dir = directory(0);
    dir = directory(AssetBundle::kHeaderSize + dir.size());
    std::vector<uint8_t> out;
    out.reserve(AssetBundle::kHeaderSize + dir.size());
    for (char ch : {'Z', 'Y', 'A', 'B'}) out.push_back(static_cast<uint8_t>(ch));
    Put32(out, AssetBundle::kFormat);
    Put32(out, 0);  // content CRC, filled below
    Put32(out, static_cast<uint32_t>(dir.size()));
    Put32(out, Crc32(dir.data(), dir.size()));
    Put32(out, static_cast<uint32_t>(m_Items.size()));
    Put32(out, static_cast<uint32_t>(m_Scenes.size()));
    // Open rejects an archive where this word is not zero.
    Put32(out, 0);
    out.insert(out.end(), dir.begin(), dir.end());
    for (auto& it : m_Items) out.insert(out.end(), it.payload.begin(), it.payload.end());
    // Covers the directory and the payloads but not the header, so the result can be written into
    // the header without changing what it covers.
    uint32_t crc = Crc32(out.data() + AssetBundle::kHeaderSize, out.size() - AssetBundle::kHeaderSize);
    for (int i = 0; i < 4; ++i) out[8 + i] = static_cast<uint8_t>(crc >> (8 * i));
    return out;
}

}  // namespace engine
