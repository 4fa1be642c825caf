/*
 * Declares the parts of automatic layout and how they answer each other. Elements report minimum,
 * preferred and flexible sizes, LayoutUtility settles on one answer per object, and controllers
 * turn the answers into rects. A layout group is both element and controller, so groups can nest;
 * a concrete group supplies CalcAxis for measuring and the two SetLayout passes for placing.
 * ContentSizeFitter changes its own rect instead of its children. The setters here just store
 * values, which take effect when layout next runs.
 */
#pragma once
// Automatic layout: layout groups place their children, content size fitters
// size their own rect, layout elements override what a child asks for.
//
// Every frame, after LateUpdate, each active controller lays out: first every
// horizontal pass, then every vertical one (heights may depend on widths),
// parents before children. LayoutRebuilder::ForceRebuildLayoutImmediate does the
// same at once for the controllers in a subtree, for code that reads sizes
// right after changing content.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// Inner margins in whole units. The two sums are what a group adds to its content on each axis.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Axis 0 asks for widths and axis 1 for heights; the named functions below only fix the axis.
class LayoutUtility {
public:
    // The values the highest-priority layout element of the object gives;
    // preferred is at least min; flexible 0 when nobody says.
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
    static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
    static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
    static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
    static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
    static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
};

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Layout runs every frame; kept for code that marks explicitly.
    static void MarkLayoutForRebuild(RectTransform* rect);
};

// Overrides the sizes its object reports to a layout group (priority 1).
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    // Takes the object out of its parent group's list of children, so it is neither measured nor
    // moved there. It counts only while this component is active.
    bool ignoreLayout() const override { return m_Ignore; }
    void SetIgnoreLayout(bool on) { m_Ignore = on; }
    float minWidth() const override { return m_MinW; }
    void SetMinWidth(float v) { m_MinW = v; }
    float minHeight() const override { return m_MinH; }
    void SetMinHeight(float v) { m_MinH = v; }
    float preferredWidth() const override { return m_PrefW; }
    void SetPreferredWidth(float v) { m_PrefW = v; }
    float preferredHeight() const override { return m_PrefH; }
    void SetPreferredHeight(float v) { m_PrefH = v; }
    float flexibleWidth() const override { return m_FlexW; }
    void SetFlexibleWidth(float v) { m_FlexW = v; }
    float flexibleHeight() const override { return m_FlexH; }
    void SetFlexibleHeight(float v) { m_FlexH = v; }
    // An answer from a higher priority replaces lower ones even when it is smaller; between equal
    // priorities the largest value wins.
    int layoutPriority() const override { return m_Priority; }
    void SetLayoutPriority(int p) { m_Priority = p; }

private:
    bool m_Ignore = false;
    // Negative means no opinion, so an untouched field lets the other elements of the object
    // answer. Zero is a real answer: a preferred width of 0 here overrides a lower-priority 120.
    float m_MinW = -1, m_MinH = -1, m_PrefW = -1, m_PrefH = -1, m_FlexW = -1, m_FlexH = -1;
    int m_Priority = 1;
};

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutController {
public:
    ~LayoutGroup() override;
    RectOffset padding() const { return m_Padding; }
    void SetPadding(RectOffset p) { m_Padding = p; }
    // (left, right, top, bottom), as templates give it.
    void SetPaddingField(Vector4 p) {
        // The casts drop fractions, so 7.9 becomes 7.
        m_Padding = {static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.z), static_cast<int>(p.w)};
    }
    TextAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor a) { m_ChildAlignment = a; }

    // Active children with a rect that do not ignore layout, in sibling order.
    std::vector<RectTransform*> rectChildren() const;

    // Nothing is cached: each of these getters measures the children again. A nested group repeats
    // that for the groups inside it, so the cost grows with depth.
    float minWidth() const override { return CalcAxis(0).min; }
    float preferredWidth() const override { return CalcAxis(0).preferred; }
    float flexibleWidth() const override { return CalcAxis(0).flexible; }
    // Heights may depend on the current width, as in a flexible grid, so they hold only once the
    // width is settled.
    float minHeight() const override { return CalcAxis(1).min; }
    float preferredHeight() const override { return CalcAxis(1).preferred; }
    float flexibleHeight() const override { return CalcAxis(1).flexible; }

protected:
    struct AxisInput {
        // The minimum and preferred sizes include the group's padding. A negative flexible value
        // stands for no opinion.
        float min = 0, preferred = 0, flexible = 0;
    };
    // Must only measure. The getters above call it whenever somebody asks for a size, outside the
    // placing passes too.
    virtual AxisInput CalcAxis(int axis) const = 0;
    void OnEnable() override;
    void OnDisable() override;
    // The caller leaves padding out of the size, because it is added inside; passing it in would
    // count it twice.
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Positions are distances from the parent's left or top edge, growing to the right and down.
    // This one also sets the size along the axis, while the next leaves it alone.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale);
    static void SetChildPositionAlongAxis(RectTransform* child, int axis, float pos, float scale);

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;
};

// A row (horizontal) or a column (vertical) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_Spacing; }
    void SetSpacing(float s) { m_Spacing = s; }
    bool childForceExpandWidth() const { return m_ExpandW; }
    // Gives each child a flexible weight of at least 1, so spare room is spread over all of them
    // instead of being left to the alignment.
    void SetChildForceExpandWidth(bool on) { m_ExpandW = on; }
    bool childForceExpandHeight() const { return m_ExpandH; }
    void SetChildForceExpandHeight(bool on) { m_ExpandH = on; }
    bool childControlWidth() const { return m_ControlW; }
    // When on, the group writes the child's width from its layout sizes; when off, the child keeps
    // its own and is only positioned.
    void SetChildControlWidth(bool on) { m_ControlW = on; }
    bool childControlHeight() const { return m_ControlH; }
    void SetChildControlHeight(bool on) { m_ControlH = on; }
    bool childScaleWidth() const { return m_ScaleW; }
    // Counts the child's local scale when measuring and spacing. The scale itself is not changed.
    void SetChildScaleWidth(bool on) { m_ScaleW = on; }
    bool childScaleHeight() const { return m_ScaleH; }
    void SetChildScaleHeight(bool on) { m_ScaleH = on; }
    bool reverseArrangement() const { return m_Reverse; }
    void SetReverseArrangement(bool on) { m_Reverse = on; }

    // Both passes run the same code; whether children line up or stack across follows from
    // m_Vertical and the axis.
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

protected:
    // The direction is fixed by the derived class at construction and has no setter.
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_Vertical(vertical) {}
    AxisInput CalcAxis(int axis) const override;
    void SetChildrenAlongAxis(int axis);
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;

    bool m_Vertical;
    float m_Spacing = 0;
    // By default children are sized by the group and stretched to fill it. A child keeps its own
    // size once control is switched off for that axis.
    bool m_ExpandW = true, m_ExpandH = true;
    bool m_ControlW = true, m_ControlH = true;
    bool m_ScaleW = false, m_ScaleH = false;
    bool m_Reverse = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size in rows and columns.
class GridLayoutGroup : public LayoutGroup {
public:
    // The numbers matter: the grid takes value % 2 as right and value / 2 as lower, so reordering
    // the names would move the starting corner.
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    // The direction filled first: Horizontal completes a row before starting the next, Vertical
    // completes a column.
    enum class Axis { Horizontal = 0, Vertical = 1 };
    // Flexible fits as many cells as the rect has room for. The fixed modes set one count and
    // derive the other from the number of children.
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return m_StartCorner; }
    void SetStartCorner(Corner c) { m_StartCorner = c; }
    Axis startAxis() const { return m_StartAxis; }
    void SetStartAxis(Axis a) { m_StartAxis = a; }
    Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 s) { m_CellSize = s; }
    Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 s) { m_Spacing = s; }
    Constraint constraint() const { return m_Constraint; }
    void SetConstraint(Constraint c) { m_Constraint = c; }
    int constraintCount() const { return m_ConstraintCount; }
    // Kept at 1 or more because the grid divides by it.
    void SetConstraintCount(int n) { m_ConstraintCount = n < 1 ? 1 : n; }

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    AxisInput CalcAxis(int axis) const override;

private:
    Corner m_StartCorner = Corner::UpperLeft;
    Axis m_StartAxis = Axis::Horizontal;
    Vector2 m_CellSize{100, 100};
    Vector2 m_Spacing;
    Constraint m_Constraint = Constraint::Flexible;
    // Read only in the two fixed modes; Flexible ignores it.
    int m_ConstraintCount = 2;
};

// Sizes its own rect to what its content asks.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
    // Withdraws the registration with UISystem, which must not outlive the object.
    ~ContentSizeFitter() override;
    FitMode horizontalFit() const { return m_H; }
    void SetHorizontalFit(FitMode m) { m_H = m; }
    FitMode verticalFit() const { return m_V; }
    void SetVerticalFit(FitMode m) { m_V = m; }
    // The width is fitted a pass before the height, so a height that depends on width is asked for
    // after the new width is in place.
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
    // A new fitter changes nothing until a mode is chosen, and each axis can be fitted on its own.
    FitMode m_H = FitMode::Unconstrained, m_V = FitMode::Unconstrained;
};

}  // namespace engine
