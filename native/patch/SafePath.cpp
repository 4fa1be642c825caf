#include "native/patch/SafePath.h"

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

}  // namespace zynative
