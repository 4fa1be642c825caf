#pragma once
// The software renderer: turns the current runtime's frame into pixels with
// SDL2's geometry renderer drawing into memory surfaces (no GPU). A frame is
// every enabled camera by depth (into its target texture or the screen), then
// the UI canvases in the draw list's order, at the screen's size.
//
// Nothing is drawn unless asked: a screenshot, the window or a read-back calls
// DrawFrame, which draws at most once per engine frame (the same frame asked
// twice gives the same pixels). The output is deterministic: the same frame
// gives the same bytes.
//
//   const engine::Texture2D& frame = engine::FrameRenderer::DrawFrame();
//   engine::ScreenCapture::CaptureScreenshot("shot.png");
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Camera;
class Texture2D;
namespace detail {
class DrawTarget;
}

// A picture that covers a camera's viewport, over its renderers (near plane) or
// under them (far plane): what a video player shows on a camera.
struct CameraPlanePicture {
    std::shared_ptr<Texture2D> texture;
    Rect area{0, 0, 1, 1};  // part of the viewport, 0..1 from its bottom left (may pass the edges)
    float alpha = 1;
    bool nearPlane = true;
};
class CameraPlane {
public:
    virtual ~CameraPlane() = default;
    // Asked while `camera` is drawn; false: nothing on it this frame.
    virtual bool PlanePicture(const Camera& camera, CameraPlanePicture& out) = 0;
};

class FrameRenderer {
public:
    // The frame of the current engine frame, drawn now unless already drawn
    // (rows top to bottom, RGBA8, opaque).
    static const Texture2D& DrawFrame();
    // Draws again even if this engine frame was drawn (a test that changed the tree mid-frame).
    static const Texture2D& Redraw();
    // Draws the current frame onto another target at its size (the window's
    // accelerated renderer), every time it is asked; the frame's pixels above
    // are not touched.
    static void DrawTo(detail::DrawTarget& screen);
    // Counts the frames drawn since start-up.
    static uint64_t framesDrawn();
    // Drops the surfaces and cached textures (after a runtime ends).
    static void Reset();

    // Triangles drawn in the last frame (benchmarks).
    static uint64_t lastTriangleCount();

    // Runs before a frame is drawn: sources whose pixels are made only when
    // shown (video pictures) fill their textures then.
    [[nodiscard]] static Connection AddBeforeDraw(std::function<void()> fn);
    // Planes drawn on the cameras they name; remove before the plane dies.
    static void AddCameraPlane(CameraPlane* plane);
    static void RemoveCameraPlane(CameraPlane* plane);
};

class ScreenCapture {
public:
    // Writes the frame as PNG; false (and an error logged) when it cannot.
    static bool CaptureScreenshot(const std::string& path);
    // A copy of the frame.
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
};

}  // namespace engine
