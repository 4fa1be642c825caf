#pragma once
// A camera: where on the screen (or on its target texture) it draws, its
// projection (orthographic size or field of view, near and far planes), what it
// clears to and which object layers it draws. The renderer (engine/render)
// draws every enabled camera by depth, then the UI canvases over them.
//
//   Camera* cam = Camera::main();          // the first enabled "MainCamera"
//   cam->SetRect({0, 0, 1, 0.5f});         // the lower half of the screen
//   cam->WorldToScreenPoint(p);            // pixels from the bottom left, z = distance along forward
//
// Cameras look along their transform's forward (+z) with its up (+y), as the
// object's rotation turns them; the projection ignores the transform's scale.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
public:
    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera on an active object, in drawing order (depth, then hierarchy).
    static std::vector<Camera*> allCameras();

    // The viewport in normalised coordinates (0..1); values outside are
    // kept as set and cut off at the edges in pixelRect.
    Rect rect() const { return m_Rect; }
    void SetRect(Rect r) { m_Rect = r; }
    // The viewport in pixels of the target texture, else of the screen.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the viewport in pixels (1 for an empty one).
    float aspect() const;

    bool orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool on) { m_Orthographic = on; }
    // Half the viewport's height in world units.
    float orthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float s) { m_OrthographicSize = s; }
    // Vertical, in degrees.
    float fieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float f) { m_FieldOfView = Mathf::Clamp(f, 0.00001f, 179.0f); }
    float nearClipPlane() const { return m_Near; }
    void SetNearClipPlane(float v) { m_Near = v; }
    float farClipPlane() const { return m_Far; }
    void SetFarClipPlane(float v) { m_Far = v; }
    float depth() const { return m_Depth; }
    void SetDepth(float d) { m_Depth = d; }
    CameraClearFlags clearFlags() const { return m_ClearFlags; }
    void SetClearFlags(CameraClearFlags f) { m_ClearFlags = f; }
    Color backgroundColor() const { return m_Background; }
    void SetBackgroundColor(Color c) { m_Background = c; }
    // Bit n draws the objects of layer n.
    int cullingMask() const { return m_CullingMask; }
    void SetCullingMask(int mask) { m_CullingMask = mask; }
    // Kept as set: the software renderer has one path and culls nothing by occlusion.
    int renderingPath = -1;  // -1: the player's setting
    bool useOcclusionCulling = true;
    const std::shared_ptr<RenderTexture>& targetTexture() const { return m_Target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { m_Target = std::move(t); }

    // The transform's directions in the world.
    Vector3 forward() const;
    Vector3 up() const;
    Vector3 right() const;

    // Camera space: x right, y up, z along forward, from the camera's position.
    Vector3 WorldToCameraPoint(Vector3 world) const;
    // Viewport: (0, 0) bottom left to (1, 1) top right; z is the distance along forward.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    // Screen: pixels from the bottom left of the screen (or target); z as above.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

private:
    Vector2 TargetSize() const;

    Rect m_Rect{0, 0, 1, 1};
    bool m_Orthographic = false;
    float m_OrthographicSize = 5;
    float m_FieldOfView = 60;
    float m_Near = 0.3f, m_Far = 1000;
    float m_Depth = 0;
    CameraClearFlags m_ClearFlags = CameraClearFlags::Skybox;
    Color m_Background{0.19215687f, 0.3019608f, 0.4745098f, 0};
    int m_CullingMask = -1;
    std::shared_ptr<RenderTexture> m_Target;
};

}  // namespace engine
