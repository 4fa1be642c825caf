#pragma once
// A text box. Selecting it (a click, or the event system) starts editing;
// typed text (Input::QueueText / the host's keyboard) goes in through the
// validation, Backspace deletes, Return ends a single-line edit (or adds a line
// break with MultiLineNewline), Escape ends it restoring the text it had, and
// deselecting ends it. onValueChanged runs only when the text really changed;
// onEndEdit runs once at the end of each edit with the final text.
//
// Lengths and the validation work on UTF-16 units, as phone keyboards deliver
// them: a character outside the basic plane arrives as two units, each
// validated on its own (onValidateInput returning 0 refuses a unit).
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/template/PersistentEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler {
public:
    enum class ContentType {
        Standard = 0, Autocorrected = 1, IntegerNumber = 2, DecimalNumber = 3, Alphanumeric = 4, Name = 5,
        EmailAddress = 6, Password = 7, Pin = 8, Custom = 9
    };
    enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    // (text so far, insertion index, unit) -> the unit to insert, 0 to refuse.
    using OnValidateInput = std::function<char16_t(const std::string& text, int charIndex, char16_t addedChar)>;

    std::string text() const;
    void SetText(const std::string& t) { SetTextInternal(t, true); }
    void SetTextWithoutNotify(const std::string& t) { SetTextInternal(t, false); }
    // 0: no limit; counted in UTF-16 units.
    int characterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int n);
    ContentType contentType() const { return m_ContentType; }
    void SetContentType(ContentType t);
    CharacterValidation characterValidation() const { return m_Validation; }
    // Another validation makes the content type Custom.
    void SetCharacterValidation(CharacterValidation v) {
        if (v == m_Validation) return;
        m_Validation = v;
        m_ContentType = ContentType::Custom;
    }
    LineType lineType() const { return m_LineType; }
    void SetLineType(LineType t) { m_LineType = t; }
    InputType inputType() const { return m_InputType; }
    void SetInputType(InputType t) { m_InputType = t; UpdateLabel(); }
    bool readOnly() const { return m_ReadOnly; }
    void SetReadOnly(bool on) { m_ReadOnly = on; }
    char asteriskChar() const { return m_Asterisk; }
    void SetAsteriskChar(char c) { m_Asterisk = c; UpdateLabel(); }
    UIText* textComponent() const { return m_TextComponent.get(); }
    void SetTextComponent(UIText* t) { m_TextComponent = t; UpdateLabel(); }
    Graphic* placeholder() const { return m_Placeholder.get(); }
    void SetPlaceholder(Graphic* g) { m_Placeholder = g; UpdateLabel(); }
    bool isFocused() const { return m_Focused; }
    int caretPosition() const { return static_cast<int>(m_Text.size()); }
    bool multiLine() const { return m_LineType != LineType::SingleLine; }

    PersistentEvent<std::string> onValueChanged;
    PersistentEvent<std::string> onEndEdit;
    OnValidateInput onValidateInput;

    void ActivateInputField();
    void DeactivateInputField();
    // The built-in validation of one unit; 0 refuses.
    char16_t Validate(const std::u16string& text, int pos, char16_t ch) const;
    // Types text into the field now, as the keyboard would (validation, limit).
    void Append(std::string_view utf8);

    void OnSelect(BaseEventData& e) override;
    void OnDeselect(BaseEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit(BaseEventData& e) override;

    // Template fields.
    Ref<UIText> m_TextComponent;
    Ref<Graphic> m_Placeholder;
    void SetTextComponentField(Ref<UIText> t) { SetTextComponent(t.get()); }
    void SetPlaceholderField(Ref<Graphic> g) { SetPlaceholder(g.get()); }
    void SetContentTypeField(int t) { SetContentType(static_cast<ContentType>(t)); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTextInternal(const std::string& t, bool notify);
    void Changed(const std::u16string& before);
    void UpdateLabel();
    void Backspace();
    std::u16string m_Text, m_Original;
    int m_CharacterLimit = 0;
    ContentType m_ContentType = ContentType::Standard;
    CharacterValidation m_Validation = CharacterValidation::None;
    LineType m_LineType = LineType::SingleLine;
    InputType m_InputType = InputType::Standard;
    bool m_ReadOnly = false;
    char m_Asterisk = '*';
    bool m_Focused = false;
    bool m_Ending = false;
    uint64_t m_EndFrame = 0;
};

}  // namespace engine
