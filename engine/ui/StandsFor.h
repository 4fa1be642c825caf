#pragma once
// What a drawn element stands for, as the code that drew it knows it: the person a face
// or a name belongs to, the item an icon pictures, the store value a count is read from,
// the cap a number is held under. The screen audit writes it beside what the element
// shows (ScreenAudit::Shown), so that a check over many screens can tell one person with
// two faces, two people with one face, or a count the store does not hold.
//
//   engine::StandsFor::Set(avatar->gameObject(), "person", "player:阿哲");
//   engine::StandsFor::Set(owned->gameObject(), "count", "currency:1");
//
// An element holds one id per kind; setting a kind again replaces its id, an empty id
// removes the kind. Kinds and ids are plain text without tabs or line breaks.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class StandsFor : public Component {
public:
    // Gives `go` the id of `kind` (adding the component on first use); null does nothing.
    static void Set(GameObject* go, std::string_view kind, std::string_view id);
    // The id of `kind` on `go`, empty when it has none.
    static std::string Of(const GameObject* go, std::string_view kind);

    // (kind, id) in the order the kinds were first set.
    const std::vector<std::pair<std::string, std::string>>& ids() const { return m_Ids; }

private:
    std::vector<std::pair<std::string, std::string>> m_Ids;
};

}  // namespace engine
