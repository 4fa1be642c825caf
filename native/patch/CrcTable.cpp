/*
 * Keeps a map from file name to CRC and size, backed by a journal file that takes one record per
 * change. InitCRCTable replays the journal through Parse, rewrites it if need be and keeps it open
 * for appending. CheckCRCTable answers from the map and the size on disk, while UpdateCheckFileCRC
 * reads the file itself and brings map and journal into line. The Forget functions go through the
 * loaded table when its path matches, else straight to the file. All of them share one static
 * Table without a lock, so calls have to stay on one thread.
 */
#include "native/patch/CrcTable.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Crc32.h"
#include "engine/core/Log.h"
#include "native/patch/SafePath.h"

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'Z', 'Y', 'C', 'T'};
constexpr uint32_t kFormat = 1;
constexpr size_t kHeader = 8;
// 12 bytes of CRC and size, then a name of up to 1,024 bytes, the limit of IsPlainRelativePath.
// Parse turns down a larger length before it touches the body.
constexpr uint32_t kMaxBody = 12 + 1024;

struct Record {
    uint32_t crc = 0;
    // Not negative in the map; a negative size exists only in the journal, where it erases the
    // name.
    int64_t size = 0;
};

struct Table {
    bool loaded = false;
    std::string folder;  // ends in "/"
    std::string path;
    std::unordered_map<std::string, Record> files;
    // May be null while loaded is true: the table then works from memory and Append returns false.
    std::FILE* journal = nullptr;
};

Table& T() {
    static Table t;
    return t;
}

// Low byte first whatever the host's byte order: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
uint32_t GetU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The body is built first, since the record opens with its CRC and length. A 5-byte name gives a
// body of 17 bytes and a record of 25. A size of -1 is stored as two words of 0xFFFFFFFF, which
// Parse reads back as -1.
std::vector<uint8_t> EncodeRecord(const std::string& name, uint32_t crc, int64_t size) {
    std::vector<uint8_t> body;
    PutU32(body, crc);
    const auto u = static_cast<uint64_t>(size);
    PutU32(body, static_cast<uint32_t>(u));
    PutU32(body, static_cast<uint32_t>(u >> 32));
    body.insert(body.end(), name.begin(), name.end());
    std::vector<uint8_t> rec;
    PutU32(rec, static_cast<uint32_t>(crc32(0L, body.data(), static_cast<uInt>(body.size()))));
    PutU32(rec, static_cast<uint32_t>(body.size()));
    rec.insert(rec.end(), body.begin(), body.end());
    return rec;
}

std::vector<uint8_t> Header() {
    std::vector<uint8_t> h(kMagic, kMagic + 4);
    PutU32(h, kFormat);
    return h;
}

// Reads the records; returns the length of the good prefix of the file.
size_t Parse(const std::vector<uint8_t>& bytes, std::unordered_map<std::string, Record>& files, size_t& records) {
    records = 0;
    // 0 means no usable header, while a valid table without records returns 8; InitCRCTable tells
    // the two apart by kHeader.
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), kMagic, 4) != 0 || GetU32(bytes.data() + 4) != kFormat)
        return 0;
    size_t pos = kHeader;
    // pos stays at or below the size, so the unsigned subtraction cannot wrap.
    while (bytes.size() - pos >= 8) {
        const uint32_t recCrc = GetU32(bytes.data() + pos);
        const uint32_t len = GetU32(bytes.data() + pos + 4);
        // 13 is the 12 fixed bytes and a name of at least one. The length has to fit in what is
        // left before the CRC may read that far.
        if (len < 13 || len > kMaxBody || bytes.size() - pos - 8 < len) break;
        const uint8_t* body = bytes.data() + pos + 8;
        if (static_cast<uint32_t>(crc32(0L, body, len)) != recCrc) break;
        std::string name(reinterpret_cast<const char*>(body + 12), len - 12);
        if (!zynative::IsPlainRelativePath(name)) break;
        const uint64_t size = uint64_t(GetU32(body + 4)) | uint64_t(GetU32(body + 8)) << 32;
        const auto ssize = static_cast<int64_t>(size);
        if (ssize < 0) files.erase(name);
        else files[name] = Record{GetU32(body), ssize};
        // Counts erasing and replacing records too, so the caller can weigh it against the live
        // entries in files.
        ++records;
        pos += 8 + len;
    }
    return pos;
}

// Each live name gets one record, so their order is free and dead records vanish. The old file
// stays in place until the rename.
bool WriteWhole(const std::string& path, const std::unordered_map<std::string, Record>& files) {
    std::vector<uint8_t> out = Header();
    for (auto& [name, r] : files) {
        auto rec = EncodeRecord(name, r.crc, r.size);
        out.insert(out.end(), rec.begin(), rec.end());
    }
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose writes out what is still buffered, so its result counts as much as fwrite's. It
    // stands first in the condition so that the file is closed after a short write too.
    if (std::fclose(f) != 0 || !ok) {
        std::remove(tmp.c_str());
        return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

bool Append(const std::string& name, uint32_t crc, int64_t size) {
    Table& t = T();
    if (!t.journal) return false;
    auto rec = EncodeRecord(name, crc, size);
    // The flush hands each record to the system at once, so it does not wait in the process's
    // buffer for FreeCRCTable.
    if (std::fwrite(rec.data(), 1, rec.size(), t.journal) != rec.size() || std::fflush(t.journal) != 0) {
        engine::Debug::LogError("CRC table: cannot write " + t.path);
        return false;
    }
    return true;
}

// The file of a name below the table's folder; nothing for a name that would lead out.
std::optional<std::string> Join(const char* path) { return zynative::ResolveInside(T().folder, path); }

}  // namespace

namespace zynative {

// Reads in pieces of 1 MiB and carries the CRC from one to the next, so memory use does not grow
// with the file. After a read error crc and size hold only the part read, and after a failed open
// they are untouched: look at the result first.
bool FileCrc32(const char* path, uint32_t& crc, int64_t& size) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::vector<uint8_t> buf(1 << 20);
    uint32_t c = 0;
    int64_t total = 0;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) {
        c = engine::Crc32(c, buf.data(), n);
        total += static_cast<int64_t>(n);
    }
    const bool ok = !std::ferror(f);
    std::fclose(f);
    crc = c;
    size = total;
    return ok;
}

int64_t CrcTableCount() { return T().loaded ? static_cast<int64_t>(T().files.size()) : 0; }

}  // namespace zynative

extern "C" {

int InitCRCTable(const char* folder, const char* fileName) {
    // Comes before the argument checks, so a refused call also leaves no table loaded.
    FreeCRCTable();
    if (!folder || !fileName || !*fileName) return 0;
    std::error_code ec;
    // An empty folder string ends here too, so back() below has a character to read.
    if (!fs::is_directory(folder, ec)) return 0;
    Table& t = T();
    t.folder = folder;
    if (t.folder.back() != '/') t.folder += '/';
    t.path = t.folder + fileName;

    std::vector<uint8_t> bytes;
    // A file that cannot be opened leaves bytes empty; Parse then returns 0 and a file with only a
    // header is written below.
    if (std::FILE* f = std::fopen(t.path.c_str(), "rb")) {
        uint8_t buf[1 << 16];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
    }
    size_t records = 0;
    const size_t good = Parse(bytes, t.files, records);
    if (!bytes.empty() && good < bytes.size())
        engine::Debug::LogWarning("CRC table: " + t.path + " is cut off or damaged after byte " +
                                  std::to_string(good) + "; the rest is dropped");
    // With 10 live names the limit is 84 records: 84 are kept as they are, 85 cause a rewrite. The
    // 64 spares small tables a rewrite at nearly every load.
    if (good < kHeader || records > 2 * t.files.size() + 64 || good < bytes.size()) {
        // Start a clean file: no header, a damaged tail, or mostly dead records.
        if (!WriteWhole(t.path, t.files)) engine::Debug::LogError("CRC table: cannot write " + t.path);
    }
    // Opened only after the possible rewrite: the rename puts a new file at this path, and an
    // earlier handle would go on appending to the old one.
    t.journal = std::fopen(t.path.c_str(), "ab");
    if (!t.journal) engine::Debug::LogError("CRC table: cannot open " + t.path + " for writing");
    t.loaded = true;
    return 1;
}

// Does nothing harmful when no table is loaded. folder and path keep their old text, so test
// loaded before relying on them.
void FreeCRCTable(void) {
    Table& t = T();
    if (t.journal) std::fclose(t.journal);
    t.journal = nullptr;
    t.files.clear();
    t.loaded = false;
}

int CheckCRCTable(const char* path, uint32_t crc, int64_t size) {
    Table& t = T();
    if (!t.loaded || !path) return 0;
    // The record first: a file the table does not vouch for needs no look on disk.
    auto it = t.files.find(path);
    if (it == t.files.end() || it->second.crc != crc || it->second.size != size) return 0;
    // Only the size is looked up here; reading the contents is UpdateCheckFileCRC's work.
    const std::optional<int64_t> onDisk = zynative::FileSizeInside(t.folder, path);
    return onDisk && *onDisk == size;
}

int UpdateCheckFileCRC(const char* path, uint32_t crc, int64_t size) {
    Table& t = T();
    if (!t.loaded || !path) return 0;
    const std::optional<std::string> file = Join(path);
    // A refused name returns before the erase below, so neither map nor journal changes.
    if (!file) return 0;
    uint32_t actual = 0;
    int64_t actualSize = -1;
    const bool read = zynative::FileCrc32(file->c_str(), actual, actualSize);
    if (read && actualSize == size && actual == crc) {
        auto it = t.files.find(path);
        // An identical record is not appended again, so repeated checks of an unchanged file do
        // not grow the journal.
        if (it == t.files.end() || it->second.crc != crc || it->second.size != size) {
            t.files[path] = Record{crc, size};
            Append(path, crc, size);
        }
        return 1;
    }
    // Reached for a missing or unreadable file as well as for a mismatch. Only a name that was in
    // the map needs an erasing record.
    if (t.files.erase(path) > 0) Append(path, 0, -1);
    return 0;
}

int ForgetCRCTableFile(const char* folder, const char* fileName, const char* path) {
    if (!folder || !*folder || !fileName || !*fileName || !path) return 0;
    std::string dir = folder;
    if (dir.back() != '/') dir += '/';
    const std::string file = dir + fileName;
    Table& t = T();
    // The paths are compared as text, so folder and fileName have to be spelled as they were for
    // InitCRCTable, apart from the final slash.
    if (t.loaded && t.path == file) {
        if (t.files.erase(path) == 0) return 0;
        Append(path, 0, -1);
        return 1;
    }
    std::vector<uint8_t> bytes;
    if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
        uint8_t buf[1 << 16];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
        std::fclose(f);
    }
    std::unordered_map<std::string, Record> files;
    size_t records = 0;
    const size_t good = Parse(bytes, files, records);
    if (files.erase(path) == 0) return 0;
    bool written = false;
    if (good == bytes.size()) {
        // A clean file: one record more. After a damaged tail it would be dropped with
        // the tail at the next load, so such a file is written again whole.
        if (std::FILE* f = std::fopen(file.c_str(), "ab")) {
            const auto rec = EncodeRecord(path, 0, -1);
            written = std::fwrite(rec.data(), 1, rec.size(), f) == rec.size();
            written = std::fclose(f) == 0 && written;
        }
    } else {
        // files has already lost the name, so the rewrite needs no erasing record.
        written = WriteWhole(file, files);
    }
    if (!written) engine::Debug::LogError("CRC table: cannot write " + file);
    return written;
}

int ForgetAllCRCTableFiles(const char* folder, const char* fileName) {
    if (!folder || !*folder || !fileName || !*fileName) return 0;
    std::string dir = folder;
    if (dir.back() != '/') dir += '/';
    const std::string file = dir + fileName;
    Table& t = T();
    if (t.loaded && t.path == file) {
        // Through the journal, as every change of a loaded table goes; the next load
        // finds mostly dead records and writes the file again whole.
        bool written = t.journal != nullptr;
        // After the first failed append the remaining names are passed over and the result is
        // false; the map is emptied either way.
        for (const auto& [name, record] : t.files)
            if (written) written = Append(name, 0, -1);
        t.files.clear();
        return written;
    }
    std::error_code ec;
    if (!fs::exists(file, ec)) return 1;  // no table: nothing is vouched for
    // An empty map leaves just the 8-byte header, which loads as a valid table without entries.
    const bool written = WriteWhole(file, {});
    if (!written) engine::Debug::LogError("CRC table: cannot write " + file);
    return written;
}

}  // extern "C"
