#pragma once
// What a battle playback stops and starts again: every animator, tween and UI
// particle system under the screen, inactive ones included, collected once. A
// resume restores exactly what the last pause stopped.
#include <vector>

#include "engine/core/Ref.h"

class UIParticleSystem;
namespace engine {
class Animator;
class GameObject;
class Tween;
}  // namespace engine

class PlaybackPauseSet {
public:
    // The star playback collects no tweens.
    void Collect(engine::GameObject* root, bool withTweens = true);
    void Pause();
    void Resume();
    // Running routines wait, without advancing, while this is set.
    bool IsPaused() const { return m_IsPause; }

    std::vector<engine::Ref<engine::Animator>> m_Animators, m_PausedAnimators;
    std::vector<engine::Ref<engine::Tween>> m_Tweeners, m_PausedTweeners;
    std::vector<engine::Ref<UIParticleSystem>> m_UIParticleSystems, m_PausedUIParticleSystems;

private:
    bool m_IsPause = false;
};
