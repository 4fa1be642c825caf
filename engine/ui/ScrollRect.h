#pragma once
// A scroll view: the player drags (or scrolls) its content inside its viewport.
// Elastic movement pulls the content back past its ends with a spring,
// clamped movement stops it there, unrestricted lets it go. With inertia the
// content keeps moving after a drag and slows by decelerationRate per second.
//
// Position changes are reported in LateUpdate (onValueChanged with the
// normalised position), once per frame at most, after the drag handlers and
// the frame's updates moved the content. Subclasses override the drag handlers
// (call the base to keep scrolling) or LateUpdate.
#include "engine/core/Ref.h"
#include "engine/template/PersistentEvent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
    ~ScrollRect() override;

    RectTransform* content() const { return m_Content.get(); }
    void SetContent(RectTransform* c) { m_Content = c; }
    RectTransform* viewport() const { return m_Viewport.get(); }
    void SetViewport(RectTransform* v) { m_Viewport = v; }
    bool horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool on) { m_Horizontal = on; }
    bool vertical() const { return m_Vertical; }
    void SetVertical(bool on) { m_Vertical = on; }
    MovementType movementType() const { return m_MovementType; }
    void SetMovementType(MovementType m) { m_MovementType = m; }
    float elasticity() const { return m_Elasticity; }
    void SetElasticity(float e) { m_Elasticity = e; }
    bool inertia() const { return m_Inertia; }
    void SetInertia(bool on) { m_Inertia = on; }
    float decelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float r) { m_DecelerationRate = r; }
    float scrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float s) { m_ScrollSensitivity = s; }
    Scrollbar* horizontalScrollbar() const { return m_HorizontalScrollbar.get(); }
    void SetHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return m_VerticalScrollbar.get(); }
    void SetVerticalScrollbar(Scrollbar* s);
    ScrollbarVisibility horizontalScrollbarVisibility() const { return m_HVisibility; }
    void SetHorizontalScrollbarVisibility(ScrollbarVisibility v) { m_HVisibility = v; }
    ScrollbarVisibility verticalScrollbarVisibility() const { return m_VVisibility; }
    void SetVerticalScrollbarVisibility(ScrollbarVisibility v) { m_VVisibility = v; }

    Vector2 velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 v) { m_Velocity = v; }
    void StopMovement() { m_Velocity = {}; }
    bool isDragging() const { return m_Dragging; }

    // 0 at the left or bottom end, 1 at the right or top end.
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v) {
        SetNormalizedPositionAxis(v.x, 0);
        SetNormalizedPositionAxis(v.y, 1);
    }
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }

    PersistentEvent<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    // Template fields.
    Ref<RectTransform> m_Content, m_Viewport;
    Ref<Scrollbar> m_HorizontalScrollbar, m_VerticalScrollbar;
    void SetHorizontalScrollbarField(Ref<Scrollbar> s) { SetHorizontalScrollbar(s.get()); }
    void SetVerticalScrollbarField(Ref<Scrollbar> s) { SetVerticalScrollbar(s.get()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void SetContentAnchoredPosition(Vector2 position);
    RectTransform* viewRect() const;

    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
        Vector2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds& o) const { return min == o.min && max == o.max; }
    };
    void UpdateBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    mutable Bounds m_ViewBounds, m_ContentBounds;

private:
    void SetNormalizedPositionAxis(float value, int axis);
    void UpdateScrollbars(Vector2 offset);
    void Rehook();

    bool m_Horizontal = true, m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    ScrollbarVisibility m_HVisibility = ScrollbarVisibility::Permanent, m_VVisibility = ScrollbarVisibility::Permanent;

    Vector2 m_Velocity;
    bool m_Dragging = false, m_Scrolling = false;
    Vector2 m_PointerStartLocalCursor, m_ContentStartPosition;
    Vector2 m_PrevPosition;
    Bounds m_PrevViewBounds, m_PrevContentBounds;
    bool m_HasPrev = false;
    Connection m_HBarHook, m_VBarHook;
};

}  // namespace engine
