/*
 * Keeps the edited text as UTF-16 units and drives a label, a placeholder and two events from it.
 * Typing and deleting act at the end of the text, since there is no caret inside it. A change that
 * notifies takes a copy of the old text, edits m_Text and hands the copy to Changed, which
 * refreshes the label before listeners run. Focus opens and closes an edit: ActivateInputField
 * stores the text Escape goes back to, and DeactivateInputField reports the final text. Key input
 * is read in OnUpdateSelected and does nothing without focus.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Text.h"
#include "engine/ui/Input.h"

namespace engine {

namespace {
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
// ASCII letters only, so an accented letter is refused by the Alphanumeric, Name and EmailAddress
// validations.
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
}  // namespace

std::string InputField::text() const { return Text::FromUtf16(m_Text); }

// A negative limit becomes 0, which means no limit. Lowering the limit below the current length
// cuts the tail at once and notifies listeners.
void InputField::SetCharacterLimit(int n) {
    m_CharacterLimit = n < 0 ? 0 : n;
    if (m_CharacterLimit > 0 && static_cast<int>(m_Text.size()) > m_CharacterLimit) {
        const std::u16string before = m_Text;
        m_Text.resize(static_cast<size_t>(m_CharacterLimit));
        Changed(before);
    }
}

// Each preset overwrites the input type and validation; Standard and Autocorrected leave the line
// type as it was, and Custom leaves all three. Text already in the field is not validated again.
void InputField::SetContentType(ContentType t) {
    m_ContentType = t;
    switch (t) {
        case ContentType::Standard: m_InputType = InputType::Standard; m_Validation = CharacterValidation::None; break;
        case ContentType::Autocorrected: m_InputType = InputType::AutoCorrect; m_Validation = CharacterValidation::None; break;
        case ContentType::IntegerNumber:
            m_LineType = LineType::SingleLine;
            m_InputType = InputType::Standard;
            m_Validation = CharacterValidation::Integer;
            break;
        case ContentType::DecimalNumber:
            m_LineType = LineType::SingleLine;
            m_InputType = InputType::Standard;
            m_Validation = CharacterValidation::Decimal;
            break;
        case ContentType::Alphanumeric:
            m_LineType = LineType::SingleLine;
            m_InputType = InputType::Standard;
            m_Validation = CharacterValidation::Alphanumeric;
            break;
        case ContentType::Name:
            m_LineType = LineType::SingleLine;
            m_InputType = InputType::Standard;
            m_Validation = CharacterValidation::Name;
            break;
        case ContentType::EmailAddress:
            m_LineType = LineType::SingleLine;
            m_InputType = InputType::Standard;
            m_Validation = CharacterValidation::EmailAddress;
            break;
        case ContentType::Password:
            m_LineType = LineType::SingleLine;
            m_InputType = InputType::Password;
            m_Validation = CharacterValidation::None;
            break;
        case ContentType::Pin:
            m_LineType = LineType::SingleLine;
            m_InputType = InputType::Password;
            m_Validation = CharacterValidation::Integer;
            break;
        case ContentType::Custom: break;
    }
    // The input type may have switched to or from Password, which changes how the same text is
    // shown.
    UpdateLabel();
}

void InputField::SetTextInternal(const std::string& t, bool notify) {
    std::u16string next = Text::ToUtf16(t);
    // Line breaks go before the limit is applied so that they use up none of it: with limit 3,
    // "a\nbcd" becomes "abcd" and then "abc". Text set from code does not pass through Validate or
    // onValidateInput.
    if (m_LineType == LineType::SingleLine) std::erase(next, u'\n');
    if (m_CharacterLimit > 0 && static_cast<int>(next.size()) > m_CharacterLimit)
        next.resize(static_cast<size_t>(m_CharacterLimit));
    // Compared after the clean-up, so setting text that reduces to the current one raises no
    // event.
    if (next == m_Text) return;
    const std::u16string before = m_Text;
    m_Text = std::move(next);
    if (notify)
        Changed(before);
    else
        UpdateLabel();
}

void InputField::Changed(const std::u16string& before) {
    // The label is refreshed first, so a listener that reads it finds the new text.
    UpdateLabel();
    if (m_Text != before) onValueChanged.Invoke(text());
}

void InputField::UpdateLabel() {
    if (UIText* label = m_TextComponent.get()) {
        // The mask is sized by code points rather than by UTF-16 units, so a surrogate pair shows
        // one mark.
        if (m_InputType == InputType::Password)
            label->SetText(std::string(Text::FromUtf16(m_Text).empty() ? 0 : Text::CodePoints(text()).size(), m_Asterisk));
        else
            label->SetText(text());
    }
    if (Graphic* ph = m_Placeholder.get()) ph->SetEnabled(m_Text.empty());
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // The edit ends before the base class disables the object, so onEndEdit still runs for a field
    // switched off while being edited.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::ActivateInputField() {
    // A click may both select the field and reach OnPointerClick; the second call stops here and
    // does not overwrite m_Original in the middle of an edit.
    if (m_Focused || !IsActive() || !IsInteractable()) return;
    m_Focused = true;
    m_Original = m_Text;
}

void InputField::DeactivateInputField() {
    // m_Focused is cleared before the event, so a handler sees the field unfocused. If the handler
    // activates the field again, m_Ending keeps a nested call from raising onEndEdit inside
    // itself.
    if (!m_Focused || m_Ending) return;
    m_Ending = true;
    m_Focused = false;
    m_EndFrame = Time::frameCount();
    onEndEdit.Invoke(text());
    m_Ending = false;
}

// Judges one unit against the text before it is inserted at pos. The result can differ from the
// input, as Name changes the case of letters.
char16_t InputField::Validate(const std::u16string& t, int pos, char16_t ch) const {
    switch (m_Validation) {
        case CharacterValidation::None: return ch;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            if (IsDigit(ch)) return ch;
            const bool hasMinus = !t.empty() && t[0] == u'-';
            // A minus sign is accepted at the very start, once.
            if (ch == u'-' && pos == 0 && !hasMinus) return ch;
            // One separator in total, whichever of the two it is: after "1.5" both another point
            // and a comma are refused.
            if (m_Validation == CharacterValidation::Decimal && (ch == u'.' || ch == u',') &&
                t.find(u'.') == std::u16string::npos && t.find(u',') == std::u16string::npos)
                return ch;
            return 0;
        }
        case CharacterValidation::Alphanumeric: return (IsLetter(ch) || IsDigit(ch)) ? ch : 0;
        case CharacterValidation::Name: {
            // The start of the text counts as following a space, so typing "jOHN sMITH" gives
            // "John Smith".
            const char16_t prev = pos > 0 ? t[static_cast<size_t>(pos - 1)] : u' ';
            if (IsLetter(ch)) {
                // Words start in capitals and go on in small letters.
                if (prev == u' ') return IsLower(ch) ? static_cast<char16_t>(ch - u'a' + u'A') : ch;
                return IsUpper(ch) ? static_cast<char16_t>(ch - u'A' + u'a') : ch;
            }
            if (ch == u' ' && pos > 0 && prev != u' ') return ch;
            // One apostrophe in the whole text, and not at the start or after a space.
            if (ch == u'\'' && pos > 0 && prev != u' ' && prev != u'\'' && t.find(u'\'') == std::u16string::npos)
                return ch;
            return 0;
        }
        case CharacterValidation::EmailAddress: {
            if (IsLetter(ch) || IsDigit(ch)) return ch;
            if (ch == u'@') return t.find(u'@') == std::u16string::npos ? ch : 0;
            static const std::u16string allowed = u"!#$%&'*+-/=?^_`{|}~";
            if (allowed.find(ch) != std::u16string::npos) return ch;
            if (ch == u'.') {
                const char16_t prev = pos > 0 ? t[static_cast<size_t>(pos - 1)] : 0;
                // A point can neither open the address nor follow another point.
                return (pos > 0 && prev != u'.') ? ch : 0;
            }
            return 0;
        }
    }
    return ch;
}

void InputField::Append(std::string_view utf8) {
    if (m_ReadOnly) return;
    const std::u16string before = m_Text;
    for (char16_t unit : Text::ToUtf16(utf8)) {
        if (unit == u'\r') unit = u'\n';
        if (unit == u'\n' && m_LineType != LineType::MultiLineNewline) continue;
        // The limit is tested for each unit, so a long paste fills the remaining room and drops
        // the rest.
        if (m_CharacterLimit > 0 && static_cast<int>(m_Text.size()) >= m_CharacterLimit) break;
        const int pos = static_cast<int>(m_Text.size());
        char16_t c = unit;
        // A custom callback replaces the built-in validation instead of adding to it.
        if (onValidateInput)
            c = onValidateInput(Text::FromUtf16(m_Text), pos, c);
        else if (m_Validation != CharacterValidation::None)
            c = Validate(m_Text, pos, c);
        // A refused unit is skipped and the rest still goes in: with Integer validation "12a-3"
        // leaves "123".
        if (c == 0) continue;
        m_Text.push_back(c);
    }
    // One event for the whole batch, and none if every unit was refused.
    Changed(before);
}

void InputField::Backspace() {
    if (m_ReadOnly || m_Text.empty()) return;
    const std::u16string before = m_Text;
    m_Text.pop_back();
    // A surrogate pair goes as one character.
    if (!m_Text.empty() && m_Text.back() >= 0xD800 && m_Text.back() <= 0xDBFF) m_Text.pop_back();
    Changed(before);
}

void InputField::OnSelect(BaseEventData& e) {
    Selectable::OnSelect(e);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    DeactivateInputField();
    Selectable::OnDeselect(e);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSubmit(BaseEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    // The Return that ended an edit does not start the next one.
    if (m_EndFrame == Time::frameCount()) return;
    if (!m_Focused) ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData&) {
    if (!m_Focused) return;
    // Escape is handled first and returns, so other keys of the same frame are dropped. The
    // restored text is announced before the edit ends, which lets onEndEdit report it.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Cancelled: the text it had when the edit began.
        const std::u16string before = m_Text;
        m_Text = m_Original;
        Changed(before);
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
    if (!Input::inputString().empty()) Append(Input::inputString());
    // Checked after the typed text, so characters arriving in the same frame as Return belong to
    // the final text.
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        if (m_LineType == LineType::MultiLineNewline) {
            Append("\n");
        } else {
            DeactivateInputField();
        }
    }
}

}  // namespace engine
