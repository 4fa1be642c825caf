#pragma once
// A friend's main card drawn over one child object of the owner's template:
// picture "{0}_5", the friend-kind rarity frame, attribute icon and background,
// the level and one star per star (clones of the hidden star template).
//
//   CardListItem2 card(UIElement::Find(cell, "main_card"));
//   card.IALoader = loader;
//   card.m_CardData = friendData->MainCard;
//   card.SetData();                      // hidden without a card
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

class CardData;
class ILoadAdapter;
namespace engine {
class GameObject;
class Image;
class UIText;
}  // namespace engine

class CardListItem2 {
public:
    explicit CardListItem2(engine::GameObject* item);
    void SetData();

    engine::Ref<engine::GameObject> m_Item;
    ILoadAdapter* IALoader = nullptr;
    std::shared_ptr<CardData> m_CardData;
    engine::Ref<engine::Image> m_Card, m_Frame, m_Bg, m_Attr;
    engine::Ref<engine::UIText> m_Lv;
    engine::Ref<engine::GameObject> m_StarTemplate;
    std::vector<engine::Ref<engine::GameObject>> m_Stars;
};
