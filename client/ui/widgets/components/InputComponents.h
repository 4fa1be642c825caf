#pragma once
// Rules on input fields.
//
//   InputEndLimit      cuts the text to m_limitLength UTF-16 units when editing ends, and
//                      refuses surrogate characters (emoji and other characters outside the
//                      basic plane) while typing, after the field's own validation
//   InputFieldOnFocus  empties the field and its placeholder when the field is selected
//
//   {"type": "InputEndLimit", "fields": {"m_limitLength": 12}}
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class InputField;
class Transform;
}  // namespace engine

class InputEndLimit : public engine::UIBehaviour {
public:
    // Whether a typed UTF-16 unit is refused: a surrogate half is.
    static bool IsRefused(char16_t unit);

    int m_limitLength = 0;
    engine::Ref<engine::Transform> m_transform;
    engine::Ref<engine::InputField> m_inputField;

protected:
    void Start() override;

private:
    void OnEndEdit();
    engine::Connection m_Hook;
};

class InputFieldOnFocus : public engine::UIBehaviour, public engine::ISelectHandler {
public:
    void OnSelect(engine::BaseEventData& e) override;
};
