/*
 * Strips emoji from a text in three passes over its code points. Everything above U+FFFF goes
 * first, then six-character runs built around a fixed marker, then U+2702 to U+27B0. The rest is
 * written back as UTF-8.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "client/common/Util.h"
#include "engine/text/Text.h"

namespace {

constexpr std::pair<char32_t, char32_t> kUnassigned[] = {
#include "client/common/UnassignedBmp.inc"
};

bool IsUnassigned(char32_t cp) {
    // Needs the ranges sorted and free of overlap: only the last range starting at or before cp
    // can hold it.
    auto it = std::upper_bound(std::begin(kUnassigned), std::end(kUnassigned), cp,
                               [](char32_t c, const std::pair<char32_t, char32_t>& r) { return c < r.first; });
    return it != std::begin(kUnassigned) && cp <= std::prev(it)->second;
}
// Only the plane's own private-use block: the other planes' went with the surrogates.
bool IsPrivateUse(char32_t cp) { return cp >= 0xE000 && cp <= 0xF8FF; }

constexpr std::array<char32_t, 4> kMarker = {U',', U' ', U'@', U'}'};

}  // namespace

std::string Util::FilterEmoji(std::string_view text) {
    std::vector<char32_t> cps = engine::Text::CodePoints(text);
    // 1: the surrogates.
    std::erase_if(cps, [](char32_t c) { return c > 0xFFFF; });
    // 2: a private-use character, ", @}" and an unassigned character, left to right.
    std::vector<char32_t> kept;
    kept.reserve(cps.size());
    for (size_t i = 0; i < cps.size();) {
        // The run covers i, the four marker characters and i + 5, so the length test must come
        // first.
        if (i + 5 < cps.size() && IsPrivateUse(cps[i]) && std::equal(kMarker.begin(), kMarker.end(), cps.begin() + i + 1) &&
            IsUnassigned(cps[i + 5])) {
            i += 6;
            continue;
        }
        kept.push_back(cps[i++]);
    }
    // 3: the dingbats.
    std::string out;
    out.reserve(text.size());
    for (char32_t c : kept)
        if (c < 0x2702 || c > 0x27B0) engine::Text::AppendUtf8(out, c);
    return out;
}
