/*
 * Measures UI elements and places them, one axis at a time. Property gathers sizes from the layout
 * elements on an object, and LayoutUtility exposes them as minimum, preferred and flexible sizes.
 * A group answers the same questions about itself through CalcAxis, which asks its children, so
 * nested groups are measured from the inside out. Placing goes the other way: a group reads its
 * own rect and writes the size and position of its children. The horizontal pass has to come
 * before the vertical one, because a flexible grid derives its rows from its current width.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// Axis 0 is horizontal and any other value is vertical throughout the layout code.
float Axis2(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis3(Vector3 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// The value of one layout property: the highest priority wins; equal priorities take the largest.
float Property(const RectTransform* rect, float (ILayoutElement::*get)() const, float fallback) {
    if (!rect || !rect->gameObject()) return fallback;
    float best = fallback;
    // The lowest possible start lets the first real answer replace the fallback, even when that
    // answer is smaller.
    int bestPriority = INT_MIN;
    for (auto& c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e) continue;
        // A disabled behaviour has no say; components that are not behaviours are always asked.
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        const float v = (e->*get)();
        // A negative value means no opinion, and it is dropped before priorities are compared.
        // With 40 at priority 0, -1 at priority 1 and 60 at priority 0, the result is 60.
        if (v < 0) continue;
        const int p = e->layoutPriority();
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (p == bestPriority && v > best) {
            best = v;
        }
    }
    return best;
}

// One active component asking to be ignored is enough; a disabled one does not take the object out
// of the layout.
bool IgnoresLayout(const GameObject* go) {
    for (auto& c : go->components()) {
        auto* i = dynamic_cast<ILayoutIgnorer*>(c.get());
        if (!i) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        if (i->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* r, int axis) {
    return Property(r, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}
float LayoutUtility::GetPreferredSize(const RectTransform* r, int axis) {
    // Preferred never falls below the minimum: a minimum of 80 with a preferred size of 50 gives
    // 80.
    const float mn = GetMinSize(r, axis);
    return std::max(mn, Property(r, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0));
}
float LayoutUtility::GetFlexibleSize(const RectTransform* r, int axis) {
    return Property(r, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect) UISystem::Get().RebuildLayout(rect);
}
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform*) {}

// --- LayoutGroup ---------------------------------------------------------------

LayoutGroup::~LayoutGroup() {
    // UISystem holds a registration for this object, so it is withdrawn here as well as in
    // OnDisable. Find can give null, hence the test.
    if (UISystem* s = UISystem::Find()) s->UnregisterLayout(this);
}
void LayoutGroup::OnEnable() { UISystem::Get().RegisterLayout(this); }
void LayoutGroup::OnDisable() {
    if (UISystem* s = UISystem::Find()) s->UnregisterLayout(this);
}

// Measuring and placing both use this list, so they agree on which children count. It is built
// anew on each call, and inactive or ignored children take up no space at all.
std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    const GameObject* go = gameObject();
    if (!go) return out;
    for (size_t i = 0; i < go->childCount(); ++i) {
        GameObject* c = go->GetChild(i);
        if (!c->activeInHierarchy() || IgnoresLayout(c)) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(c->transform())) out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Relies on the anchor values running in rows of three from the upper left. Value 5 gives 5 %
    // 3 = 2, so 1.0 (right), and 5 / 3 = 1, so 0.5 (middle).
    const int a = static_cast<int>(m_ChildAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Finds where content starts, measured from the left or top edge. With a width of 200, padding of
// 10 on both sides and content of 100, the surplus is 80; centred, the start is 10 + 40 = 50.
// Content too large for the rect makes the surplus negative, so centred content sticks out on both
// sides.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const float required = requiredWithoutPadding + (axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const RectTransform* rt = rectTransform();
    const float available = rt ? Axis2(rt->rect().size(), axis) : 0;
    const float surplus = available - required;
    return (axis == 0 ? m_Padding.left : m_Padding.top) + surplus * AlignmentOnAxis(axis);
}

// Children are driven from the parent's top-left corner.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scale) {
    if (!child) return;
    // With both anchors on one point, sizeDelta is the size itself and not a difference from the
    // parent's size.
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    Vector2 sd = child->sizeDelta();
    SetAxis(sd, axis, size);
    child->SetSizeDelta(sd);
    // Must follow the size change, because the position is worked out from the sizeDelta just
    // written.
    SetChildPositionAlongAxis(child, axis, pos, scale);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform* child, int axis, float pos, float scale) {
    if (!child) return;
    child->SetAnchorMin({0, 1});
    child->SetAnchorMax({0, 1});
    const float size = Axis2(child->sizeDelta(), axis);
    const float p = Axis2(child->pivot(), axis);
    Vector2 ap = child->anchoredPosition();
    // Turns the distance of the near edge into a pivot position. For pos 10, size 100, pivot 0.5
    // and scale 1, x is 10 + 50 = 60 and y is -10 - 50 = -60; y is negated because it grows
    // upwards while layout runs down.
    SetAxis(ap, axis, axis == 0 ? pos + size * p * scale : -pos - size * (1 - p) * scale);
    child->SetAnchoredPosition(ap);
}

// --- rows and columns ---------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == 0 ? m_ControlW : m_ControlH;
    const bool expand = axis == 0 ? m_ExpandW : m_ExpandH;
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so it cannot be squeezed.
    if (!control) {
        min = Axis2(child->sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Expanding gives each child a weight of at least 1. For an uncontrolled child this widens its
    // cell but not the child.
    if (expand) flexible = std::max(flexible, 1.0f);
}

LayoutGroup::AxisInput HorizontalOrVerticalLayoutGroup::CalcAxis(int axis) const {
    const float padding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const bool useScale = axis == 0 ? m_ScaleW : m_ScaleH;
    // True when the axis runs across the line of children: the height of a row or the width of a
    // column.
    const bool across = m_Vertical != (axis == 1);
    AxisInput in{padding, padding, 0};
    const auto children = rectChildren();
    for (RectTransform* c : children) {
        float mn, pr, fl;
        ChildSizes(c, axis, mn, pr, fl);
        const float s = useScale ? Axis3(c->localScale(), axis) : 1.0f;
        if (across) {
            // Across the line the largest child decides, with padding included.
            in.min = std::max(mn * s + padding, in.min);
            in.preferred = std::max(pr * s + padding, in.preferred);
            in.flexible = std::max(fl, in.flexible);
        } else {
            // Along the line the sizes add up. Children of 30 and 50 with spacing 10 and padding
            // 20 reach 120 here, and the step after the loop brings that to 110.
            in.min += mn * s + m_Spacing;
            in.preferred += pr * s + m_Spacing;
            in.flexible += fl;
        }
    }
    // Spacing was added after each child, so the one after the last is taken back. A group without
    // children added none.
    if (!across && !children.empty()) {
        in.min -= m_Spacing;
        in.preferred -= m_Spacing;
    }
    in.preferred = std::max(in.min, in.preferred);
    return in;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const float size = Axis2(rt->rect().size(), axis);
    const bool control = axis == 0 ? m_ControlW : m_ControlH;
    const bool useScale = axis == 0 ? m_ScaleW : m_ScaleH;
    const float align = AlignmentOnAxis(axis);
    const bool across = m_Vertical != (axis == 1);
    auto children = rectChildren();
    // Reversing changes the placing order alone; the totals from CalcAxis do not depend on it.
    if (m_Reverse) std::reverse(children.begin(), children.end());
    if (across) {
        const float inner = size - (axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
        for (RectTransform* c : children) {
            float mn, pr, fl;
            ChildSizes(c, axis, mn, pr, fl);
            const float s = useScale ? Axis3(c->localScale(), axis) : 1.0f;
            // A child with no flexible size stops at its preferred size, while a flexible one
            // fills the inner space. With an inner size of 180, a minimum of 50 and a preferred
            // size of 100, the results are 100 and 180.
            const float required = Mathf::Clamp(inner, mn, fl > 0 ? size : pr);
            const float start = StartOffset(axis, required * s);
            if (control) {
                SetChildAlongAxis(c, axis, start, required, s);
            } else {
                // An uncontrolled child keeps its size and is aligned inside the cell it was
                // given.
                const float offsetInCell = (required - Axis2(c->sizeDelta(), axis)) * align;
                SetChildPositionAlongAxis(c, axis, start + offsetInCell, s);
            }
        }
        return;
    }
    const AxisInput total = CalcAxis(axis);
    float pos = static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top);
    float flexMultiplier = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // With nobody flexible, the spare room moves the whole line according to the alignment;
        // otherwise it is shared out by weight. A surplus of 60 over weights 1 and 2 gives a
        // multiplier of 20, so the children gain 20 and 40.
        if (total.flexible == 0)
            pos = StartOffset(axis, total.preferred - (axis == 0 ? m_Padding.horizontal() : m_Padding.vertical()));
        else if (total.flexible > 0)
            flexMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0;
    // Between the two totals all children shrink by the same fraction: size 150 with a minimum of
    // 100 and a preferred size of 200 gives 0.5, halfway for each. Equal totals are left out to
    // avoid dividing by zero.
    if (total.min != total.preferred) minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (RectTransform* c : children) {
        float mn, pr, fl;
        ChildSizes(c, axis, mn, pr, fl);
        const float s = useScale ? Axis3(c->localScale(), axis) : 1.0f;
        float childSize = Mathf::Lerp(mn, pr, minMaxLerp) + fl * flexMultiplier;
        if (control) {
            SetChildAlongAxis(c, axis, pos, childSize, s);
        } else {
            const float offsetInCell = (childSize - Axis2(c->sizeDelta(), axis)) * align;
            SetChildPositionAlongAxis(c, axis, pos + offsetInCell, s);
        }
        // The step uses the scaled size, matching how CalcAxis adds up the line.
        pos += childSize * s + m_Spacing;
    }
}

// --- grid ------------------------------------------------------------------------------

LayoutGroup::AxisInput GridLayoutGroup::CalcAxis(int axis) const {
    const int count = static_cast<int>(rectChildren().size());
    AxisInput in;
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (m_Constraint == Constraint::FixedColumnCount) {
            minCols = prefCols = m_ConstraintCount;
        } else if (m_Constraint == Constraint::FixedRowCount) {
            // Rounds up so that a part-filled column counts: 7 children in 3 rows need 3 columns.
            // The small subtraction keeps a quotient a hair above a whole number from adding a
            // column.
            minCols = prefCols = Mathf::SaturatingInt(std::ceil(count / static_cast<float>(m_ConstraintCount) - 0.001f));
        } else {
            minCols = 1;
            // With no constraint the grid prefers a roughly square shape: 10 children ask for 4
            // columns.
            prefCols = Mathf::SaturatingInt(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        // Three columns of 100 with spacing 10 take 330 - 10 = 320, as no spacing follows the last
        // one.
        in.min = m_Padding.horizontal() + (m_CellSize.x + m_Spacing.x) * minCols - m_Spacing.x;
        in.preferred = m_Padding.horizontal() + (m_CellSize.x + m_Spacing.x) * prefCols - m_Spacing.x;
        in.preferred = std::max(in.min, in.preferred);
        // Negative means no opinion, so Property skips it and the grid asks for no extra space.
        in.flexible = -1;
        return in;
    }
    int minRows = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        minRows = Mathf::SaturatingInt(std::ceil(count / static_cast<float>(m_ConstraintCount) - 0.001f));
    } else if (m_Constraint == Constraint::FixedRowCount) {
        minRows = m_ConstraintCount;
    } else {
        // Reads the present width, so the horizontal pass must already have set it. One spacing is
        // added before dividing because the last column needs none: a width of 320 without padding
        // gives 330 / 110 = 3 cells.
        const RectTransform* rt = rectTransform();
        const float width = rt ? rt->rect().width : 0;
        const int cellsX = std::max(
            1, Mathf::SaturatingInt(std::floor((width - m_Padding.horizontal() + m_Spacing.x + 0.001f) /
                                           (m_CellSize.x + m_Spacing.x))));
        minRows = Mathf::SaturatingInt(std::ceil(count / static_cast<float>(cellsX)));
    }
    in.min = m_Padding.vertical() + (m_CellSize.y + m_Spacing.y) * minRows - m_Spacing.y;
    in.preferred = in.min;
    in.flexible = -1;
    return in;
}

// This pass sets only anchors and sizes. Positions wait for the vertical pass, since the number of
// columns and rows can depend on both width and height.
void GridLayoutGroup::SetLayoutHorizontal() {
    for (RectTransform* c : rectChildren()) {
        c->SetAnchorMin({0, 1});
        c->SetAnchorMax({0, 1});
        c->SetSizeDelta(m_CellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const auto children = rectChildren();
    const int count = static_cast<int>(children.size());
    const float width = rt->rect().width, height = rt->rect().height;
    int cellsX = 1, cellsY = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cellsX = m_ConstraintCount;
        // Whole-number division rounded up: 7 children in 3 columns give 2 full rows and one more.
        if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (m_Constraint == Constraint::FixedRowCount) {
        cellsY = m_ConstraintCount;
        if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        // Cells that take no room would fit without end, so the count becomes INT_MAX instead of a
        // division by zero; the clamps below bring it down to what the children need.
        cellsX = m_CellSize.x + m_Spacing.x <= 0
                     ? INT_MAX
                     : std::max(1, Mathf::SaturatingInt(std::floor((width - m_Padding.horizontal() + m_Spacing.x + 0.001f) /
                                                               (m_CellSize.x + m_Spacing.x))));
        cellsY = m_CellSize.y + m_Spacing.y <= 0
                     ? INT_MAX
                     : std::max(1, Mathf::SaturatingInt(std::floor((height - m_Padding.vertical() + m_Spacing.y + 0.001f) /
                                                               (m_CellSize.y + m_Spacing.y))));
    }
    // Splits the corner value into right (remainder 1) and lower (quotient 1), so LowerLeft, 2,
    // gives 0 and 1.
    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    int perMain, actualX, actualY;
    if (m_StartAxis == Axis::Horizontal) {
        perMain = cellsX;
        // Counts only cells in use, so alignment works on the visible block: 2 children in a grid
        // 5 columns wide are aligned as 2 columns.
        actualX = std::clamp(cellsX, 1, std::max(1, count));
        actualY = std::clamp(cellsY, 1, std::max(1, Mathf::SaturatingInt(std::ceil(count / static_cast<float>(perMain)))));
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, count));
        actualX = std::clamp(cellsX, 1, std::max(1, Mathf::SaturatingInt(std::ceil(count / static_cast<float>(perMain)))));
    }
    const float reqX = actualX * m_CellSize.x + (actualX - 1) * m_Spacing.x;
    const float reqY = actualY * m_CellSize.y + (actualY - 1) * m_Spacing.y;
    const float startX = StartOffset(0, reqX), startY = StartOffset(1, reqY);
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (m_StartAxis == Axis::Horizontal) {
            px = i % perMain;
            py = i / perMain;
        } else {
            px = i / perMain;
            py = i % perMain;
        }
        // Mirrors the index within the used block: with 3 columns, column 0 becomes column 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(children[static_cast<size_t>(i)], 0, startX + (m_CellSize.x + m_Spacing.x) * px, m_CellSize.x, 1);
        SetChildAlongAxis(children[static_cast<size_t>(i)], 1, startY + (m_CellSize.y + m_Spacing.y) * py, m_CellSize.y, 1);
    }
}

// --- ContentSizeFitter ----------------------------------------------------------------------

ContentSizeFitter::~ContentSizeFitter() {
    if (UISystem* s = UISystem::Find()) s->UnregisterLayout(this);
}
void ContentSizeFitter::OnEnable() { UISystem::Get().RegisterLayout(this); }
void ContentSizeFitter::OnDisable() {
    if (UISystem* s = UISystem::Find()) s->UnregisterLayout(this);
}

// Asks the layout elements on this same object, so a group beside the fitter supplies the size. An
// unconstrained axis keeps its size.
void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = rectTransform();
    const FitMode m = axis == 0 ? m_H : m_V;
    if (!rt || m == FitMode::Unconstrained) return;
    const float size = m == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
