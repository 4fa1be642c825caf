/*
 * Hooks text rules into an input field's own events. One component, at Start, wraps the field's
 * validator for typing and listens for the end of editing to cut the text. The other acts when its
 * element is selected, and what was typed before is lost each time.
 */
#include "client/ui/widgets/components/InputComponents.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

bool InputEndLimit::IsRefused(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

void InputEndLimit::Start() {
    ZY_HOTFIX("InputEndLimit.Start");
    m_transform = transform();
    m_inputField = GetComponent<engine::InputField>();
    engine::InputField* field = m_inputField.get();
    if (!field) return;
    // The callback captures a Ref and tests it, because the field can raise the event after this
    // component has gone.
    engine::Ref<InputEndLimit> self(this);
    m_Hook = field->onEndEdit.Add([self](const std::string&) {
        if (self) self->OnEndEdit();
    });
    // After the validation the field already has (a validator of its own, else its
    // character validation): what that refuses stays refused.
    engine::InputField::OnValidateInput before = field->onValidateInput;
    engine::Ref<engine::InputField> owner(field);
    // The wrapper keeps the earlier validator by value and uses nothing of this component.
    // Returning 0 refuses the unit.
    field->onValidateInput = [before, owner](const std::string& text, int index, char16_t unit) -> char16_t {
        char16_t c = unit;
        if (before) c = before(text, index, unit);
        else if (const engine::InputField* f = owner.get();
                 f && f->characterValidation() != engine::InputField::CharacterValidation::None)
            c = f->Validate(engine::Text::ToUtf16(text), index, unit);
        if (c == 0 || IsRefused(c)) return 0;
        return c;
    };
}

void InputEndLimit::OnEndEdit() {
    ZY_HOTFIX("InputEndLimit.OnEndEdit");
    engine::InputField* field = m_inputField.get();
    // A negative limit turns the cut off, while 0 empties the text.
    if (!field || m_limitLength < 0) return;
    std::u16string units = engine::Text::ToUtf16(field->text());
    if (static_cast<int>(units.size()) <= m_limitLength) return;
    // With limit 3, "ab" plus an emoji is four units; the third is a high half, so keep drops to 2
    // and "ab" remains.
    size_t keep = static_cast<size_t>(m_limitLength);
    // Never half a surrogate pair: it would not survive the text's conversion.
    if (keep > 0 && units[keep - 1] >= 0xD800 && units[keep - 1] <= 0xDBFF) --keep;
    units.resize(keep);
    field->SetText(engine::Text::FromUtf16(units));
}

void InputFieldOnFocus::OnSelect(engine::BaseEventData&) {
    ZY_HOTFIX("InputFieldOnFocus.OnSelect");
    auto* field = GetComponent<engine::InputField>();
    if (!field) return;
    if (auto* placeholder = dynamic_cast<engine::UIText*>(field->placeholder())) placeholder->SetText("");
    field->SetText("");
}
