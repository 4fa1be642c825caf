/*
 * Moves a content rectangle inside a view rectangle and keeps two optional scrollbars in step with
 * it. Handlers for drag and scroll events place the content at once, while LateUpdate applies the
 * spring, inertia and clamping, then refreshes the bars and reports the change. Both paths rest on
 * m_ViewBounds and m_ContentBounds, a cache in the view's local space that UpdateBounds must
 * refresh before CalculateOffset reads it. The bars feed back through SetNormalizedPositionAxis,
 * which runs the normalised position formula backwards.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Axis 0 is x and any other value is y, which lets LateUpdate and SetNormalizedPositionAxis share
// one code path for both axes.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Critically damped spring towards target (game-gems smoothing).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when the elasticity is 0; the spring then closes almost at
    // once.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step has reached or passed the target from either side. Snapping there keeps
    // the spring from swinging past the end.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        // output equals target by now, so this sets the velocity to 0. dt must not be 0, or 0/0
        // would give NaN; LateUpdate calls this with dt > 0.
        velocity = (output - target) / dt;
    }
    return output;
}

// Turns a raw overshoot into a damped one that grows ever more slowly and stays below viewSize.
// With a view of 200, an overshoot of 100 gives (1 - 1 / 1.275) * 200, about 43. The sign of the
// input is kept.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

ScrollRect::~ScrollRect() = default;

// Without a viewport the scroll view's own rectangle serves as the view.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = m_Viewport.get()) return v;
    return rectTransform();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    m_HorizontalScrollbar = s;
    Rehook();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    m_VerticalScrollbar = s;
    Rehook();
}

// Drops both connections first, so a bar that was replaced no longer moves the content. While
// inactive nothing is connected; OnEnable runs this again to pick up bars assigned in the
// meantime.
void ScrollRect::Rehook() {
    m_HBarHook.Disconnect();
    m_VBarHook.Disconnect();
    if (!isActiveAndEnabled()) return;
    if (Scrollbar* h = m_HorizontalScrollbar.get())
        m_HBarHook = h->onValueChanged.Add([this](float v) { SetNormalizedPositionAxis(v, 0); });
    if (Scrollbar* v = m_VerticalScrollbar.get())
        m_VBarHook = v->onValueChanged.Add([this](float x) { SetNormalizedPositionAxis(x, 1); });
}

void ScrollRect::OnEnable() { Rehook(); }

// Ends a drag in progress as well: OnDrag ignores further events until a new OnBeginDrag. Clearing
// the velocity keeps the content from gliding on after it is enabled again.
void ScrollRect::OnDisable() {
    m_HBarHook.Disconnect();
    m_VBarHook.Disconnect();
    m_Dragging = false;
    m_Scrolling = false;
    m_Velocity = {};
}

// Content bounds in the view's local space, grown to at least the view's size
// around the content's pivot.
void ScrollRect::UpdateBounds() const {
    RectTransform* view = viewRect();
    if (!view) return;
    const Rect vr = view->rect();
    m_ViewBounds = {{vr.xMin(), vr.yMin()}, {vr.xMax(), vr.yMax()}};
    RectTransform* c = m_Content.get();
    if (!c) {
        // Empty bounds have size 0, so the normalised positions take their "nothing to scroll"
        // branch.
        m_ContentBounds = {};
        return;
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Going through world space accounts for any scale or rotation between content and view.
    const Matrix4x4 toView = view->worldToLocalMatrix();
    // Starts with an inverted box, so the first corner replaces both limits.
    Vector2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 mx{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
    for (auto& w : corners) {
        const Vector3 p = toView.MultiplyPoint(w);
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    Vector2 size = mx - mn;
    Vector2 center = (mn + mx) * 0.5f;
    const Vector2 pivot = c->pivot();
    // Positive where the content is smaller than the view. Growing it means content that fits has
    // no hidden part and no travel.
    const Vector2 excess = m_ViewBounds.size() - size;
    if (excess.x > 0) {
        // Shifts the centre so the growth goes away from the pivot. Content 0..100 with pivot 0 in
        // a view 0..200 has an excess of 100; its centre goes from 50 to 100 and the bounds become
        // 0..200, with the left edge unmoved.
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = m_ViewBounds.size().x;
    }
    if (excess.y > 0) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = m_ViewBounds.size().y;
    }
    m_ContentBounds = {center - size * 0.5f, center + size * 0.5f};
}

// Returns what must be added to a move of delta so that the content still covers the view; zero
// means the move is fine. It reads the cached bounds without refreshing them, and an axis that is
// switched off gets no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (m_MovementType == MovementType::Unrestricted) return offset;
    Vector2 mn = m_ContentBounds.min, mx = m_ContentBounds.max;
    if (m_Horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        const float maxOffset = m_ViewBounds.max.x - mx.x;
        const float minOffset = m_ViewBounds.min.x - mn.x;
        // With a view 0..200, content 0..500 and delta 30, the left edge lands at 30 and the
        // offset is -30. UpdateBounds makes the content at least as large as the view, so the two
        // gaps are not open together. The tolerance keeps rounding errors from counting as
        // overshoot.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (m_Vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        const float maxOffset = m_ViewBounds.max.y - mx.y;
        const float minOffset = m_ViewBounds.min.y - mn.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

// The common exit for drag, scroll and LateUpdate moves. A switched-off axis keeps its current
// coordinate, and the bounds are refreshed after a real move so that later reads in the same frame
// match the new position.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = m_Content.get();
    if (!c) return;
    const Vector2 cur = c->anchoredPosition();
    if (!m_Horizontal) position.x = cur.x;
    if (!m_Vertical) position.y = cur.y;
    if (!(position == cur)) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Pressing on gliding content stops it, before OnBeginDrag has been called.
    m_Velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActive() || !m_Content) return;
    UpdateBounds();
    m_PointerStartLocalCursor = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, m_PointerStartLocalCursor);
    // The start cursor and start position form a pair. OnDrag measures from them and not from the
    // previous event, so corrections made at the ends do not add up during the drag.
    m_ContentStartPosition = m_Content->anchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // The velocity is left as LateUpdate measured it, and inertia carries on from there.
    m_Dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_Dragging || e.button != PointerEventData::InputButton::Left || !IsActive() || !m_Content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
    UpdateBounds();
    Vector2 position = m_ContentStartPosition + (local - m_PointerStartLocalCursor);
    // The cached bounds belong to the current position, so the delta passed is the distance from
    // there and not from the start of the drag.
    const Vector2 offset = CalculateOffset(position - m_Content->anchoredPosition());
    position += offset;
    // The full correction has put the content exactly at its end; elastic movement gives back the
    // damped part of the overshoot. Being dragged 100 past the end of a 200 wide view leaves it
    // about 43 past.
    if (m_MovementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_ViewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_ViewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActive() || !m_Content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    // A positive scroll y lowers the content, which reveals what lies above.
    delta.y *= -1;
    if (m_Vertical && !m_Horizontal) {
        // With one free axis the stronger component drives it, so a sideways wheel still scrolls a
        // vertical list. A scrollDelta of (3, 1) becomes (3, -1) above and then (0, 3).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    if (e.IsScrolling()) m_Scrolling = true;
    Vector2 position = m_Content->anchoredPosition() + delta * m_ScrollSensitivity;
    // Clamped movement stops at the end right here. Elastic movement may pass it, and the spring
    // in LateUpdate brings it back.
    if (m_MovementType == MovementType::Clamped) position += CalculateOffset(position - m_Content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_Content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    // With no delta this is the present overshoot, zero while the content covers the view.
    Vector2 offset = CalculateOffset({});
    // The drag owns the position while it lasts, so spring and inertia wait for its end. They are
    // also skipped when there is neither overshoot nor speed.
    if (dt > 0 && !m_Dragging && (!(offset == Vector2{}) || !(m_Velocity == Vector2{}))) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (m_MovementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(m_Velocity, axis);
                float smooth = m_Elasticity;
                // Scroll input since the last LateUpdate softens the spring, so it fights the
                // wheel less: an elasticity of 0.1 acts as 0.3 for this frame.
                if (m_Scrolling) smooth *= 3.0f;
                const float cur = At(c->anchoredPosition(), axis);
                // The target is the current position plus the overshoot correction, which is the
                // content's end.
                At(position, axis) = SmoothDamp(cur, cur + At(offset, axis), speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(m_Velocity, axis) = speed;
            } else if (m_Inertia) {
                // Raising the rate to the power dt makes the slowdown independent of the frame
                // rate. At 0.135 a speed of 1000 falls to about 367 after half a second and 135
                // after a full one.
                At(m_Velocity, axis) *= std::pow(m_DecelerationRate, dt);
                // Speeds below 1 unit per second count as rest; otherwise the decay would never
                // quite reach zero.
                if (std::fabs(At(m_Velocity, axis)) < 1) At(m_Velocity, axis) = 0;
                At(position, axis) += At(m_Velocity, axis) * dt;
            } else {
                At(m_Velocity, axis) = 0;
            }
        }
        // Inertia may have carried the content past its end. The new offset replaces the old one
        // and is also the one UpdateScrollbars gets.
        if (m_MovementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (m_Dragging && m_Inertia && dt > 0) {
        const Vector2 newVelocity = (c->anchoredPosition() - m_PrevPosition) / dt;
        // Blends the speed measured since the last recorded position into the old one; at a dt of
        // 0.02 a fifth of the new value counts. Holding the pointer still before letting go
        // therefore lets the throw die down.
        m_Velocity = Vector2::Lerp(m_Velocity, newVelocity, dt * 10);
    }
    if (!m_HasPrev || !(m_ViewBounds == m_PrevViewBounds) || !(m_ContentBounds == m_PrevContentBounds) ||
        !(c->anchoredPosition() == m_PrevPosition)) {
        // The bars are updated before the event, so its handlers find them in step with the
        // content. The first pass records the state without reporting a change.
        UpdateScrollbars(offset);
        if (m_HasPrev) onValueChanged.Invoke(normalizedPosition());
        // A handler may have replaced or removed the content, so it is fetched again and c is not
        // used after the event.
        if (RectTransform* still = m_Content.get()) m_PrevPosition = still->anchoredPosition();
        m_PrevViewBounds = m_ViewBounds;
        m_PrevContentBounds = m_ContentBounds;
        m_HasPrev = true;
    }
    m_Scrolling = false;
}

namespace {
// An auto-hiding scrollbar shows only while its content is larger than the view.
void ShowWhenScrollable(Scrollbar* bar, ScrollRect::ScrollbarVisibility visibility, float content, float view) {
    if (visibility == ScrollRect::ScrollbarVisibility::Permanent) return;
    // Content that fits has been grown to the view's size, so the two are equal but for rounding.
    // The approximate test keeps the bar from flickering there.
    const bool scrollable = content > view && !Mathf::Approximately(content, view);
    if (bar->gameObject()->activeSelf() != scrollable) bar->gameObject()->SetActive(scrollable);
}
}  // namespace

// The handle size is the visible share of the content and shrinks during overshoot: a view of 200
// on content of 500 gives 0.4, and 50 past the end gives 0.3. The value is set without notifying,
// because the bar's event would come back through SetNormalizedPositionAxis and could stop the
// movement.
void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* h = m_HorizontalScrollbar.get()) {
        const float cs = m_ContentBounds.size().x;
        h->SetSize(cs > 0 ? Mathf::Clamp01((m_ViewBounds.size().x - std::fabs(offset.x)) / cs) : 1);
        h->SetValueWithoutNotify(horizontalNormalizedPosition());
        ShowWhenScrollable(h, m_HVisibility, cs, m_ViewBounds.size().x);
    }
    if (Scrollbar* v = m_VerticalScrollbar.get()) {
        const float cs = m_ContentBounds.size().y;
        v->SetSize(cs > 0 ? Mathf::Clamp01((m_ViewBounds.size().y - std::fabs(offset.y)) / cs) : 1);
        v->SetValueWithoutNotify(verticalNormalizedPosition());
        ShowWhenScrollable(v, m_VVisibility, cs, m_ViewBounds.size().y);
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    const float cs = m_ContentBounds.size().x, vs = m_ViewBounds.size().x;
    // Nothing is hidden, so the division below would have a divisor of zero or near it; the answer
    // is one end or the other.
    if (cs <= vs || Mathf::Approximately(cs, vs)) return m_ViewBounds.min.x > m_ContentBounds.min.x ? 1.0f : 0.0f;
    // The part hidden on the left over all that is hidden. Content -150..350 in a view 0..200
    // gives 150 / 300 = 0.5. During overshoot the result leaves 0..1.
    return (m_ViewBounds.min.x - m_ContentBounds.min.x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    const float cs = m_ContentBounds.size().y, vs = m_ViewBounds.size().y;
    if (cs <= vs || Mathf::Approximately(cs, vs)) return m_ViewBounds.min.y > m_ContentBounds.min.y ? 1.0f : 0.0f;
    // Counted from the bottom: content -300..200 in a view 0..200 has its top edge in view and
    // gives 300 / 300 = 1.
    return (m_ViewBounds.min.y - m_ContentBounds.min.y) / (cs - vs);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
    RectTransform* c = m_Content.get();
    if (!c) return;
    UpdateBounds();
    const float hidden = At(m_ContentBounds.size(), axis) - At(m_ViewBounds.size(), axis);
    // Finds where the content's low edge must lie and shifts the content by the difference. For
    // value 1 with content -150..350 and view 0..200, hidden is 300, the edge belongs at -300 and
    // the content moves by -150. The value is not clamped, and the axis switches are not
    // consulted.
    const float minPos = At(m_ViewBounds.min, axis) - value * hidden;
    const Vector3 lp = c->localPosition();
    const float cur = axis == 0 ? lp.x : lp.y;
    const float want = cur + minPos - At(m_ContentBounds.min, axis);
    if (std::fabs(cur - want) > 0.01f) {
        Vector3 np = lp;
        (axis == 0 ? np.x : np.y) = want;
        c->SetLocalPosition(np);
        // Leftover speed would carry the content away from the position just asked for.
        At(m_Velocity, axis) = 0;
        UpdateBounds();
    }
}

}  // namespace engine
