#pragma once
// Canvases: the roots of what the UI draws and hits. A canvas with no canvas
// above it is a root: it is placed over the whole screen (screen-space overlay),
// its rect sized to the screen divided by its scale factor. A nested canvas
// draws as part of its parent's, unless it overrides sorting: then it is its
// own root for drawing and raycasts, sorted by its own sorting order, and it
// does not follow an ancestor canvas's enabled flag.
//
// A disabled canvas draws nothing and takes no raycasts; its objects stay active
// and their updates, routines and tweens go on.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
class Camera;
class RenderTexture;

class Canvas : public UIBehaviour {
public:
    Canvas();
    ~Canvas() override;

    // Every mode is placed and drawn as an overlay here (the mode is kept for
    // templates), except a camera-mode root canvas whose camera draws into a
    // texture: it is fitted to that texture and drawn into it.
    RenderMode renderMode() const { return m_RenderMode; }
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* c);
    // The texture this root canvas draws into, or none for the screen.
    RenderTexture* targetTexture() const;
    void SetRenderMode(RenderMode m) { m_RenderMode = m; }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);
    bool overrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool on);
    bool pixelPerfect() const { return m_PixelPerfect; }
    void SetPixelPerfect(bool on) { m_PixelPerfect = on; }
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { m_ReferencePixelsPerUnit = v; }

    // Root canvases only; a canvas scaler on the object sets it.
    float scaleFactor() const;
    void SetScaleFactor(float f);

    // No canvas on any ancestor.
    bool isRootCanvas() const;
    // The root canvas above (or this).
    Canvas* rootCanvas() const;
    // Drawn and hit as a root of its own: a root canvas or an override-sorting one.
    bool IsSortRoot() const { return m_OverrideSorting || isRootCanvas(); }
    // The sorting order this canvas draws with (its sort root's).
    int EffectiveSortingOrder() const;

    // Engine internal: places a root canvas over the screen.
    void EngineFitToScreen();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_WorldCamera;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    bool m_PixelPerfect = false;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
};

// Scales a root canvas with the screen: constant pixel size (scale factor as
// set) or scale with screen size (reference resolution, matching width or
// height on a log scale, or expanding or shrinking to fit).
class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode() const { return m_ScaleMode; }
    void SetUiScaleMode(ScaleMode m) { m_ScaleMode = m; Apply(); }
    Vector2 referenceResolution() const { return m_ReferenceResolution; }
    void SetReferenceResolution(Vector2 r) { m_ReferenceResolution = r; Apply(); }
    ScreenMatchMode screenMatchMode() const { return m_MatchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { m_MatchMode = m; Apply(); }
    // 0 matches the width, 1 the height.
    float matchWidthOrHeight() const { return m_Match; }
    void SetMatchWidthOrHeight(float v) { m_Match = v; Apply(); }
    float scaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float v) { m_ScaleFactor = v; Apply(); }
    float referencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { m_ReferencePixelsPerUnit = v; }

    // The scale factor for a screen of the given size.
    float ComputeScaleFactor(float screenWidth, float screenHeight) const;
    // Sets the canvas's scale factor for the current screen.
    void Apply();

protected:
    void OnEnable() override { Apply(); }

private:
    ScaleMode m_ScaleMode = ScaleMode::ConstantPixelSize;
    Vector2 m_ReferenceResolution{800, 600};
    ScreenMatchMode m_MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_Match = 0;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
};

// Fades and gates everything below it: alpha multiplies the drawn colour,
// interactable gates selectables, blocksRaycasts gates hits; ignoreParentGroups
// starts afresh from this group.
class CanvasGroup : public UIBehaviour {
public:
    CanvasGroup() { m_UIKind = kGroup; }
    float alpha() const { return m_Alpha; }
    void SetAlpha(float a) { m_Alpha = Mathf::Clamp01(a); }
    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool on);
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_BlocksRaycasts = on; }
    bool ignoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool on);

    // The effective values at an object: every enabled group from it up to the
    // first that ignores its parents.
    static float AlphaAt(const GameObject* go);
    static bool InteractableAt(const GameObject* go);
    static bool BlocksRaycastsAt(const GameObject* go);

protected:
    void OnEnable() override { Notify(); }
    void OnDisable() override { Notify(); }

private:
    void Notify();
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

// Lets a canvas take hits. Graphics are hit through the raycaster of their
// nearest canvas, so a nested canvas needs its own to be hit.
class GraphicRaycaster : public UIBehaviour {
public:
    GraphicRaycaster() { m_UIKind = kRaycaster; }
    // Graphics turned away from the screen are not hit.
    bool ignoreReversedGraphics() const { return m_IgnoreReversed; }
    void SetIgnoreReversedGraphics(bool on) { m_IgnoreReversed = on; }

private:
    bool m_IgnoreReversed = true;
};

}  // namespace engine
