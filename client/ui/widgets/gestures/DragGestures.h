#pragma once
// Drag helpers on elements.
//
//   DragImage             its element follows the pointer while dragged
//   ParallaxScrollButton  shifts its element against the vertical scroll of the list it sits in
//   ScrollRectEx          a scroll view that first passes its drags to every element above it
//                         that handles them, so a drag inside a nested list also moves the lists around it
//
//   const float f = ParallaxScrollButton::GetParallax(buttonsExtent, backgroundHeight);
//   auto* p = stage->AddComponent<ParallaxScrollButton>();
//   p->SetStartPosition({x, y});
//   p->SetParallax(f);
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class RectTransform;
class Scrollbar;
}  // namespace engine

class DragImage : public engine::UIBehaviour, public engine::IDragHandler {
public:
    void OnDrag(engine::PointerEventData& e) override;
};

class ParallaxScrollButton : public engine::UIBehaviour {
public:
    static constexpr float DEFAULT_PARALLAX = 0.05f;

    // (allElementDistance - referenceDistance) / referenceDistance when the elements
    // reach farther than the reference, else DEFAULT_PARALLAX.
    static float GetParallax(float allElementDistance, float referenceDistance);
    // Sets the factor and applies the scrollbar's current value.
    void SetParallax(float parallax);
    // Moves the element there and makes it the resting position.
    void SetStartPosition(engine::Vector2 position);

    engine::Ref<engine::RectTransform> m_ContentRect;
    engine::Ref<engine::RectTransform> m_Rect;
    engine::Ref<engine::Scrollbar> m_Scrollbar;
    float m_Parallax = 0;
    engine::Vector2 m_StartPosition;

protected:
    void Awake() override;

private:
    void Move(float value);
    engine::Connection m_ScrollHook;
};

class ScrollRectEx : public engine::ScrollRect {
public:
    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
};
