#pragma once
// A particle system drawn inside a canvas: the element carries an engine particle
// system whose own renderer is silenced (shader "UI/Particles/Hidden"); this graphic
// advances the system on unscaled time and draws one quad per live particle with
// its texture-sheet frame, so the particles sort and mask with the other UI graphics.
//
//   {"name": "fx_star", "components": [
//       {"type": "ParticleSystem", "fields": {"maxParticles": 50, "textureSheetAnimation.enabled": true}},
//       {"type": "UIParticleSystem", "fields": {"particleTexture": "texture:fx_star_sheet"}}]}
//
//   for (UIParticleSystem* p : m_Effects) p->Pause();   // the game pauses
//   ...
//   p->PlayAt(1.5f);                                     // restart and seek
//
// A frame longer than UPDATE_FIXED_TIMER (0.2 s) advances nothing (a hitch or a
// return from the background does not burst the effect).
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleCurves.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/VertexHelper.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Sprite;
class Texture2D;
class Transform;
}  // namespace engine

class UIParticleSystem : public engine::Graphic {
public:
    static constexpr float UPDATE_FIXED_TIMER = 0.2f;

    void Play() { m_IsPause = false; }
    void Pause() { m_IsPause = true; }
    // Restarts the system and advances it (children too) to `time` seconds.
    void PlayAt(float time);

    std::shared_ptr<engine::Texture2D> mainTexture() const override;
    engine::ParticleSystem* particleSystem() const { return _particleSystem.get(); }

    // Template fields.
    std::shared_ptr<engine::Texture2D> particleTexture;
    std::shared_ptr<engine::Sprite> particleSprite;

    // State.
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    std::vector<engine::Particle> _particles;
    engine::UIVertex _quad[4];
    engine::Vector4 _uv{0, 0, 1, 1};  // left, bottom, right, top
    bool _textureSheetAnimation = false;
    engine::MinMaxCurve m_frameOverTime;
    int _textureSheetAnimationFrames = 0;
    engine::Vector2 _textureSheedAnimationFrameSize;
    engine::Vector2 _textureSheetTiles{1, 1};
    bool m_IsPause = false;

protected:
    void Awake() override;
    void Update() override;
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    bool Initialize();
    // The texture rectangle of a particle: its sheet frame, or the whole picture.
    engine::Vector4 FrameUV(const engine::Particle& p) const;
};
