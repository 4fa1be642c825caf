#pragma once
// Bakes the navigation mesh of its object's subtree when it is enabled (the
// solid colliders on the layers of `layerMask`) and adds it to the runtime's
// navigation, so a scene loaded from data carries its own walkable floor.
// Disabling it takes the mesh away again.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class NavMeshData;

class NavMeshSurface : public Behaviour {
public:
    int32_t layerMask = -1;
    const std::shared_ptr<NavMeshData>& data() const { return m_Data; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<NavMeshData> m_Data;
};

}  // namespace engine
