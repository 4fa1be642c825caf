#include "native/patch/SafePath.h"

#include <algorithm>
#include <filesystem>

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

}  // namespace zynative
