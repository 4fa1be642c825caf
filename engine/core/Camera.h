#pragma once
// A camera: where on the screen it draws (its viewport, a normalised rect) and
// the pixel size that gives. Headless: nothing is drawn, the numbers are what
// game code reads and sets.
//
//   Camera* cam = Camera::main();          // the first enabled "MainCamera"
//   cam->SetRect({0, 0, 1, 0.5f});         // the lower half of the screen
//   cam->pixelHeight();                    // half the screen height
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Behaviour {
public:
    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();

    // The viewport in normalised screen coordinates (0..1); values outside are
    // kept as set and cut off at the screen's edges in pixelRect.
    Rect rect() const { return m_Rect; }
    void SetRect(Rect r) { m_Rect = r; }
    // The viewport in screen pixels, within the screen.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width over height of the viewport in pixels (1 for an empty one).
    float aspect() const;

private:
    Rect m_Rect{0, 0, 1, 1};
};

}  // namespace engine
