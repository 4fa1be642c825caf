#pragma once
// A plain object over a tag element that shows an ability or a personality tag of
// the all-attributes table: its picture "img" takes the tag's colour, its text "txt"
// the tag's name.
//
//   TagItem tag(UIElement::Find(cell, "tag"));
//   tag.abilityType = card->m_Ability;   // or personalityType
//   tag.SetData();                       // shown only when one of the two is set
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class UIText;
}  // namespace engine

class TagItem {
public:
    explicit TagItem(engine::GameObject* item);
    // Finds "img" and "txt" below the tag element.
    void GetChild();
    // Active exactly when one of the two ids is set; an ability alone shows the
    // ability, a personality alone the personality; both set leave the look as it was.
    void SetData();

    engine::Ref<engine::GameObject> m_Item;
    engine::Ref<engine::Image> m_img;
    engine::Ref<engine::UIText> m_txt;
    int32_t abilityType = 0;
    int32_t personalityType = 0;
};
