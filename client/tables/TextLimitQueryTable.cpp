#include "client/tables/TextLimitQueryTable.h"

#include "engine/core/Random.h"
#include "engine/text/Text.h"

QueryFields TextLimitQueryRow::Fields() {
    static constexpr QueryField fields[] = {
        ZY_QUERY_FIELD(TextLimitQueryRow, m_ID),
        ZY_QUERY_FIELD(TextLimitQueryRow, m_Text),
        ZY_QUERY_FIELD(TextLimitQueryRow, m_IsNamyOnly),
    };
    return fields;
}

bool TextLimitQueryTable::CheckTextLimit(std::string_view text) const {
    if (text.empty()) return false;
    for (const TextLimitQueryRow& row : m_TableData)
        if (!row.m_Text.empty() && text.find(row.m_Text) != std::string_view::npos) return true;
    return false;
}

std::string TextLimitQueryTable::FixTextLimit(std::string_view text, std::string_view replaceText) const {
    std::string result(text);
    if (result.empty()) return result;
    const std::vector<char32_t> symbols = engine::Text::CodePoints(replaceText.empty() ? std::string_view(ReplaceText) : replaceText);
    for (const TextLimitQueryRow& row : m_TableData) {
        const std::string& word = row.m_Text;
        if (row.m_IsNamyOnly == 1 || word.empty() || word == replaceText) continue;
        const size_t length = engine::Text::Utf16Length(word);
        if (length > engine::Text::Utf16Length(result)) continue;
        // A replacement can rebuild the word (a word made of replacement
        // characters); a few rounds are enough for any real word, and the loop ends.
        for (int round = 0; round < 8 && result.find(word) != std::string::npos; ++round) {
            std::string replacement;
            for (size_t i = 0; i < length; ++i)
                engine::Text::AppendUtf8(replacement, symbols[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(symbols.size())))]);
            if (replacement == word) break;
            result = engine::Text::Replace(result, word, replacement);
        }
    }
    return result;
}
