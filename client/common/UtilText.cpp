/*
 * Looks up display texts by id and reshapes strings for the screen: names put in for placeholders,
 * colour tags, strike-through and the text-limit check. The plain and the formatted lookup share
 * one row finder, which logs a missing id and leaves them to return an empty string. SetTextIndex
 * searches by itself because its message also names the target. A table may be absent, and the
 * functions that use one have a result for that case.
 */
#include "client/common/CommonServices.h"
#include "client/common/Util.h"
#include "client/tables/QueryDB.h"
#include "client/tables/TextLimitQueryTable.h"
#include "client/tables/TextQueryTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"

namespace {

// The id as its member name, or as the number for a value no member has.
std::string IdText(ETextIndex id) {
    if (const char* name = ToString(id)) return name;
    return std::to_string(static_cast<int32_t>(id));
}

const TextQueryRow* TextRow(ETextIndex id) {
    const TextQueryTable* table = QueryDB::Text();
    // An absent table ends in the same log line as an unknown id.
    const TextQueryRow* row = table ? table->GetDataByID(static_cast<int32_t>(id)) : nullptr;
    if (!row) engine::Debug::LogError(engine::Format("text Index {0} not find", IdText(id)));
    return row;
}

// Length in bytes of the UTF-8 character at the start of s (1 for a stray byte).
size_t FirstCharLength(std::string_view s) {
    // Reads the first byte unchecked, so s must not be empty; SetStringFirstColor sees to that.
    const auto c = static_cast<unsigned char>(s[0]);
    const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    // A character cut off by the end of the text counts as a stray byte, which keeps the caller's
    // substr within the string.
    if (n > s.size()) return 1;
    for (size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 1;
    return n;
}

}  // namespace

std::string Util::GetTextIndex(ETextIndex id) {
    const TextQueryRow* row = TextRow(id);
    return row ? row->m_txt : std::string();
}

std::string Util::GetTextIndexFormat(ETextIndex id, const engine::FormatArg& arg0, const engine::FormatArg& arg1) {
    const TextQueryRow* row = TextRow(id);
    if (!row) return std::string();
    const engine::FormatArg args[] = {arg0, arg1};
    return engine::FormatArgs(row->m_txt, args);
}

engine::UIText* Util::SetTextIndex(engine::Transform* target, ETextIndex id) {
    const TextQueryTable* table = QueryDB::Text();
    // Without the table nothing is logged and the widget keeps its text, unlike the case of a
    // missing row or widget below.
    if (!table) return nullptr;
    const TextQueryRow* row = table->GetDataByID(static_cast<int32_t>(id));
    engine::UIText* text = engine::IsValid(target) ? target->GetComponent<engine::UIText>() : nullptr;
    if (!row || !text) {
        // The name can be read only from a live target, hence two messages.
        if (engine::IsValid(target))
            engine::Debug::LogError(engine::Format("Set {0} TextIndex ID:{1} Error!", target->name(), IdText(id)));
        else
            engine::Debug::LogError(engine::Format("Set TextIndex ID:{0} Error!", IdText(id)));
        return nullptr;
    }
    text->SetText(row->m_txt);
    return text;
}

std::string Util::ChangeContext(std::string_view text) {
    std::string out(text);
    // Every placeholder contains a percent sign, so most other texts leave here with one search.
    // The tests below likewise call a service only when its placeholder occurs.
    if (out.find('%') == std::string::npos) return out;
    if (out.find("%n%") != std::string::npos)
        out = engine::Text::Replace(out, "%n%", CharacterManagerService::GivenName.Call(std::string()));
    if (out.find("%s%") != std::string::npos)
        out = engine::Text::Replace(out, "%s%", CharacterManagerService::SurName.Call(std::string()));
    if (out.find("%c%") != std::string::npos) {
        const std::optional<std::string> pet = CatDBService::MainPetName.Call(std::nullopt);
        // Without a pet name the word "cat" is put in.
        out = engine::Text::Replace(out, "%c%", pet ? *pet : std::string("cat"));
    }
    return out;
}

void Util::SetStringColor(std::string_view colour, std::string& text) {
    std::string out;
    // The 17 is the markup: 8 for the opening up to #, 1 for > and 8 for the closing tag. `colour`
    // is therefore expected without its #.
    out.reserve(text.size() + colour.size() + 17);
    out.append("<color=#").append(colour).append(">").append(text).append("</color>");
    // Assigned last, because `text` is read while `out` is built and `colour` may even point into
    // it.
    text = std::move(out);
}

void Util::SetStringFirstColor(std::string& text) {
    if (text.empty()) return;
    const size_t first = FirstCharLength(text);
    // The cut follows the whole character: for "中文" the first 3 bytes go inside the tag, where
    // cutting after one byte would break the character.
    text = "<color=#9BDBD7>" + text.substr(0, first) + "</color>" + text.substr(first);
}

std::string Util::StrikeThrough(std::string_view text) {
    std::string out;
    // Enough for valid text: each character gains 2 bytes, so a one-byte letter grows to 3 and
    // longer ones by a smaller factor.
    out.reserve(text.size() * 3);
    for (char32_t cp : engine::Text::CodePoints(text)) {
        engine::Text::AppendUtf8(out, cp);
        // A combining mark belongs to the character before it, so it has to be added after.
        out += "\xCC\xB6";  // U+0336
    }
    return out;
}

std::string Util::EliminateCloneWord(std::string_view name) { return engine::Text::Replace(name, "(Clone)", ""); }

bool Util::CheckTextLimit(std::string_view text) {
    if (text.empty()) return false;
    const TextLimitQueryTable* table = QueryDB::TextLimit();
    // False covers empty text and an absent table as well as the table's own no.
    return table && table->CheckTextLimit(text);
}

std::string Util::FixTextLimit(std::string_view text) {
    if (text.empty()) return std::string();
    const TextLimitQueryTable* table = QueryDB::TextLimit();
    // Without the table the text passes through unchanged.
    return table ? table->FixTextLimit(text, "") : std::string(text);
}
