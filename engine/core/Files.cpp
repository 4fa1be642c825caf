/*
 * Wraps stdio and std::filesystem so that errors come back as return values; the filesystem calls
 * use the error_code overloads for this. The writers first create missing parent directories
 * through EnsureParent, and the text variants forward to the byte versions. The write calls differ
 * in what they do to a file already there: overwrite it in place, swap it by rename, refuse it, or
 * append to it.
 */
#include "engine/core/Files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    // An error, such as a directory that may not be searched, reads as false, the same as a
    // missing path.
    return fs::exists(path, ec);
}

bool Files::IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::ReadAllBytes(const std::string& path, std::vector<uint8_t>& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Cleared only once the file is open: a failed open leaves the caller's buffer as it was,
    // while a read error returns false with the bytes read so far in it.
    out.clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool Files::ReadAllText(const std::string& path, std::string& out) {
    std::vector<uint8_t> bytes;
    if (!ReadAllBytes(path, bytes)) return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

static bool EnsureParent(const std::string& path) {
    fs::path p(path);
    // A bare name such as "a.txt" lives in the current directory, so there is nothing to create.
    if (!p.has_parent_path()) return true;
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    // An error still counts as success when the directory is there, for instance because another
    // process made it meanwhile.
    return !ec || fs::is_directory(p.parent_path(), ec);
}

bool Files::WriteAllBytes(const std::string& path, const void* data, size_t size) {
    if (!EnsureParent(path)) return false;
    // "wb" truncates on opening, so a write that fails later has already lost the old contents;
    // the atomic variant keeps them.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = (size == 0 || std::fwrite(data, 1, size, f) == size);
    // fclose comes first so that it runs even after a failed write. Its result matters because
    // buffered bytes may reach the disk only here.
    return (std::fclose(f) == 0) && ok;
}

bool Files::CreateNewFile(const std::string& path, const void* data, size_t size) {
    if (!EnsureParent(path)) return false;
    std::FILE* f = std::fopen(path.c_str(), "wbx");  // "x": fails when the file exists
    if (!f) return false;
    const bool ok = (size == 0 || std::fwrite(data, 1, size, f) == size);
    if (std::fclose(f) == 0 && ok) return true;
    // Reached only after the exclusive open succeeded, so the file removed is the one this call
    // created.
    std::remove(path.c_str());
    return false;
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
    return WriteAllBytes(path, text.data(), text.size());
}

bool Files::WriteAllBytesAtomic(const std::string& path, const void* data, size_t size) {
    if (!EnsureParent(path)) return false;
    // The same directory normally means the same filesystem, which rename needs to swap the file
    // in one step.
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = (size == 0 || std::fwrite(data, 1, size, f) == size);
    // The order matters: fflush hands stdio's buffer to the system, and only then can fsync push
    // those bytes to the disk, before the rename makes them visible.
    ok = (std::fflush(f) == 0) && ok;
    if (ok) ::fsync(fileno(f));
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) {
        std::remove(tmp.c_str());
        return false;
    }
    std::error_code ec;
    // The target is untouched up to here, so a reader sees either the whole old file or the whole
    // new one.
    fs::rename(tmp, path, ec);
    if (ec) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

bool Files::WriteAllTextAtomic(const std::string& path, std::string_view text) {
    return WriteAllBytesAtomic(path, text.data(), text.size());
}

bool Files::AppendText(const std::string& path, std::string_view text) {
    if (!EnsureParent(path)) return false;
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return false;
    const bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return (std::fclose(f) == 0) && ok;
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    // False both on an error and when there was nothing to delete.
    return fs::remove(path, ec);
}

bool Files::DeleteDirectory(const std::string& path) {
    std::error_code ec;
    // A missing directory is no error for remove_all, so deleting it again returns true.
    fs::remove_all(path, ec);
    return !ec;
}

bool Files::CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Checks the outcome, because create_directories also returns false when the directory already
    // exists.
    return fs::is_directory(path, ec);
}

bool Files::Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return !ec;
}

int64_t Files::Size(const std::string& path) {
    std::error_code ec;
    auto s = fs::file_size(path, ec);
    return ec ? -1 : static_cast<int64_t>(s);
}

std::vector<std::string> Files::ListFiles(const std::string& dir, bool recursive) {
    std::vector<std::string> out;
    std::error_code ec;
    if (recursive) {
        // A directory that can't be opened gives an empty list; an error while advancing ends the
        // walk and keeps what was found.
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec)) out.push_back(it->path().string());
    } else {
        for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) out.push_back(it->path().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::string Files::Combine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    if (out.back() != '/') out += '/';
    // Drops one leading slash, so "a/" with "/b" gives "a/b", as does "a" with "b". The empty
    // checks above keep back() and front() valid.
    if (b.front() == '/') b.remove_prefix(1);
    out += b;
    return out;
}

std::string Files::FileName(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    // "a/b.txt" gives "b.txt", and "a/" gives an empty name.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Files::DirectoryName(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

}  // namespace engine
