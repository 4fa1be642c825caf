#pragma once
// Engine internal: what the skeleton components share: the data asset, the
// figure made from it, its animation state and the triangles it draws.
#include <memory>
#include <string>

#include "engine/anim/skeleton/AnimationState.h"
#include "engine/anim/skeleton/Skeleton.h"

namespace engine {
class Texture2D;
}

namespace engine::detail {

class SkeletonPlayer {
public:
    std::shared_ptr<SkeletonDataAsset> dataAsset;
    std::string initialSkinName;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;
    bool freeze = false;

    // Makes the figure and its state from the data asset (again with
    // `overwrite`, else only when there is none), in its initial skin, playing
    // the starting animation on track 0. False without usable data.
    bool Initialize(bool overwrite, const char* owner);
    bool valid() const { return m_Skeleton != nullptr; }
    void Clear();
    skeleton::Skeleton* skeleton() const { return m_Skeleton.get(); }
    skeleton::AnimationState* state() const { return m_State.get(); }

    // Advances the state (times the time scale; nothing while frozen), poses the
    // figure and marks the mesh for a rebuild.
    void Update(float delta);
    // The drawn triangles as of the last update (rebuilt when asked after one).
    const skeleton::SkeletonMesh& Mesh() const;
    void MarkDirty() { m_MeshDirty = true; }

    const std::shared_ptr<Texture2D>& overrideTexture() const { return m_OverrideTexture; }
    void SetOverrideTexture(std::shared_ptr<Texture2D> t) {
        m_OverrideTexture = std::move(t);
        m_MeshDirty = true;
    }

private:
    std::unique_ptr<skeleton::Skeleton> m_Skeleton;
    std::unique_ptr<skeleton::AnimationState> m_State;
    std::shared_ptr<Texture2D> m_OverrideTexture;
    mutable skeleton::SkeletonMesh m_Mesh;  // built on demand
    mutable bool m_MeshDirty = true;
};

}  // namespace engine::detail
