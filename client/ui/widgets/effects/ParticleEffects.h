#pragma once
// Effect objects that come and go on their own.
//
//   ParticleAutoDestruction  destroys its element once its non-looping particle system's
//                            duration has passed (the screen manager's SetAutoDestruction adds it)
//   EffectControler          makes copies of effect templates under its element, each at its time
//   ParticleInfo             a particle effect's settings as a record (nothing fills or reads it)
//
//   {"type": "EffectControler", "fields": {"m_TimeSecs": [0, 0.5], "m_EffectLists": ["fx/a", "fx/b"]}}
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class ParticleAutoDestruction : public engine::UIBehaviour {
public:
    engine::Ref<engine::ParticleSystem> thisparticleSystem;

protected:
    void Start() override;
};

struct GenEffectData {
    float m_TimeSec = 0;
    engine::Ref<engine::GameObject> m_EffectList;  // the effect template
};

class EffectControler : public engine::UIBehaviour {
public:
    // The step: a copy of the template at the index (keeping its local placement),
    // then the next index; an empty template stops here for good.
    void GenEffect();

    std::vector<GenEffectData> m_EffectGenList;
    int m_nowIndex = 0;

    // Template form of the list, entry by entry.
    void SetTimeSecsField(std::vector<float> times);
    std::vector<float> TimeSecsField() const;
    void SetEffectListsField(std::vector<engine::Ref<engine::GameObject>> effects);
    std::vector<engine::Ref<engine::GameObject>> EffectListsField() const;

protected:
    void Awake() override;
};

struct ParticleInfo {
    std::string m_Name;
    bool m_Selected = false;
    engine::Ref<engine::GameObject> m_Object, m_Parent;
    engine::Vector3 m_LocalPosition;
    float startSize = 0, gravityModifier = 0, startSpeed = 0;
    engine::Vector3 shapeBox;
    float shapeRadius = 0;
    // Velocity, clamp-velocity and force modules per axis: scalar and curve values.
    engine::Vector3 velocity, clampVelocity, force;
    engine::AnimationCurve velocityCurve[3], clampVelocityCurve[3], forceCurve[3];
};
