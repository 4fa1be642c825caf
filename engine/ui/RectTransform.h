#pragma once
// The transform of UI objects: a rectangle placed relative to its parent's
// rectangle by anchors (normalised points of the parent rect), a pivot
// (normalised point of its own rect), an anchored position (pivot relative to
// the anchor reference point) and a size delta (size beyond the anchors' span).
//
//   auto* rt = go->AddComponent<RectTransform>();   // replaces the plain transform
//   rt->SetAnchorMin({0, 0}); rt->SetAnchorMax({1, 1});   // stretch
//   rt->SetSizeDelta({-20, -20});                    // 10 units inset on each side
//   rt->rect();                                      // in its own local space, pivot at 0
//
// The local position is kept in step with the anchored position: changing the
// parent's size or pivot moves the children, changing a child's local position
// moves its anchored position. Size changes reach the UI components of the
// object (OnRectTransformDimensionsChange) and of stretched children.
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;

    Vector2 anchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return m_Pivot; }
    // Moves the rect around the new pivot point so the anchored position stays.
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const { return {m_AnchoredPosition.x, m_AnchoredPosition.y, localPosition().z}; }
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // The rectangle in local space: (-pivot * size, size). Kept up to date as
    // this rect's values or its parent's rect change.
    Rect rect() const { return m_Rect; }
    Vector2 size() const { return rect().size(); }
    // Corners bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rect (zero when the parent has no rect transform).
    Rect ParentRect() const;

protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;

private:
    void Apply(Vector2 oldSize);
    Rect ComputeRect() const;
    void SyncLocalPosition();
    void ParentRectChanged();
    Vector2 ReferencePoint() const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta{100.0f, 100.0f};
    Rect m_Rect{-50.0f, -50.0f, 100.0f, 100.0f};
    bool m_Syncing = false;
    bool m_Attached = false;
};

// Screen-space helpers for overlay canvases (screen pixels are world units).
class RectTransformUtility {
public:
    // The screen point in the rect's local plane; false when the rect is edge-on.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& local);
    // The same in the plane of a local-to-world matrix, looking straight along z; `local`
    // is left alone when the plane is edge-on.
    static bool ScreenPointToLocalPoint(const Matrix4x4& localToWorld, Vector2 screenPoint, Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    static Vector2 WorldToScreenPoint(Vector3 world) { return {world.x, world.y}; }
};

}  // namespace engine
