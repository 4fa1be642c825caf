/*
 * Declares two draggable controls built on one pattern: the value setters go to a private Set,
 * whose flag says whether listeners are told, and UpdateVisuals redraws from the stored fields.
 * Setters for limits, direction, handle size and rects call UpdateVisuals themselves, so the
 * picture follows them at once. Presses and drags arrive from the event system through the handler
 * interfaces, and both controls switch the drag threshold off when a press lands on them.
 */
#pragma once
// Value bars the player drags: a slider (a value between two limits, shown by
// a fill rect and a handle) and a scrollbar (a 0..1 position with a handle of
// a given size). onValueChanged runs only when the value changed.
#include "engine/core/Ref.h"
#include "engine/template/PersistentEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float minValue() const { return m_MinValue; }
    // Passes the stored value through Set again, because a new limit may leave it out of range,
    // and without notifying. UpdateVisuals still has to follow: with a maximum of 10, a value of 5
    // stays 5 when the minimum goes from 0 to -10, yet its place on the bar moves from one half to
    // three quarters.
    void SetMinValue(float v) { m_MinValue = v; Set(m_Value, false); UpdateVisuals(); }
    float maxValue() const { return m_MaxValue; }
    void SetMaxValue(float v) { m_MaxValue = v; Set(m_Value, false); UpdateVisuals(); }
    bool wholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool on) { m_WholeNumbers = on; Set(m_Value, false); UpdateVisuals(); }
    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction d) { m_Direction = d; UpdateVisuals(); }
    RectTransform* fillRect() const { return m_FillRect.get(); }
    void SetFillRect(RectTransform* r) { m_FillRect = r; UpdateVisuals(); }
    RectTransform* handleRect() const { return m_HandleRect.get(); }
    void SetHandleRect(RectTransform* r) { m_HandleRect = r; UpdateVisuals(); }

    PersistentEvent<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // ProcessPress sets useDragThreshold to true just before it calls this. Clearing it makes the
    // first movement after the press start the drag, where the handle would otherwise stand still
    // until the pointer had gone the threshold distance.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    // Template fields.
    Ref<RectTransform> m_FillRect, m_HandleRect;
    // Goes through SetFillRect so that the visuals are updated; writing m_FillRect directly would
    // skip that.
    void SetFillRectField(Ref<RectTransform> r) { SetFillRect(r.get()); }
    void SetHandleRectField(Ref<RectTransform> r) { SetHandleRect(r.get()); }

protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    // 0 is horizontal and 1 vertical. With reverse() this splits a direction into two parts:
    // TopToBottom is axis 1 and reversed.
    int axis() const { return (m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft) ? 0 : 1; }
    bool reverse() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
    float m_MinValue = 0, m_MaxValue = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
    Direction m_Direction = Direction::LeftToRight;
    Vector2 m_Offset;
};

// Unlike the slider it also takes the start of a drag. The move that starts the drag calls
// OnBeginDrag and then OnDrag, so anything the first one records is ready for the second.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float value() const;
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return m_Size; }
    // A size of 1.5 is stored as 1 and one of -0.2 as 0.
    void SetSize(float s) { m_Size = Mathf::Clamp01(s); UpdateVisuals(); }
    // 0 or 1: continuous; otherwise the value snaps to that many steps.
    int numberOfSteps() const { return m_Steps; }
    void SetNumberOfSteps(int n) { m_Steps = n; Set(m_Value, false); }
    Direction direction() const { return m_Direction; }
    void SetDirection(Direction d) { m_Direction = d; UpdateVisuals(); }
    RectTransform* handleRect() const { return m_HandleRect.get(); }
    void SetHandleRect(RectTransform* r) { m_HandleRect = r; UpdateVisuals(); }

    PersistentEvent<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    Ref<RectTransform> m_HandleRect;
    void SetHandleRectField(Ref<RectTransform> r) { SetHandleRect(r.get()); }

protected:
    void OnEnable() override;
    void OnRectTransformDimensionsChange() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const { return (m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft) ? 0 : 1; }
    bool reverse() const { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
    float m_Value = 0, m_Size = 0.2f;
    int m_Steps = 0;
    Direction m_Direction = Direction::LeftToRight;
    Vector2 m_Offset;
};

}  // namespace engine
