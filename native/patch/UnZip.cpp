/*
 * Unpacks a zip on one background thread while callers poll its state. Start checks the arguments,
 * zip, folder and entry on the caller's thread, then hands the open zip to a thread that runs
 * Unpack, which adds up the sizes and writes the entries in turn through WriteEntry. The static
 * Job holds progress, result and skip count as atomics, so polling takes no lock. Its result is 1
 * from before the thread starts until the zip is closed, and that value turns a second start away.
 */
#include "native/patch/UnZip.h"

#include <minizip/unzip.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "native/patch/SafePath.h"

namespace fs = std::filesystem;

namespace {

struct Job {
    std::mutex mutex;  // guards the thread handle
    std::thread thread;
    std::atomic<int> result{0};
    std::atomic<float> progress{0};
    std::atomic<int> skipped{0};
    ~Job() {
        // Destroying a std::thread that is still joinable ends the program, so exit waits for a
        // running unpack.
        if (thread.joinable()) thread.join();
    }
};

Job& J() {
    static Job j;
    return j;
}

std::string EntryName(unzFile zf, unz_file_info64& info) {
    char name[2048];
    // On failure the name is empty, which ResolveInside refuses, so Unpack skips the entry.
    if (unzGetCurrentFileInfo64(zf, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return {};
    // size_filename is the length stored in the zip and can exceed the buffer, hence the cap of
    // 2,047.
    return std::string(name, std::min<size_t>(info.size_filename, sizeof name - 1));
}

// Writes the current entry to dest + name; 0, or the unpack's failure result.
int WriteEntry(unzFile zf, const std::string& target, const std::string& tmp, std::vector<uint8_t>& buf,
               uint64_t& done, uint64_t total) {
    std::error_code ec;
    // A zip need not hold entries for its folders, so the parents are made here.
    fs::create_directories(fs::path(target).parent_path(), ec);
    if (ec) return -2;
    if (unzOpenCurrentFile(zf) != UNZ_OK) return -1;
    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) {
        unzCloseCurrentFile(zf);
        return -2;
    }
    int rc = 0;
    while (true) {
        const int n = unzReadCurrentFile(zf, buf.data(), static_cast<unsigned>(buf.size()));
        if (n < 0) {
            rc = -1;
            break;
        }
        if (n == 0) break;
        if (std::fwrite(buf.data(), 1, static_cast<size_t>(n), out) != static_cast<size_t>(n)) {
            rc = -2;
            break;
        }
        done += static_cast<uint64_t>(n);
        // 3 MiB written of 12 gives 0.25; a total of 0 gives 1 instead of a division by zero.
        J().progress.store(total ? static_cast<float>(static_cast<double>(done) / static_cast<double>(total)) : 1.0f);
    }
    // minizip reports a CRC mismatch when the entry is closed after being read to its end, so this
    // has to come before the rename. An earlier failure keeps its code.
    if (unzCloseCurrentFile(zf) == UNZ_CRCERROR && rc == 0) rc = -1;
    if (std::fclose(out) != 0 && rc == 0) rc = -2;
    if (rc == 0) {
        fs::rename(tmp, target, ec);
        if (ec) rc = -2;
    }
    if (rc != 0) fs::remove(tmp, ec);
    return rc;
}

int Unpack(unzFile zf, const std::string& dest, const std::string& only) {
    // Totals first, for the progress.
    uint64_t total = 0;
    unz_file_info64 info{};
    for (int r = unzGoToFirstFile(zf); r == UNZ_OK; r = unzGoToNextFile(zf)) {
        const std::string name = EntryName(zf, info);
        if (only.empty() || name == only) total += info.uncompressed_size;
    }
    std::vector<uint8_t> buf(1 << 20);
    uint64_t done = 0;
    int r = unzGoToFirstFile(zf);
    for (; r == UNZ_OK; r = unzGoToNextFile(zf)) {
        std::string name = EntryName(zf, info);
        if (!only.empty() && name != only) continue;
        const bool dir = !name.empty() && name.back() == '/';
        // The final slash would leave an empty last segment, which IsPlainRelativePath refuses.
        if (dir) name.pop_back();
        // Checked before anything is made: a link inside the folder cannot lead out.
        const std::optional<std::string> target = zynative::ResolveInside(dest, name);
        // The temporary name is resolved by itself, since a link could sit there too, and the 6
        // added bytes can push a long name over the limit.
        const std::optional<std::string> tmp = dir ? target : zynative::ResolveInside(dest, name + ".unzip");
        if (!target || !tmp) {
            J().skipped.fetch_add(1);
            engine::Debug::LogWarning("UnZip: entry \"" + name + "\" skipped: its name leaves the folder");
            continue;
        }
        if (dir) {
            std::error_code ec;
            fs::create_directories(*target, ec);
            if (ec) return -2;
            continue;
        }
        if (const int rc = WriteEntry(zf, *target, *tmp, buf, done, total); rc != 0) {
            engine::Debug::LogError("UnZip: entry \"" + name + "\" failed (" + std::to_string(rc) + ")");
            return rc;
        }
        if (!only.empty()) break;
    }
    // Leaving the loop after the one wanted entry keeps r at UNZ_OK, so both that and the end of
    // the list count as success.
    if (r != UNZ_OK && r != UNZ_END_OF_LIST_OF_FILE) return -1;
    // Skipped entries are in the total but write nothing, so the bar is brought to its end here.
    J().progress.store(1.0f);
    return 0;
}

int Start(const char* zipPath, const char* destFolder, const char* entryName) {
    if (!zipPath || !destFolder) return -1;
    Job& j = J();
    std::lock_guard lock(j.mutex);
    if (j.result.load() >= 1) return -2;
    // A finished thread stays joinable until joined, and assigning over it would end the program.
    if (j.thread.joinable()) j.thread.join();
    unzFile zf = unzOpen64(zipPath);
    if (!zf) return -3;
    std::error_code ec;
    fs::create_directories(destFolder, ec);
    if (ec || !fs::is_directory(destFolder, ec)) {
        unzClose(zf);
        return -4;
    }
    std::string only = entryName ? entryName : "";
    // The 1 asks for a case-sensitive search, in line with the exact comparison in Unpack.
    if (entryName && unzLocateFile(zf, entryName, 1) != UNZ_OK) {
        unzClose(zf);
        return -5;
    }
    j.progress.store(0);
    j.skipped.store(0);
    // Set before the thread exists; set afterwards, it could overwrite the result of a short
    // unpack and leave it at 1 for good.
    j.result.store(1);
    // The strings are copied because the caller's pointers need not outlive the call. The thread
    // now owns zf and closes it.
    j.thread = std::thread([zf, dest = std::string(destFolder), only = std::move(only)] {
        const int rc = Unpack(zf, dest, only);
        unzClose(zf);
        J().result.store(rc);
    });
    return 0;
}

}  // namespace

extern "C" {

int UnZipFile(const char* zipPath, const char* destFolder) { return Start(zipPath, destFolder, nullptr); }

int UnZipInZipFile(const char* zipPath, const char* destFolder, const char* entryName) {
    if (!entryName) return -1;
    return Start(zipPath, destFolder, entryName);
}

float UnZipProgress(void) { return J().progress.load(); }

int UnZipResult(void) { return J().result.load(); }

}  // extern "C"

namespace zynative {

int UnZipSkippedCount() { return J().skipped.load(); }

void UnZipWait() {
    Job& j = J();
    // The worker does not take this mutex, so joining it under the lock cannot deadlock.
    std::lock_guard lock(j.mutex);
    if (j.thread.joinable()) j.thread.join();
}

}  // namespace zynative
