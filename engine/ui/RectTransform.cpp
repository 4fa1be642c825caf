/*
 * Works out a rectangle from anchors, pivot and size delta, caches it in m_Rect, and keeps the
 * local position in step with the anchored position. Setters that can alter the rect store their
 * values and hand the old size to Apply, which refreshes the cache, writes the local position,
 * then tells components and children; ParentRectChanged carries the change down the tree. In the
 * other direction, OnTransformChanged derives the anchored position from the local one, and
 * m_Syncing keeps this class's own writes out of it.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

namespace {
float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void Set(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
}  // namespace

RectTransform* UIBehaviour::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->rect();
    return {};
}

Rect RectTransform::ComputeRect() const {
    const Rect pr = ParentRect();
    // A parent 200 wide, anchors 0 to 1 and a size delta of -20 give 180; without a span the size
    // delta is the width.
    const float w = pr.width * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x;
    const float h = pr.height * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y;
    return {-m_Pivot.x * w, -m_Pivot.y * h, w, h};
}

// The pivot picks a point between the anchors, in the parent's local space: a parent rect from
// -100 to 100, anchors 0 and 1 and pivot 0.5 give 0.
Vector2 RectTransform::ReferencePoint() const {
    const Rect pr = ParentRect();
    const float ax = m_AnchorMin.x + (m_AnchorMax.x - m_AnchorMin.x) * m_Pivot.x;
    const float ay = m_AnchorMin.y + (m_AnchorMax.y - m_AnchorMin.y) * m_Pivot.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::SyncLocalPosition() {
    const Vector2 ref = ReferencePoint();
    const Vector3 cur = localPosition();
    const Vector3 want{ref.x + m_AnchoredPosition.x, ref.y + m_AnchoredPosition.y, cur.z};
    if (want == cur) return;
    // OnTransformChanged returns early while this is set, so this write is not turned back into an
    // anchored position.
    m_Syncing = true;
    SetLocalPosition(want);
    m_Syncing = false;
}

// Re-places this rect after one of its own values changed; tells the object's
// UI components and the children when the size (or the pivot) moved them.
void RectTransform::Apply(Vector2 oldSize) {
    // Must come before size() and the children's update, since both read the cached m_Rect.
    m_Rect = ComputeRect();
    SyncLocalPosition();
    const Vector2 now = size();
    if (!(now == oldSize) && gameObject()) {
        for (auto& c : gameObject()->components())
            if (auto* u = dynamic_cast<UIBehaviour*>(c.get())) u->EngineDimensionsChanged();
    }
    // Runs even when the size is unchanged: a new pivot shifts this rect's origin, which moves the
    // children's reference points.
    for (int i = 0; i < childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) c->ParentRectChanged();
}

void RectTransform::ParentRectChanged() {
    // Our size only changes with the parent's when the anchors span it.
    const Vector2 span{m_AnchorMax.x - m_AnchorMin.x, m_AnchorMax.y - m_AnchorMin.y};
    m_Rect = ComputeRect();
    SyncLocalPosition();
    // With both spans zero the size is the size delta alone, so this rect is unchanged and the
    // children need no update.
    if (span.x == 0 && span.y == 0) return;
    if (gameObject()) {
        for (auto& c : gameObject()->components())
            if (auto* u = dynamic_cast<UIBehaviour*>(c.get())) u->EngineDimensionsChanged();
    }
    for (int i = 0; i < childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) c->ParentRectChanged();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == m_AnchorMin) return;
    const Vector2 old = size();
    m_AnchorMin = v;
    Apply(old);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == m_AnchorMax) return;
    const Vector2 old = size();
    m_AnchorMax = v;
    Apply(old);
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == m_Pivot) return;
    const Vector2 old = size();
    m_Pivot = v;
    Apply(old);
}

// The rect does not depend on the position, so the cache, components and children are left alone.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v == m_AnchoredPosition) return;
    m_AnchoredPosition = v;
    SyncLocalPosition();
}

// Writes the position itself because SyncLocalPosition would keep the current z.
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    m_AnchoredPosition = {v.x, v.y};
    const Vector2 ref = ReferencePoint();
    m_Syncing = true;
    SetLocalPosition({ref.x + v.x, ref.y + v.y, v.z});
    m_Syncing = false;
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == m_SizeDelta) return;
    const Vector2 old = size();
    m_SizeDelta = v;
    Apply(old);
}

Vector2 RectTransform::offsetMin() const {
    return {m_AnchoredPosition.x - m_SizeDelta.x * m_Pivot.x, m_AnchoredPosition.y - m_SizeDelta.y * m_Pivot.y};
}

// Holds the upper-right corner still. With position 10, size delta 100 and pivot 0.5, raising the
// offset from -40 to -20 gives size delta 80 and position 20, so offsetMax stays 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 cur = offsetMin();
    const Vector2 d{v.x - cur.x, v.y - cur.y};
    const Vector2 old = size();
    m_SizeDelta = {m_SizeDelta.x - d.x, m_SizeDelta.y - d.y};
    m_AnchoredPosition = {m_AnchoredPosition.x + d.x * (1 - m_Pivot.x), m_AnchoredPosition.y + d.y * (1 - m_Pivot.y)};
    Apply(old);
}

Vector2 RectTransform::offsetMax() const {
    return {m_AnchoredPosition.x + m_SizeDelta.x * (1 - m_Pivot.x),
            m_AnchoredPosition.y + m_SizeDelta.y * (1 - m_Pivot.y)};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 cur = offsetMax();
    const Vector2 d{v.x - cur.x, v.y - cur.y};
    const Vector2 old = size();
    m_SizeDelta = {m_SizeDelta.x + d.x, m_SizeDelta.y + d.y};
    m_AnchoredPosition = {m_AnchoredPosition.x + d.x * m_Pivot.x, m_AnchoredPosition.y + d.y * m_Pivot.y};
    Apply(old);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Matrix4x4 m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint(corners[i]);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const Rect pr = ParentRect();
    const float parentSize = a == 0 ? pr.width : pr.height;
    Vector2 sd = m_SizeDelta;
    // ComputeRect adds the anchors' share back: size 150 in a parent of 200 with anchors 0.25 and
    // 0.75 needs a delta of 50.
    Set(sd, a, size - parentSize * (Get(m_AnchorMax, a) - Get(m_AnchorMin, a)));
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    const Vector2 old = this->size();
    // Fields are written directly so that Apply runs once, after all of them agree.
    Set(m_AnchorMin, a, anchor);
    Set(m_AnchorMax, a, anchor);
    Set(m_SizeDelta, a, size);
    const float p = Get(m_Pivot, a);
    // Inward from a top or right edge is negative: inset 10, size 40 and pivot 0.5 give -30, which
    // puts the rect's own edge at -10.
    Set(m_AnchoredPosition, a, end ? -inset - size * (1 - p) : inset + size * p);
    Apply(old);
}

void RectTransform::OnTransformChanged() {
    // Moves before the first OnParentChanged are ignored; that call derives the anchored position
    // itself.
    if (m_Syncing || !m_Attached) return;
    const Vector2 ref = ReferencePoint();
    const Vector3 lp = localPosition();
    m_AnchoredPosition = {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::OnParentChanged() {
    if (!m_Attached) {
        // Replacing a plain transform: keep where it was; children now sit in a rect.
        m_Attached = true;
        m_Rect = ComputeRect();
        const Vector2 ref = ReferencePoint();
        const Vector3 lp = localPosition();
        m_AnchoredPosition = {lp.x - ref.x, lp.y - ref.y};
        for (int i = 0; i < childCount(); ++i)
            if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) c->ParentRectChanged();
        return;
    }
    // A new parent: anchors, anchored position and size delta stay (a world
    // position kept by the move has already been turned into them).
    m_Rect = ComputeRect();
    SyncLocalPosition();
    if (gameObject()) {
        for (auto& c : gameObject()->components())
            if (auto* u = dynamic_cast<UIBehaviour*>(c.get())) {
                u->EngineDimensionsChanged();
                u->EngineParentChanged();
            }
    }
    for (int i = 0; i < childCount(); ++i)
        if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) c->ParentRectChanged();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              Vector2& local) {
    local = {};
    if (!rect) return false;
    return ScreenPointToLocalPoint(rect->localToWorldMatrix(), screen, local);
}

// Solves two equations for local x and y from the transformed unit axes. With scale 2 and origin
// (100, 50), the point (120, 60) has det 4 and gives (10, 5).
bool RectTransformUtility::ScreenPointToLocalPoint(const Matrix4x4& m, Vector2 screen, Vector2& local) {
    const Vector3 o = m.MultiplyPoint({0, 0, 0});
    const Vector3 ex = m.MultiplyVector({1, 0, 0});
    const Vector3 ey = m.MultiplyVector({0, 1, 0});
    const float det = ex.x * ey.y - ey.x * ex.y;
    // A zero scale on x or y also ends here, before the division by det.
    if (std::fabs(det) < 1e-12f) return false;
    const float dx = screen.x - o.x, dy = screen.y - o.y;
    local = {(dx * ey.y - ey.x * dy) / det, (ex.x * dy - dx * ex.y) / det};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen) {
    Vector2 local;
    // A null rect fails the first test, so the dereference after it is not reached.
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect->rect().Contains(local);
}

}  // namespace engine
