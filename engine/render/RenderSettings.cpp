/*
 * Backs the static render settings accessors with one Settings object, fetched through S() on each
 * call, so the class itself holds no state. A getter reads one field and a setter writes one, with
 * no range check and no effect on the other fields. Nothing here announces a change, so code that
 * depends on a setting has to read it again.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/RuntimeSystem.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

struct Settings {
    // The callback does nothing; the hook is held for its Connection, whose state is what Alive()
    // reports.
    explicit Settings(Runtime& rt) : hook(rt.AddFrameHook(FramePhase::EndOfFrame, [] {})) {}
    bool Alive() const { return hook.Connected(); }
    Connection hook;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f, fogStart = 0, fogEnd = 300;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color ambient{0.2f, 0.2f, 0.2f, 1};
    float flareStrength = 1, flareFadeSpeed = 3, haloStrength = 0.5f;
    std::shared_ptr<Material> skybox;
};

// Settings are per runtime, so don't keep this reference across a change of runtime.
Settings& S() { return RuntimeSystem<Settings>::Get(); }

}  // namespace

bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(Color c) { S().fogColor = c; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float d) { S().fogDensity = d; }
float RenderSettings::fogStartDistance() { return S().fogStart; }
void RenderSettings::SetFogStartDistance(float d) { S().fogStart = d; }
float RenderSettings::fogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogEndDistance(float d) { S().fogEnd = d; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode m) { S().fogMode = m; }
Color RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(Color c) { S().ambient = c; }
float RenderSettings::flareStrength() { return S().flareStrength; }
void RenderSettings::SetFlareStrength(float s) { S().flareStrength = s; }
float RenderSettings::flareFadeSpeed() { return S().flareFadeSpeed; }
void RenderSettings::SetFlareFadeSpeed(float s) { S().flareFadeSpeed = s; }
float RenderSettings::haloStrength() { return S().haloStrength; }
void RenderSettings::SetHaloStrength(float s) { S().haloStrength = s; }
// Returns a reference to the stored pointer: a later SetSkybox shows through it, so copy it to
// keep the earlier material alive.
const std::shared_ptr<Material>& RenderSettings::skybox() { return S().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> m) { S().skybox = std::move(m); }

}  // namespace engine
