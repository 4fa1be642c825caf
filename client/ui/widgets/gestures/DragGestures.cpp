/*
 * Moves elements in answer to drags and scrolling. The parallax button records its resting
 * position in Awake and listens to the vertical scrollbar of the scroll view around it; each value
 * it reports goes through Move, which places the element relative to that resting position. The
 * nested scroll view hands each drag stage to its ancestors first and then handles it itself, so
 * they receive the whole sequence from potential drag to end.
 */
#include "client/ui/widgets/gestures/DragGestures.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

void DragImage::OnDrag(engine::PointerEventData& e) {
    ZY_HOTFIX("DragImage.OnDrag");
    // The grab offset is not kept: the element's origin snaps to the pointer on the first drag
    // event.
    transform()->SetPosition({e.position.x, e.position.y, 0});
}

// --- ParallaxScrollButton ------------------------------------------------------------

float ParallaxScrollButton::GetParallax(float allElementDistance, float referenceDistance) {
    ZY_HOTFIX_SR("ParallaxScrollButton.GetParallax", allElementDistance, referenceDistance);
    // A reference of no length has no ratio: the default factor.
    if (allElementDistance > referenceDistance && referenceDistance > 0)
        return (allElementDistance - referenceDistance) / referenceDistance;
    // Also the result when the elements fit the reference: 1500 against 1000 gives 0.5 above,
    // while 800 against 1000 ends here.
    return DEFAULT_PARALLAX;
}

void ParallaxScrollButton::Awake() {
    ZY_HOTFIX("ParallaxScrollButton.Awake");
    m_Rect = rectTransform();
    if (engine::RectTransform* rt = m_Rect.get()) m_StartPosition = rt->anchoredPosition();
    engine::GameObject* parent = gameObject()->parent();
    // The search starts at the parent, so a scroll view on this element itself is not picked.
    engine::ScrollRect* scroll = parent ? parent->GetComponentInParent<engine::ScrollRect>() : nullptr;
    // Without a scroll view there is no scrollbar to follow, and SetParallax then only stores its
    // factor.
    if (!scroll) return;
    m_ContentRect = scroll->content();
    m_Scrollbar = scroll->verticalScrollbar();
    if (engine::Scrollbar* bar = m_Scrollbar.get()) {
        // The hook holds a Ref and tests it, so a value reported after the element is gone does
        // nothing.
        engine::Ref<ParallaxScrollButton> self(this);
        m_ScrollHook = bar->onValueChanged.Add([self](float v) {
            if (self) self->Move(v);
        });
    }
}

void ParallaxScrollButton::Move(float value) {
    engine::RectTransform* rt = m_Rect.get();
    const engine::RectTransform* content = m_ContentRect.get();
    if (!rt) return;
    const float height = content ? content->rect().height : 0.0f;
    // Computed from the resting position, not the current one, so repeated calls do not drift.
    // Start 100, factor 0.5, value 0.2 and height 1000 give y 0; without a content the height is 0
    // and the element rests.
    rt->SetAnchoredPosition({m_StartPosition.x, m_StartPosition.y - m_Parallax * value * height});
}

void ParallaxScrollButton::SetParallax(float parallax) {
    ZY_HOTFIX("ParallaxScrollButton.SetParallax", parallax);
    m_Parallax = parallax;
    if (const engine::Scrollbar* bar = m_Scrollbar.get()) Move(bar->value());
}

// Places the element without the parallax shift, which returns at the next scrollbar change or
// SetParallax call; set the position first and the factor after it.
void ParallaxScrollButton::SetStartPosition(engine::Vector2 position) {
    ZY_HOTFIX("ParallaxScrollButton.SetStartPosition");
    if (engine::RectTransform* rt = m_Rect.get()) rt->SetAnchoredPosition(position);
    m_StartPosition = position;
}

// --- ScrollRectEx --------------------------------------------------------------------

namespace {
// Every handling component of every ancestor, parent first, up to the root.
template <class H>
void PassUp(engine::GameObject* go, const std::function<void(H&)>& fn) {
    // Does not stop at the first ancestor that handles the event.
    for (engine::GameObject* o = go ? go->parent() : nullptr; o; o = o->parent()) engine::ExecuteEvents::Execute<H>(o, fn);
}
}  // namespace

void ScrollRectEx::OnInitializePotentialDrag(engine::PointerEventData& e) {
    ZY_HOTFIX("ScrollRectEx.OnInitializePotentialDrag");
    PassUp<engine::IInitializePotentialDragHandler>(
        gameObject(), [&e](engine::IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    engine::ScrollRect::OnInitializePotentialDrag(e);
}

void ScrollRectEx::OnBeginDrag(engine::PointerEventData& e) {
    ZY_HOTFIX("ScrollRectEx.OnBeginDrag");
    PassUp<engine::IBeginDragHandler>(gameObject(), [&e](engine::IBeginDragHandler& h) { h.OnBeginDrag(e); });
    engine::ScrollRect::OnBeginDrag(e);
}

void ScrollRectEx::OnDrag(engine::PointerEventData& e) {
    ZY_HOTFIX("ScrollRectEx.OnDrag");
    PassUp<engine::IDragHandler>(gameObject(), [&e](engine::IDragHandler& h) { h.OnDrag(e); });
    engine::ScrollRect::OnDrag(e);
}

void ScrollRectEx::OnEndDrag(engine::PointerEventData& e) {
    ZY_HOTFIX("ScrollRectEx.OnEndDrag");
    PassUp<engine::IEndDragHandler>(gameObject(), [&e](engine::IEndDragHandler& h) { h.OnEndDrag(e); });
    engine::ScrollRect::OnEndDrag(e);
}
