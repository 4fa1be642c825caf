#pragma once
// The new-card window: the cards waiting in the transient store's queue, one per
// tap, with their art, names, rarity frame, new mark and reveal animation; a tap
// with nothing left closes it.
#include <memory>

#include "client/ui/framework/WindowUI.h"
#include "engine/core/Ref.h"

class CardUpdateData;
class ZyCardQueryRow;
namespace engine {
class Animator;
class Button;
class Image;
class UIText;
}  // namespace engine

class WindowGetCard : public WindowUI {
public:
    void GetChilds() override;
    void Init() override;
    void ShowCard();
    void NextCard();

    engine::Ref<engine::Button> m_NextButton;
    engine::Ref<engine::Image> m_CardBackgroundImage, m_CardImage, m_RRarityImage;
    engine::Ref<engine::UIText> m_CardText, m_CharacterText;
    engine::Ref<engine::GameObject> m_New, m_Frame;
    engine::Ref<engine::Animator> m_Animator;
    std::shared_ptr<CardUpdateData> m_CardUpdateData;
    const ZyCardQueryRow* m_CardQueryRow = nullptr;
    bool m_ShowFrame = true;
};

namespace WishCardArt {
// The reveal placement of a card's art: SSR, SR and character number 98 fill
// their parent; others sit lower and narrower.
void Place(engine::Image* art, const ZyCardQueryRow& card);
// The character's name of the card, or empty.
std::string CharacterName(const ZyCardQueryRow& card);
}  // namespace WishCardArt
