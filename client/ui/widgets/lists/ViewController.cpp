/*
 * Fetches a component's rectangle on demand and builds the size and edge accessors of a pager page
 * on it. Without a rectangle the getters give zero and the setters do nothing. The edge accessors
 * add one coordinate of a local corner to the anchored position or subtract it, so a setter undoes
 * what its getter adds. That offset is read at the time of the call, so a page must get its size
 * before it is placed by an edge.
 */
#include "client/ui/widgets/lists/ViewController.h"

#include "client/ui/widgets/lists/TableViewCell.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/ui/RectTransform.h"

// While the reference is empty each call looks again, so asking before the rectangle exists does
// not fix a null result.
engine::RectTransform* ViewController::CachedRectTransform() {
    ZY_HOTFIX_R("ViewController.CachedRectTransform");
    if (!m_CachedRectTransform) m_CachedRectTransform = rectTransform();
    return m_CachedRectTransform.get();
}

// --- TableViewCellBase ---------------------------------------------------------------

float TableViewCellBase::Height() {
    ZY_HOTFIX_R("TableViewCell.Height");
    engine::RectTransform* rt = CachedRectTransform();
    return rt ? rt->rect().height : 0.0f;
}

void TableViewCellBase::SetHeight(float h) {
    ZY_HOTFIX("TableViewCell.SetHeight", h);
    if (engine::RectTransform* rt = CachedRectTransform()) rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, h);
}

float TableViewCellBase::Width() {
    ZY_HOTFIX_R("TableViewCell.Width");
    engine::RectTransform* rt = CachedRectTransform();
    return rt ? rt->rect().width : 0.0f;
}

void TableViewCellBase::SetWidth(float w) {
    ZY_HOTFIX("TableViewCell.SetWidth", w);
    if (engine::RectTransform* rt = CachedRectTransform())
        rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, w);
}

engine::Vector2 TableViewCellBase::TopLeft() {
    engine::RectTransform* rt = CachedRectTransform();
    if (!rt) return {};
    engine::Vector3 corners[4];
    // The corners run clockwise from the bottom left, so 1 is the top left and 3, used by
    // BottomRight, the bottom right.
    rt->GetLocalCorners(corners);
    return {corners[1].x, corners[1].y};
}

engine::Vector2 TableViewCellBase::BottomRight() {
    engine::RectTransform* rt = CachedRectTransform();
    if (!rt) return {};
    engine::Vector3 corners[4];
    rt->GetLocalCorners(corners);
    return {corners[3].x, corners[3].y};
}

namespace {
engine::Vector2 Anchored(engine::RectTransform* rt) { return rt ? rt->anchoredPosition() : engine::Vector2{}; }
void SetAnchored(engine::RectTransform* rt, engine::Vector2 v) {
    if (rt) rt->SetAnchoredPosition(v);
}
}  // namespace

// For a page 100 high with its pivot in the middle, TopLeft().y is 50: an anchored position of
// (10, 20) gives Top (10, 70), and SetTop with (10, 70) puts back (10, 20).
engine::Vector2 TableViewCellBase::Top() { return Anchored(CachedRectTransform()) + engine::Vector2{0, TopLeft().y}; }
void TableViewCellBase::SetTop(engine::Vector2 v) { SetAnchored(CachedRectTransform(), v - engine::Vector2{0, TopLeft().y}); }
engine::Vector2 TableViewCellBase::Bottom() {
    return Anchored(CachedRectTransform()) + engine::Vector2{0, BottomRight().y};
}
void TableViewCellBase::SetBottom(engine::Vector2 v) {
    SetAnchored(CachedRectTransform(), v - engine::Vector2{0, BottomRight().y});
}
engine::Vector2 TableViewCellBase::Left() { return Anchored(CachedRectTransform()) + engine::Vector2{TopLeft().x, 0}; }
void TableViewCellBase::SetLeft(engine::Vector2 v) { SetAnchored(CachedRectTransform(), v - engine::Vector2{TopLeft().x, 0}); }
engine::Vector2 TableViewCellBase::Right() {
    return Anchored(CachedRectTransform()) + engine::Vector2{BottomRight().x, 0};
}
void TableViewCellBase::SetRight(engine::Vector2 v) {
    SetAnchored(CachedRectTransform(), v - engine::Vector2{BottomRight().x, 0});
}
