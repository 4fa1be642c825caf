/*
 * Keeps one figure's skeleton, animation state and mesh in step. Initialize builds the first two
 * from the same data asset, Update advances and poses them, and Mesh turns the pose into triangles
 * when asked. Posing only sets a dirty flag, so several updates between two draws cost a single
 * mesh build.
 */
#include "engine/anim/skeleton/SkeletonPlayer.h"

#include "engine/assets/Texture.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace engine::detail {

void SkeletonPlayer::Clear() {
    m_State.reset();
    m_Skeleton.reset();
    m_Mesh.Clear();
    m_MeshDirty = true;
}

bool SkeletonPlayer::Initialize(bool overwrite, const char* owner) {
    if (valid() && !overwrite) return true;
    Clear();
    if (!dataAsset || !dataAsset->IsAlive() || !dataAsset->GetSkeletonData()) return false;
    auto data = dataAsset->GetSkeletonData();
    m_Skeleton = std::make_unique<skeleton::Skeleton>(data);
    m_State = std::make_unique<skeleton::AnimationState>(data);
    // A skin that is not found only logs a warning: the figure is still made and Initialize still
    // returns true.
    if (!initialSkinName.empty() && initialSkinName != "default" && !m_Skeleton->SetSkin(initialSkinName))
        Debug::LogWarning(Format("{0}: skin {1} not found in {2}", owner, initialSkinName, dataAsset->name()));
    m_Skeleton->SetSlotsToSetupPose();
    if (!startingAnimation.empty()) m_State->SetAnimation(0, startingAnimation, startingLoop);
    // A zero step applies the starting animation without moving time, so the figure is posed
    // before its first real update.
    Update(0);
    return true;
}

void SkeletonPlayer::Update(float delta) {
    if (!valid()) return;
    if (!freeze) m_State->Update(delta * timeScale);
    if (!valid()) return;  // a listener cleared it
    m_State->Apply(*m_Skeleton);
    m_Skeleton->UpdateWorldTransform();
    m_MeshDirty = true;
}

const skeleton::SkeletonMesh& SkeletonPlayer::Mesh() const {
    if (m_MeshDirty) {
        if (m_Skeleton) m_Skeleton->BuildMesh(m_Mesh, m_OverrideTexture);
        else m_Mesh.Clear();
        m_MeshDirty = false;
    }
    return m_Mesh;
}

}  // namespace engine::detail
