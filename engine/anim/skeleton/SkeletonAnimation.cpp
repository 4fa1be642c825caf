#include "engine/anim/skeleton/SkeletonAnimation.h"

#include "engine/core/Time.h"

namespace engine {

void SkeletonAnimation::SetAnimationName(std::string name) {
    m_Player.startingAnimation = std::move(name);
    if (!m_Player.valid()) return;
    if (m_Player.startingAnimation.empty()) m_Player.state()->ClearTrack(0);
    else m_Player.state()->SetAnimation(0, m_Player.startingAnimation, m_Player.startingLoop);
}

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::Update() { m_Player.Update(Time::deltaTime()); }

bool SkeletonGraphic::Initialize(bool overwrite) {
    const bool ok = m_Player.Initialize(overwrite, "SkeletonGraphic");
    SetAllDirty();
    return ok;
}

void SkeletonGraphic::Update(float delta) {
    m_Player.Update(delta);
    SetVerticesDirty();
}

void SkeletonGraphic::SetOverrideTexture(std::shared_ptr<Texture2D> t) {
    m_Player.SetOverrideTexture(std::move(t));
    SetMaterialDirty();
}

void SkeletonGraphic::Awake() { Initialize(false); }

void SkeletonGraphic::Update() {
    if (m_Player.freeze) return;
    Update(m_UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
