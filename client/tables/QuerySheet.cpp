#include "client/tables/QuerySheet.h"

#include <algorithm>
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

bool QuerySheetReader::Next() {
    while (m_Pos < m_Text.size()) {
        const size_t end = m_Text.find('\n', m_Pos);
        std::string_view line = m_Text.substr(m_Pos, end == std::string_view::npos ? std::string_view::npos : end - m_Pos);
        m_Pos = end == std::string_view::npos ? m_Text.size() : end + 1;
        ++m_Line;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (line.front() == '#') {
            Directive(line);
            continue;
        }
        m_Cells.clear();
        // One pass over the line: cells at tabs, and whether any escape needs undoing.
        bool backslash = false;
        const char* start = line.data();
        const char* const lineEnd = start + line.size();
        for (const char* p = start; p != lineEnd; ++p) {
            if (*p == '\t') {
                m_Cells.emplace_back(start, static_cast<size_t>(p - start));
                start = p + 1;
            } else if (*p == '\\') {
                backslash = true;
            }
        }
        m_Cells.emplace_back(start, static_cast<size_t>(lineEnd - start));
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
