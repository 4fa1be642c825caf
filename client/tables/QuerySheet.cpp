#include "client/tables/QuerySheet.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr uint64_t kOnes = 0x0101010101010101ull;

// High bit of each byte of `word` that equals `c`, and no other bit.
inline uint64_t BytesEqual(uint64_t word, char c) {
    const uint64_t y = word ^ (kOnes * static_cast<unsigned char>(c));
    return ~(((y & kLow7) + kLow7) | y | kLow7);
}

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
        // One pass over the row, eight bytes at a time: cells end at tabs, the row
        // at its line break, and a backslash marks a row whose escapes need undoing.
        m_Cells.clear();
        bool backslash = false;
        const char* cellStart = lineStart;
        const char* p = lineStart;
        const char* lineEnd = nullptr;
        if constexpr (std::endian::native == std::endian::little) {
            while (!lineEnd && textEnd - p >= 8) {
                uint64_t word;
                std::memcpy(&word, p, 8);
                uint64_t hits = BytesEqual(word, '\t') | BytesEqual(word, '\n') | BytesEqual(word, '\\');
                while (hits) {
                    const char* at = p + (std::countr_zero(hits) >> 3);
                    hits &= hits - 1;
                    if (*at == '\t') {
                        m_Cells.emplace_back(cellStart, static_cast<size_t>(at - cellStart));
                        cellStart = at + 1;
                    } else if (*at == '\n') {
                        lineEnd = at;
                        break;
                    } else {
                        backslash = true;
                    }
                }
                if (!lineEnd) p += 8;
            }
        }
        if (!lineEnd) {
            for (; p != textEnd; ++p) {
                if (*p == '\t') {
                    m_Cells.emplace_back(cellStart, static_cast<size_t>(p - cellStart));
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
            m_Cells.clear();
            continue;  // an empty line
        }
        m_Cells.emplace_back(cellStart, static_cast<size_t>(rowEnd - cellStart));
        if (backslash) {
            size_t escaped = 0;
            for (const auto& c : m_Cells) escaped += c.find('\\') != std::string_view::npos;
            // Sized before any view is taken, so the strings never move under them.
            m_Unescaped.resize(std::max(m_Unescaped.size(), escaped));
            size_t k = 0;
            for (auto& cell : m_Cells) {
                if (cell.find('\\') == std::string_view::npos) continue;
                m_Unescaped[k] = Unescape(cell);
                cell = m_Unescaped[k++];
            }
        }
        return true;
    }
    m_Cells.clear();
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
