#pragma once
// Lets pointer events reach scene objects with 3D colliders through the camera
// on its object: where no canvas takes a point, a ray from the camera through
// it hits colliders on the layers of both eventMask and the camera's culling
// mask, within the camera's clip planes, and the nearest hit gets the press,
// click and drag events as UI objects do (the handler interfaces of
// engine/ui/EventSystem.h). The hit's world position and normal come with the
// event (pointerCurrentRaycast, pointerPressRaycast).
//
//   camera->gameObject()->AddComponent<engine::PhysicsRaycaster>();
//   floor->AddComponent<engine::MeshCollider>()->SetSharedMesh(mesh);
//   floor->AddComponent<ClickToWalk>();   // an IPointerClickHandler
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Camera;

class PhysicsRaycaster : public Behaviour, public IWorldRaycaster {
public:
    ~PhysicsRaycaster() override;
    int32_t eventMask() const { return m_EventMask; }
    void SetEventMask(int32_t mask) { m_EventMask = mask; }
    // The camera it casts from (the one on its object), or null.
    Camera* eventCamera() const;

    void RaycastWorld(Vector2 screenPoint, std::vector<RaycastResult>& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t m_EventMask = -1;
};

}  // namespace engine
