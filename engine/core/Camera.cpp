/*
 * Finds the active cameras and converts points between world, viewport (0..1 across the camera's
 * rect) and screen pixels. World points pass through camera space, made of distances along right,
 * up and forward, and the viewport is the middle step for every screen conversion. The z of a
 * point stays the depth along forward throughout, which is what lets a conversion be undone. The
 * pixel rect feeds both the aspect ratio and the screen mapping, so a change of target or rect
 * moves all results.
 */
#include "engine/core/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Returns the first enabled camera on an active object with the tag, in the runtime's visiting
// order, or null; returning false from the callback ends the search.
Camera* Camera::main() {
    Camera* found = nullptr;
    Runtime::Current().ForEachObject([&found](GameObject* go) {
        if (!go->activeInHierarchy() || !go->CompareTag("MainCamera")) return true;
        std::vector<Camera*> cams;
        go->GetComponents<Camera>(cams);
        for (Camera* c : cams) {
            if (c->enabled()) {
                found = c;
                return false;
            }
        }
        return true;
    });
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Runtime::Current().ForEachObject([&out](GameObject* go) {
        if (!go->activeInHierarchy()) return true;
        std::vector<Camera*> cams;
        go->GetComponents<Camera>(cams);
        for (Camera* c : cams)
            if (c->isActiveAndEnabled()) out.push_back(c);
        return true;
    });
    // Lower depth comes first, and the stable sort keeps equal depths in visiting order.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    return out;
}

// With a render target, screen points are pixels of that texture, not of the display.
Vector2 Camera::TargetSize() const {
    if (m_Target) return {static_cast<float>(m_Target->width()), static_cast<float>(m_Target->height())};
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Clamps the edges rather than the size: x 0.5 with width 1 on a 1920 wide target ends at 1,
// giving x 960 and width 960. A rect wholly outside gets size 0.
Rect Camera::pixelRect() const {
    const Vector2 s = TargetSize();
    const float w = s.x, h = s.y;
    const float x0 = std::clamp(m_Rect.x, 0.0f, 1.0f), y0 = std::clamp(m_Rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(m_Rect.x + m_Rect.width, 0.0f, 1.0f);
    const float y1 = std::clamp(m_Rect.y + m_Rect.height, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const { return Mathf::SaturatingInt(std::round(pixelRect().width)); }
int Camera::pixelHeight() const { return Mathf::SaturatingInt(std::round(pixelRect().height)); }

// An empty viewport reads as square, which avoids dividing by zero.
float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::forward() const {
    Transform* t = transform();
    return t ? t->rotation() * Vector3{0, 0, 1} : Vector3{0, 0, 1};
}
Vector3 Camera::up() const {
    Transform* t = transform();
    return t ? t->rotation() * Vector3{0, 1, 0} : Vector3{0, 1, 0};
}
Vector3 Camera::right() const {
    Transform* t = transform();
    return t ? t->rotation() * Vector3{1, 0, 0} : Vector3{1, 0, 0};
}

Vector3 Camera::WorldToCameraPoint(Vector3 world) const {
    Transform* t = transform();
    const Vector3 d = world - (t ? t->position() : Vector3{});
    return {Vector3::Dot(d, right()), Vector3::Dot(d, up()), Vector3::Dot(d, forward())};
}

// The field of view is vertical; aspect widens it. At 90 degrees and aspect 1, camera point (2, 0,
// 4) gives x = 2 / 4 * 0.5 + 0.5 = 0.75. Behind the camera x and y come out mirrored, so check the
// sign of z before using them.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 c = WorldToCameraPoint(world);
    const float a = aspect();
    if (m_Orthographic) {
        const float hh = m_OrthographicSize, hw = m_OrthographicSize * a;
        return {hw != 0 ? c.x / hw * 0.5f + 0.5f : 0.5f, hh != 0 ? c.y / hh * 0.5f + 0.5f : 0.5f, c.z};
    }
    const float t = std::tan(m_FieldOfView * 0.5f * Mathf::Deg2Rad);
    // Keeps the division finite in the camera's own plane; the returned z is still the real one.
    const float z = std::fabs(c.z) > 1e-7f ? c.z : 1e-7f;
    return {c.x / (z * t * a) * 0.5f + 0.5f, c.y / (z * t) * 0.5f + 0.5f, c.z};
}

// The inverse of WorldToViewportPoint: x 0.75 at z 4 in its example leads back to 2. In
// perspective, z 0 gives the camera position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const float a = aspect();
    float cx, cy;
    if (m_Orthographic) {
        cx = (v.x - 0.5f) * 2 * m_OrthographicSize * a;
        cy = (v.y - 0.5f) * 2 * m_OrthographicSize;
    } else {
        const float t = std::tan(m_FieldOfView * 0.5f * Mathf::Deg2Rad);
        cx = (v.x - 0.5f) * 2 * v.z * t * a;
        cy = (v.y - 0.5f) * 2 * v.z * t;
    }
    Transform* tr = transform();
    const Vector3 o = tr ? tr->position() : Vector3{};
    return o + right() * cx + up() * cy + forward() * v.z;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

// Takes off the rect's origin first: with x 960 and width 960, pixel 1440 is 0.5. An empty rect
// gives 0.
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = pixelRect();
    return {r.width != 0 ? (s.x - r.x) / r.width : 0, r.height != 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// Starts on the near plane and ignores v.z. In perspective the direction runs to the same viewport
// point one unit deeper; orthographic rays are all parallel to forward.
Ray Camera::ViewportPointToRay(Vector3 v) const {
    const Vector3 nearP = ViewportToWorldPoint({v.x, v.y, m_Near});
    if (m_Orthographic) return Ray(nearP, forward());
    const Vector3 farP = ViewportToWorldPoint({v.x, v.y, m_Near + 1.0f});
    return Ray(nearP, farP - nearP);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
