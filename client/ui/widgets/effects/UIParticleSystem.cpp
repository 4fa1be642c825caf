/*
 * Steps a particle system by hand and turns its live particles into canvas quads. Awake runs
 * Initialize, which finds the system, takes over its texture, hides its own renderer and caches
 * the sheet layout; if there is no system, the component disables itself. Update advances the
 * simulation and marks the graphic dirty, and OnPopulateMesh copies the particles out and builds a
 * quad for each, with FrameUV choosing the part of the texture. The tile counts are read once, so
 * later changes to the sheet's tiling do not reach the mesh.
 */
#include "client/ui/widgets/effects/UIParticleSystem.h"

#include <cmath>

#include "engine/assets/Texture.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"

namespace {
// A sprite's rectangle in its texture: left, bottom, right, top (bottom-left origin).
engine::Vector4 OuterUV(const engine::Sprite& sprite) {
    const engine::Texture2D* tex = sprite.texture().get();
    // A missing or zero-sized texture yields the full range, which also keeps the divisions below
    // defined.
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return {0, 0, 1, 1};
    const float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    const engine::Rect r = sprite.rect();
    // The sprite's y counts from the top edge, so it is flipped: y 0 and height 64 in a texture
    // 256 high give bottom 0.75 and top 1.
    return {r.x / tw, (th - r.y - r.height) / th, (r.x + r.width) / tw, (th - r.y) / th};
}
}  // namespace

void UIParticleSystem::Awake() {
    ZY_HOTFIX("UIParticleSystem.Awake");
    SetRaycastTarget(false);
    _particleSystem = nullptr;
    if (!Initialize()) SetEnabled(false);
}

bool UIParticleSystem::Initialize() {
    _transform = transform();
    _particleSystem = GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem* ps = _particleSystem.get();
    if (!ps) {
        // LogError carries the stack trace of errors.
        engine::Debug::LogError(engine::Format("UIParticleSystem {0}: no particle system on the element", name()));
        return false;
    }
    auto* renderer = GetComponent<engine::ParticleSystemRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<engine::ParticleSystemRenderer>();
    // Has to happen before SetSharedMaterial below, which replaces the material this texture is
    // read from. A texture found here overrides the one set in the template.
    if (const std::shared_ptr<engine::Material> shared = renderer->sharedMaterial();
        shared && shared->HasProperty("_MainTex"))
        particleTexture = shared->mainTexture();
    ps->main().scalingMode = engine::ParticleSystemScalingMode::Hierarchy;
    _particles.clear();
    // The canvas draws the particles: the system's own renderer draws nothing.
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("UIParticleHidden",
                                                                   engine::ParticleSystemRenderer::kHiddenShader));
    if (_particles.empty()) _particles.reserve(static_cast<size_t>(std::max(0, ps->main().maxParticles)));
    // A texture wins over a sprite, the same order as in mainTexture, so the rectangle always
    // matches the picture drawn.
    _uv = particleTexture ? engine::Vector4{0, 0, 1, 1}
                          : (particleSprite ? OuterUV(*particleSprite) : engine::Vector4{0, 0, 1, 1});
    const auto& sheet = ps->textureSheetAnimation();
    _textureSheetAnimation = sheet.enabled;
    if (sheet.enabled) {
        // At least one tile each way avoids a division by zero. A 4 by 2 sheet gives 8 frames of
        // 0.25 by 0.5.
        const int tx = std::max(1, sheet.numTilesX), ty = std::max(1, sheet.numTilesY);
        _textureSheetTiles = {static_cast<float>(tx), static_cast<float>(ty)};
        _textureSheetAnimationFrames = tx * ty;
        _textureSheedAnimationFrameSize = {1.0f / static_cast<float>(tx), 1.0f / static_cast<float>(ty)};
        m_frameOverTime = sheet.frameOverTime;
    } else {
        _textureSheetAnimationFrames = 0;
        _textureSheedAnimationFrameSize = {0, 0};
    }
    return true;
}

std::shared_ptr<engine::Texture2D> UIParticleSystem::mainTexture() const {
    if (particleTexture) return particleTexture;
    if (particleSprite) return particleSprite->texture();
    return nullptr;
}

void UIParticleSystem::Update() {
    ZY_HOTFIX("UIParticleSystem.Update");
    // While paused the mesh is not rebuilt either, so the last picture stays on screen.
    if (m_IsPause) return;
    engine::ParticleSystem* ps = _particleSystem.get();
    if (!ps) return;
    float dt = engine::Time::unscaledDeltaTime();
    if (dt > UPDATE_FIXED_TIMER) dt = 0;
    // Unlike PlayAt, this neither restarts the system nor advances its children.
    ps->Simulate(dt, false, false, true);
    SetAllDirty();
}

// Works while paused and does not lift the pause, so it can show a still moment of the effect.
void UIParticleSystem::PlayAt(float time) {
    ZY_HOTFIX("UIParticleSystem.PlayAt", time);
    if (engine::ParticleSystem* ps = _particleSystem.get()) ps->Simulate(time, true, true, true);
    SetAllDirty();
}

// Needs a live _particleSystem when a sheet is in use; OnPopulateMesh checks that before calling.
engine::Vector4 UIParticleSystem::FrameUV(const engine::Particle& p) const {
    if (!_textureSheetAnimation || _textureSheetAnimationFrames <= 0) return _uv;
    // The frame is the system's own read-out of the particle's age: curve, cycles,
    // whole sheet or one row, the same for the particle in every frame.
    const int tilesX = static_cast<int>(_textureSheetTiles.x);
    // The remainder keeps the frame inside the sheet.
    const int frame = _particleSystem->GetCurrentFrame(p) % _textureSheetAnimationFrames;
    const engine::Vector2 size = _textureSheedAnimationFrameSize;
    const float left = static_cast<float>(frame % tilesX) * size.x;
    const float t = std::floor(static_cast<float>(frame / tilesX)) * size.y;
    // Frames run row by row from the top left, while v counts from the bottom. In a 4 by 2 sheet
    // frame 5 is column 1 of row 1: left 0.25, bottom 0, right 0.5, top 0.5.
    return {left, 1 - t - size.y, left + size.x, 1 - t};
}

void UIParticleSystem::OnPopulateMesh(engine::VertexHelper& vh) {
    ZY_HOTFIX("UIParticleSystem.OnPopulateMesh");
    // Cleared before the checks, so a missing system or an inactive element leaves an empty mesh.
    vh.Clear();
    engine::ParticleSystem* ps = _particleSystem.get();
    if (!ps || !gameObject()->activeInHierarchy()) return;
    ps->GetParticles(_particles);
    const bool world = ps->main().simulationSpace == engine::ParticleSystemSimulationSpace::World;
    // Initialize sets Hierarchy, so this holds only if the mode is changed afterwards.
    const bool shapeScaling = ps->main().scalingMode == engine::ParticleSystemScalingMode::Shape;
    const engine::Canvas* c = canvas();
    const float scale = c ? c->scaleFactor() : 1.0f;
    const engine::Transform* t = _transform.get();
    for (const engine::Particle& p : _particles) {
        // Vertices are in the element's own space, so world-simulated positions are converted;
        // depth is then dropped.
        engine::Vector3 at3 = world && t ? t->InverseTransformPoint(p.position) : p.position;
        engine::Vector2 at{at3.x, at3.y};
        if (shapeScaling && scale > 0) at = at * (1 / scale);
        const engine::Color32 color = ps->GetCurrentColor(p);
        const float half = ps->GetCurrentSize(p) / 2;
        const engine::Vector4 uv = FrameUV(p);
        // _quad is reused for each particle, so its vertices are reset before being filled.
        for (auto& v : _quad) v = engine::UIVertex::simpleVert();
        // Corner order is bottom left, top left, top right, bottom right; the positions below must
        // follow it or the picture is twisted.
        _quad[0].uv0 = {uv.x, uv.y};
        _quad[1].uv0 = {uv.x, uv.w};
        _quad[2].uv0 = {uv.z, uv.w};
        _quad[3].uv0 = {uv.z, uv.y};
        engine::Vector2 corners[4];
        // Gives the same corners as the general case at angle 0, without the trigonometry.
        if (p.rotation == 0) {
            corners[0] = {at.x - half, at.y - half};
            corners[1] = {at.x - half, at.y + half};
            corners[2] = {at.x + half, at.y + half};
            corners[3] = {at.x + half, at.y - half};
        } else {
            // The minus makes positive degrees turn clockwise: at 90, right points down and up
            // points right, so the bottom-left corner lands at the top left.
            const float r = -p.rotation * engine::Mathf::Deg2Rad;
            const engine::Vector2 right = engine::Vector2{std::cos(r), std::sin(r)} * half;
            const engine::Vector2 up =
                engine::Vector2{std::cos(r + engine::Mathf::PI / 2), std::sin(r + engine::Mathf::PI / 2)} * half;
            corners[0] = at - right - up;
            corners[1] = at - right + up;
            corners[2] = at + right + up;
            corners[3] = at + right - up;
        }
        for (int i = 0; i < 4; ++i) {
            _quad[i].color = color;
            _quad[i].position = {corners[i].x, corners[i].y, 0};
        }
        vh.AddUIVertexQuad(_quad);
    }
}
