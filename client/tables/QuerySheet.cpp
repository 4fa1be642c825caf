#include "client/tables/QuerySheet.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/text/Text.h"

namespace {

std::string Unescape(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c == '\\' && i + 1 < cell.size()) {
            const char n = cell[i + 1];
            if (n == 'n' || n == 't' || n == '\\') {
                out += n == 'n' ? '\n' : (n == 't' ? '\t' : '\\');
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

QuerySheetReader::QuerySheetReader(std::string_view text) : m_Text(text) {
    if (m_Text.substr(0, 3) == "\xEF\xBB\xBF") m_Text.remove_prefix(3);
}

namespace {

// Where the tabs, line breaks and backslashes of one block are: bit i for byte i.
struct Masks {
    uint64_t tab = 0, newline = 0, backslash = 0;
};

#if defined(__SSE2__)
constexpr ptrdiff_t kBlock = 16;
inline Masks ScanBlock(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    auto bits = [&](char c) {
        return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c)))));
    };
    return {bits('\t'), bits('\n'), bits('\\')};
}
#else
constexpr ptrdiff_t kBlock = 8;
inline uint64_t BytesEqual(uint64_t word, char c) {
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    const uint64_t y = word ^ (kOnes * static_cast<unsigned char>(c));
    return ~(((y & kLow7) + kLow7) | y | kLow7);
}
// One bit per byte from the high bits the word test leaves.
inline uint64_t Compact(uint64_t high) {
    uint64_t out = 0;
    for (int i = 0; i < 8; ++i) out |= ((high >> (i * 8 + 7)) & 1) << i;
    return out;
}
inline Masks ScanBlock(const char* p) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native != std::endian::little) word = __builtin_bswap64(word);
    return {Compact(BytesEqual(word, '\t')), Compact(BytesEqual(word, '\n')), Compact(BytesEqual(word, '\\'))};
}
#endif

}  // namespace

bool QuerySheetReader::Next() {
    const char* const text = m_Text.data();
    const char* const textEnd = text + m_Text.size();
    while (m_Pos < m_Text.size()) {
        const char* const lineStart = text + m_Pos;
        ++m_Line;
        if (*lineStart == '#') {
            const size_t end = m_Text.find('\n', m_Pos);
            std::string_view line = m_Text.substr(m_Pos, end == std::string_view::npos ? std::string_view::npos : end - m_Pos);
            m_Pos = end == std::string_view::npos ? m_Text.size() : end + 1;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            Directive(line);
            continue;
        }
        // One pass over the row, sixteen bytes at a time (eight without SSE2): cells
        // end at tabs, the row at its line break, and a backslash marks a row whose
        // escapes need undoing.
        // Cells are written through locals, so the loop keeps them in registers.
        std::string_view* cells = m_Cells.data();
        size_t count = 0;
        size_t capacity = m_Cells.size();
        auto push = [&](const char* from, const char* to) {
            if (count == capacity) [[unlikely]] {
                m_Cells.resize(capacity * 2 + 32);
                cells = m_Cells.data();
                capacity = m_Cells.size();
            }
            cells[count++] = std::string_view(from, static_cast<size_t>(to - from));
        };
        bool backslash = false;
        const char* cellStart = lineStart;
        const char* p = lineStart;
        const char* lineEnd = nullptr;
        while (!lineEnd && textEnd - p >= kBlock) {
            const Masks m = ScanBlock(p);
            uint64_t tabs = m.tab;
            uint64_t backslashes = m.backslash;
            if (m.newline) {
                // What lies past the line break belongs to the next row.
                const int at = std::countr_zero(m.newline);
                tabs &= (uint64_t{1} << at) - 1;
                backslashes &= (uint64_t{1} << at) - 1;
                lineEnd = p + at;
            }
            backslash |= backslashes != 0;
            // Room for a block's worth of tabs, so the loop below stores without a check.
            if (capacity - count < static_cast<size_t>(kBlock)) [[unlikely]] {
                m_Cells.resize(capacity * 2 + 32);
                cells = m_Cells.data();
                capacity = m_Cells.size();
            }
            while (tabs) {
                const char* tab = p + std::countr_zero(tabs);
                tabs &= tabs - 1;
                cells[count++] = std::string_view(cellStart, static_cast<size_t>(tab - cellStart));
                cellStart = tab + 1;
            }
            if (!lineEnd) p += kBlock;
        }
        if (!lineEnd) {
            for (; p != textEnd; ++p) {
                if (*p == '\t') {
                    push(cellStart, p);
                    cellStart = p + 1;
                } else if (*p == '\n') {
                    break;
                } else if (*p == '\\') {
                    backslash = true;
                }
            }
            lineEnd = p;
        }
        m_Pos = lineEnd == textEnd ? m_Text.size() : static_cast<size_t>(lineEnd - text) + 1;
        const char* rowEnd = lineEnd;
        if (rowEnd != lineStart && rowEnd[-1] == '\r') --rowEnd;
        if (rowEnd == lineStart) {
            m_CellCount = 0;
            continue;  // an empty line
        }
        push(cellStart, rowEnd);
        m_CellCount = count;
        const std::span<std::string_view> row(cells, count);
        if (backslash) {
            size_t escaped = 0;
            for (const auto& c : row) escaped += c.find('\\') != std::string_view::npos;
            // Sized before any view is taken, so the strings never move under them.
            m_Unescaped.resize(std::max(m_Unescaped.size(), escaped));
            size_t k = 0;
            for (auto& cell : row) {
                if (cell.find('\\') == std::string_view::npos) continue;
                m_Unescaped[k] = Unescape(cell);
                cell = m_Unescaped[k++];
            }
        }
        return true;
    }
    m_CellCount = 0;
    return false;
}

void QuerySheetReader::Directive(std::string_view line) {
    std::vector<std::string> parts = engine::Text::SplitAny(line.substr(1), "\t ", true);
    if (parts.empty()) return;
    if (parts[0] == "class" && parts.size() >= 2) {
        m_ClassName = parts[1];
    } else if (parts[0] == "version") {
        if (parts.size() >= 2) engine::Text::TryParseFloat(parts[1], m_Version);
        if (parts.size() >= 3) engine::Text::TryParseLong(parts[2], m_TimeStamp);
    }
}

std::string QuerySheetReader::PeekClassName(std::string_view text) {
    QuerySheetReader reader(text);
    // Directives come before the first row; reading one row is enough.
    reader.Next();
    return reader.m_ClassName;
}

size_t QuerySheetReader::CountLines(std::string_view text) {
    size_t lines = 1;
    const char* p = text.data();
    const char* const end = p + text.size();
    while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p))))) {
        ++lines;
        ++p;
    }
    return lines;
}

std::string EscapeQueryCell(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (char c : cell) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') continue;
        else out += c;
    }
    return out;
}
