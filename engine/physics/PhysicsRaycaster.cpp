/*
 * Offers the hits of a camera ray to the UI system as raycast results. The component is registered
 * with UISystem while enabled, and RaycastWorld then appends one result per collider hit, leaving
 * the list's earlier entries alone.
 */
#include "engine/physics/PhysicsRaycaster.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UISystem.h"

namespace engine {

// UISystem was given a raw pointer to this object, so it must be dropped here too. The runtime may
// already be gone by now, hence the check before looking for the system.
PhysicsRaycaster::~PhysicsRaycaster() {
    if (!Runtime::HasCurrent()) return;
    if (auto* ui = UISystem::Find()) ui->UnregisterWorldRaycaster(this);
}

void PhysicsRaycaster::OnEnable() { UISystem::Get().RegisterWorldRaycaster(this); }

void PhysicsRaycaster::OnDisable() {
    if (auto* ui = UISystem::Find()) ui->UnregisterWorldRaycaster(this);
}

Camera* PhysicsRaycaster::eventCamera() const {
    auto* cam = GetComponent<Camera>();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

void PhysicsRaycaster::RaycastWorld(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
    if (!isActiveAndEnabled()) return;
    Camera* cam = eventCamera();
    if (!cam || !cam->pixelRect().Contains(screenPoint)) return;
    const Ray ray = cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    // The ray starts on the near plane: what lies beyond the far one is not seen.
    const float reach = cam->farClipPlane() - cam->nearClipPlane();
    if (!(reach > 0)) return;
    for (const RaycastHit& hit : Physics::RaycastAll(ray, reach, m_EventMask & cam->cullingMask())) {
        RaycastResult r;
        r.gameObject = hit.gameObject();
        // The cast drops the fraction, so cameras at depths 1.2 and 1.8 both sort as 1.
        r.sortingOrder = static_cast<int>(cam->depth());
        r.screenPosition = screenPoint;
        r.worldPosition = hit.point;
        r.worldNormal = hit.normal;
        r.distance = hit.distance;
        out.push_back(r);
    }
}

}  // namespace engine
