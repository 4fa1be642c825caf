/*
 * Stops and restarts the animators, tweens and UI particle systems under one root. Collect must
 * run first to fill the lists; Pause notes what it stops in the matching m_Paused lists, and
 * Resume works from those alone.
 */
#include "client/ui/tour/PlaybackPauseSet.h"

#include "client/ui/widgets/effects/UIParticleSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace {

template <class T>
void CollectInto(engine::GameObject* root, std::vector<engine::Ref<T>>& out) {
    std::vector<T*> found;
    root->GetComponentsInChildren<T>(found, true);
    out.assign(found.begin(), found.end());
}

}  // namespace

void PlaybackPauseSet::Collect(engine::GameObject* root, bool withTweens) {
    // Cleared before the root test, so a null root leaves nothing to pause.
    m_Animators.clear();
    m_Tweeners.clear();
    m_UIParticleSystems.clear();
    if (!root) return;
    CollectInto(root, m_Animators);
    if (withTweens) CollectInto(root, m_Tweeners);
    CollectInto(root, m_UIParticleSystems);
}

void PlaybackPauseSet::Pause() {
    m_IsPause = true;
    for (const auto& a : m_Animators) {
        if (!a) continue;
        a->SetEnabled(false);
        m_PausedAnimators.push_back(a);
    }
    for (const auto& t : m_Tweeners) {
        // Tweens that are inactive, disabled or not running forward are skipped and not recorded,
        // so Resume does not switch them on.
        if (!t || !t->isActiveAndEnabled() || !t->enabled() || t->direction() != engine::Tween::Direction::Forward)
            continue;
        t->SetEnabled(false);
        m_PausedTweeners.push_back(t);
    }
    for (const auto& p : m_UIParticleSystems) {
        if (!p) continue;
        p->Pause();
        m_PausedUIParticleSystems.push_back(p);
    }
}

void PlaybackPauseSet::Resume() {
    m_IsPause = false;
    for (const auto& a : m_PausedAnimators)
        if (a) a->SetEnabled(true);
    // Emptied so that a second Resume finds nothing to restart.
    m_PausedAnimators.clear();
    for (const auto& t : m_PausedTweeners)
        if (t) t->SetEnabled(true);
    m_PausedTweeners.clear();
    for (const auto& p : m_PausedUIParticleSystems)
        if (p) p->Play();
    m_PausedUIParticleSystems.clear();
}
