#pragma once
// The component that shows a skinned mesh, headless: its shared mesh (shared
// with every renderer and asset that holds it, so a change in place shows in
// all of them) and its placement in the world.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

class SkinnedMeshRenderer : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_SharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_SharedMesh = std::move(mesh); }
    // The renderer's object's local-to-world matrix.
    Matrix4x4 localToWorldMatrix() const {
        Transform* t = transform();
        return t ? t->localToWorldMatrix() : Matrix4x4::identity();
    }

private:
    std::shared_ptr<Mesh> m_SharedMesh;
};

}  // namespace engine
