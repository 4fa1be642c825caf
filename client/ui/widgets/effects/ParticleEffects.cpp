/*
 * Schedules the removal of a particle element, and the creation of effect copies, from the moment
 * each component starts. EffectControler schedules one GenEffect call per list entry in Awake, so
 * entries added later get no call of their own. Each call copies the template at m_nowIndex,
 * whichever entry's time triggered it.
 */
#include "client/ui/widgets/effects/ParticleEffects.h"

#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/template/Clone.h"

void ParticleAutoDestruction::Start() {
    ZY_HOTFIX("ParticleAutoDestruction.Start");
    thisparticleSystem = GetComponent<engine::ParticleSystem>();
    const engine::ParticleSystem* ps = thisparticleSystem.get();
    // A missing or looping system leaves the element in place. Otherwise a duration of 2 destroys
    // the whole element, not just the particle system, 2 seconds after Start.
    if (!ps || ps->main().loop) return;
    engine::Destroy(gameObject(), ps->main().duration);
}

void EffectControler::Awake() {
    ZY_HOTFIX("EffectControler.Awake");
    engine::Ref<EffectControler> self(this);
    for (const auto& entry : m_EffectGenList)
        Invoke("GenEffect", entry.m_TimeSec, [self] {
            if (self) self->GenEffect();
        });
}

void EffectControler::GenEffect() {
    ZY_HOTFIX("EffectControler.GenEffect");
    if (m_nowIndex < 0 || m_nowIndex >= static_cast<int>(m_EffectGenList.size())) return;
    const engine::GameObject* tpl = m_EffectGenList[static_cast<size_t>(m_nowIndex)].m_EffectList.get();
    if (!tpl) return;
    engine::Instantiate(tpl, gameObject());
    // The index moves only after a copy is made. With times 0.5 and 0.1, the call at 0.1 copies
    // the first template and the one at 0.5 the second.
    ++m_nowIndex;
}

void EffectControler::SetTimeSecsField(std::vector<float> times) {
    // Growing but never shrinking lets times and templates arrive in either order; entries beyond
    // the given times keep their values.
    if (m_EffectGenList.size() < times.size()) m_EffectGenList.resize(times.size());
    for (size_t i = 0; i < times.size(); ++i) m_EffectGenList[i].m_TimeSec = times[i];
}

std::vector<float> EffectControler::TimeSecsField() const {
    std::vector<float> out;
    for (const auto& e : m_EffectGenList) out.push_back(e.m_TimeSec);
    return out;
}

void EffectControler::SetEffectListsField(std::vector<engine::Ref<engine::GameObject>> effects) {
    if (m_EffectGenList.size() < effects.size()) m_EffectGenList.resize(effects.size());
    for (size_t i = 0; i < effects.size(); ++i) m_EffectGenList[i].m_EffectList = effects[i];
}

std::vector<engine::Ref<engine::GameObject>> EffectControler::EffectListsField() const {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (const auto& e : m_EffectGenList) out.push_back(e.m_EffectList);
    return out;
}
