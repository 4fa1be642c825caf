#include "native/patch/SafePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#if defined(__linux__) && __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#define ZY_HAVE_OPENAT2 1
#endif

namespace fs = std::filesystem;

namespace zynative {

bool IsPlainRelativePath(std::string_view name) {
    if (name.empty() || name.size() > 1024) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view seg = name.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        for (char c : seg) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f || c == '\\' || c == ':') return false;
        }
        start = end + 1;
    }
    return true;
}

namespace {

// The absolute form with every link on the way resolved, also a link that points
// at nothing yet (a write through it would create its target), with no empty last
// element. Nothing for an error or a loop of links.
std::optional<fs::path> Resolved(const fs::path& start) {
    std::error_code ec;
    fs::path p = fs::absolute(start, ec);
    if (ec) return std::nullopt;
    for (int hops = 0; hops < 40; ++hops) {
        // Resolves the part that exists; the rest is appended as it stands.
        const fs::path r = fs::weakly_canonical(p, ec);
        if (ec) return std::nullopt;
        fs::path done, link, rest;
        bool missing = false;  // past the first element that does not exist
        for (const fs::path& part : r) {
            if (part.empty()) continue;
            if (missing || !link.empty()) {
                (missing ? done : rest) /= part;
                continue;
            }
            const fs::path next = done / part;
            if (!done.empty() && !fs::exists(fs::status(next, ec))) {
                if (fs::is_symlink(fs::symlink_status(next, ec))) {
                    link = next;  // a link to nothing: follow it by hand
                    continue;
                }
                missing = true;
            }
            done = next;
        }
        if (link.empty()) return done;
        const fs::path target = fs::read_symlink(link, ec);
        if (ec) return std::nullopt;
        p = (target.is_absolute() ? target : link.parent_path() / target) / rest;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ResolveInside(std::string_view root, std::string_view name) {
    if (root.empty() || !IsPlainRelativePath(name)) return std::nullopt;
    std::string joined(root);
    if (joined.back() != '/') joined += '/';
    joined += name;
    const auto base = Resolved(fs::path(root));
    const auto target = Resolved(fs::path(joined));
    if (!base || !target) return std::nullopt;
    // Inside: the root's elements start the target's, and something follows them.
    const auto [b, t] = std::mismatch(base->begin(), base->end(), target->begin(), target->end());
    if (b != base->end() || t == target->end()) return std::nullopt;
    return joined;
}

namespace {

enum class Beneath { Found, Missing, Unknown };

// One look by the kernel, which refuses any step that would leave the root (also
// through a link). Unknown where it cannot answer alone (no such call, an absolute
// link, a loop): the caller then walks the path itself.
Beneath SizeBeneath(const std::string& root, std::string_view name, int64_t& size) {
#ifdef ZY_HAVE_OPENAT2
    const int dir = ::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Beneath::Unknown;
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    const std::string rel(name);
    const long fd = ::syscall(SYS_openat2, dir, rel.c_str(), &how, sizeof how);
    const int err = errno;
    ::close(dir);
    if (fd < 0) return err == ENOENT || err == ENOTDIR ? Beneath::Missing : Beneath::Unknown;
    struct stat st{};
    const bool ok = ::fstat(static_cast<int>(fd), &st) == 0;
    ::close(static_cast<int>(fd));
    if (!ok) return Beneath::Unknown;
    if (!S_ISREG(st.st_mode)) return Beneath::Missing;
    size = static_cast<int64_t>(st.st_size);
    return Beneath::Found;
#else
    (void)root, (void)name, (void)size;
    return Beneath::Unknown;
#endif
}

}  // namespace

std::optional<int64_t> FileSizeInside(std::string_view root, std::string_view name) {
    if (root.empty() || !IsPlainRelativePath(name)) return std::nullopt;
    int64_t size = 0;
    switch (SizeBeneath(std::string(root), name, size)) {
        case Beneath::Found:
            return size;
        case Beneath::Missing:
            return std::nullopt;
        case Beneath::Unknown:
            break;
    }
    const std::optional<std::string> file = ResolveInside(root, name);
    if (!file) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(*file, ec)) return std::nullopt;
    const auto bytes = fs::file_size(*file, ec);
    if (ec) return std::nullopt;
    return static_cast<int64_t>(bytes);
}

}  // namespace zynative
