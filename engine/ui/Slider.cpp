/*
 * Turns pointer positions into values for a slider and a scrollbar, and turns values into anchors
 * for their fill and handle rectangles. Pointer handlers pass MayPress first and then convert the
 * point into the local space of the handle's parent. Set limits and rounds the value, and only a
 * changed value moves the visuals or raises the event. m_Offset, taken when the handle is grabbed,
 * links the start of a drag to its later steps.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAlong(Vector2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; }
// Null when there is no rectangle or its parent isn't a RectTransform; the drag code then does
// nothing.
RectTransform* ParentRect(RectTransform* r) { return r ? dynamic_cast<RectTransform*>(r->parent()) : nullptr; }
}  // namespace

// --- Slider --------------------------------------------------------------------

float Slider::value() const { return m_WholeNumbers ? Mathf::Round(m_Value) : m_Value; }

float Slider::normalizedValue() const {
    // An empty range has no proportion to compute, so the slider stands at its start.
    if (Mathf::Approximately(m_MinValue, m_MaxValue)) return 0;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(m_MinValue, m_MaxValue, v)); }

void Slider::Set(float v, bool notify) {
    // The limits are sorted because the minimum may be set above the maximum.
    float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    float nv = Mathf::Clamp(v, lo, hi);
    if (m_WholeNumbers) nv = Mathf::Round(nv);
    // Comparing after rounding keeps small drags quiet: with whole numbers on a 0..10 range, going
    // from 3.4 to 3.2 stays at 3 and raises no event.
    if (nv == m_Value) return;
    m_Value = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Fits the stored value to the range and rounding without an event. Set returns early when
    // nothing changes, so the visuals need their own call below.
    Set(m_Value, false);
    UpdateVisuals();
}

// Positions are written as anchors, so they follow the parent when it is resized. At 0.25 the fill
// spans 0..0.25, or 0.75..1 in reverse, and both handle anchors sit at 0.25 or 0.75.
void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = m_FillRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        if (reverse())
            SetAlong(mn, a, 1 - n);
        else
            SetAlong(mx, a, n);
        fill->SetAnchorMin(mn);
        fill->SetAnchorMax(mx);
    }
    if (RectTransform* handle = m_HandleRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        const float p = reverse() ? 1 - n : n;
        SetAlong(mn, a, p);
        SetAlong(mx, a, p);
        handle->SetAnchorMin(mn);
        handle->SetAnchorMax(mx);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = ParentRect(m_HandleRect.get());
    if (!area) area = ParentRect(m_FillRect.get());
    if (!area) return;
    const float len = Along(area->rect().size(), axis());
    if (len <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
    // Makes the point relative to the area's low corner. In an area 200 long, a point 150 from
    // that corner gives 0.75, less the grab offset.
    local = local - area->rect().position();
    float v = Mathf::Clamp01((Along(local - m_Offset, axis())) / len);
    SetNormalizedValue(reverse() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayPress(e)) return;
    Selectable::OnPointerDown(e);
    m_Offset = {};
    RectTransform* handle = m_HandleRect.get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.position)) {
        // Grabbing the handle keeps it where it was grabbed.
        Vector2 local;
        // The grab point is measured from the handle's pivot. UpdateDrag subtracts it, so the
        // handle doesn't jump to the pointer.
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, local)) m_Offset = local;
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked on each drag event, so a slider that stops being interactable also stops following
    // the pointer.
    if (!MayPress(e)) return;
    UpdateDrag(e);
}

// --- Scrollbar -------------------------------------------------------------------

float Scrollbar::value() const {
    float v = m_Value;
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1: 0.6 becomes round(2.4) / 4 = 0.5. With fewer than
    // two steps the value is continuous, which also avoids dividing by zero.
    if (m_Steps > 1) v = Mathf::Round(v * (m_Steps - 1)) / (m_Steps - 1);
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    float nv = Mathf::Clamp01(v);
    if (m_Steps > 1) nv = Mathf::Round(nv * (m_Steps - 1)) / (m_Steps - 1);
    if (nv == m_Value) return;
    m_Value = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = m_HandleRect.get();
    if (!handle) return;
    const int a = axis();
    // The handle covers m_Size of the track, so its low edge travels over the rest. With size 0.4
    // and value 1 it spans 0.6..1, or 0..0.4 in reverse.
    const float move = value() * (1 - m_Size);
    Vector2 mn{0, 0}, mx{1, 1};
    if (reverse()) {
        SetAlong(mn, a, 1 - move - m_Size);
        SetAlong(mx, a, 1 - move);
    } else {
        SetAlong(mn, a, move);
        SetAlong(mx, a, move + m_Size);
    }
    handle->SetAnchorMin(mn);
    handle->SetAnchorMax(mx);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
    RectTransform* handle = m_HandleRect.get();
    RectTransform* area = ParentRect(handle);
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, local)) return;
    const int a = axis();
    const Rect ar = area->rect();
    const Vector2 handleSize = handle->rect().size();
    // Finds the low edge of the handle's anchored span. The rect's size less sizeDelta is the part
    // that comes from the anchors, and half of it leads from the centre to that edge.
    const Vector2 corner = local - m_Offset - ar.position() - (handleSize - handle->sizeDelta()) * 0.5f;
    const float remaining = Along(ar.size(), a) * (1 - m_Size);
    // A handle that fills the track has nowhere to go, and the division below needs a positive
    // length.
    if (remaining <= 0) return;
    // On a track of 100 with size 0.2 and no sizeDelta, holding the handle's centre at 50 puts the
    // edge at 40, and 40 / 80 = 0.5.
    const float v = Along(corner, a) / remaining;
    SetValue(reverse() ? 1 - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    if (!MayPress(e)) return;
    Selectable::OnPointerDown(e);
    RectTransform* handle = m_HandleRect.get();
    // A press on the handle itself leaves the value alone; OnBeginDrag takes over if the pointer
    // moves.
    if (!handle || RectTransformUtility::RectangleContainsScreenPoint(handle, e.position)) return;
    // A press beside the handle pages one handle size towards the press.
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.position, local)) return;
    const float towards = Along(local, axis());
    // With size 0.2 and value 0.5, a press beyond the handle leads to 0.7, or 0.3 in reverse. A
    // size of 0 steps by 0.1, so paging still moves.
    const float step = (m_Size > 0 ? m_Size : 0.1f) * (towards > 0 ? 1.0f : -1.0f) * (reverse() ? -1.0f : 1.0f);
    SetValue(value() + step);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    if (!MayPress(e)) return;
    m_Offset = {};
    RectTransform* handle = m_HandleRect.get();
    // Uses the point where the press began, since the pointer may have left the handle by the time
    // the drag starts.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.pressPosition)) {
        Vector2 local;
        // Measured from the handle's centre, as UpdateDrag expects. A drag begun beside the handle
        // keeps a zero offset and brings the centre to the pointer.
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.pressPosition, local))
            m_Offset = local - handle->rect().center();
    }
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!MayPress(e)) return;
    UpdateDrag(e);
}

}  // namespace engine
