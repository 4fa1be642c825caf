/*
 * Enters the particle system, its renderer and the aspect ratio fitter into TypeRegistry, so that
 * they can be reached by name. A property pairs a string with a setter and a getter: the particle
 * setters are flat functions on the component, while the getters mostly reach into its nested
 * modules and flatten ranges and curves into plain values. Two helpers present the one start
 * colour as two fields. RegisterEffectTypes does the work a single time and runs
 * RegisterRenderTypes first.
 */
#include "engine/effects/EffectTypes.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/effects/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/template/TypeRegistry.h"
#include "engine/ui/AspectRatioFitter.h"

namespace engine {

namespace {
using PS = ParticleSystem;
// The lower bound when the colour is random between two, otherwise the single colour.
// SetStartColorField mirrors this: in the two-colour mode it replaces only the lower bound, in
// other modes the whole setting.
Color StartColorOf(const PS& p) {
    const auto& c = p.main().startColor;
    return c.mode == ParticleSystemGradientMode::TwoColors ? c.colorMin : c.color();
}
// The single colour and the upper bound share one member, so a plain red start colour reads as red
// in both fields. SetStartColor2Field finds the two equal and stores one colour again, so writing
// both values back, startColor first, does not turn it into a random range.
Color StartColor2Of(const PS& p) { return p.main().startColor.color(); }
}  // namespace

// Field names: the module's name, a dot, the setting ("main" settings bare).
void RegisterEffectTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a call that comes back here during the registrations returns at
    // once. The flag has no lock, so the first call must not run on two threads at a time.
    done = true;
    RegisterRenderTypes();  // the renderer base
    // The base is given as a string, not as a C++ type, so it has to match the name under which
    // the renderer base is registered.
    TypeRegistry::Register<ParticleSystemRenderer>("ParticleSystemRenderer").Base("Renderer");
    // Some getters show only part of a setting. gravityModifier gives the constant, even when the
    // mode is a curve; sizeOverLifetime.size gives the keys of the upper curve without its
    // multiplier; randomSeed goes out as a signed int, so 4294967295 reads as -1. The casts at the
    // end pin Play, Stop and Pause to the form without arguments or result.
    TypeRegistry::Register<ParticleSystem>("ParticleSystem")
        .Property("duration", &PS::SetDurationField, [](const PS& p) { return p.main().duration; })
        .Property("looping", &PS::SetLoopField, [](const PS& p) { return p.main().loop; })
        .Property("prewarm", &PS::SetPrewarmField, [](const PS& p) { return p.main().prewarm; })
        .Property("startDelay", &PS::SetStartDelayField, [](const PS& p) { return PS::RangeOf(p.main().startDelay); })
        .Property("startLifetime", &PS::SetStartLifetimeField, [](const PS& p) { return PS::RangeOf(p.main().startLifetime); })
        .Property("startSpeed", &PS::SetStartSpeedField, [](const PS& p) { return PS::RangeOf(p.main().startSpeed); })
        .Property("startSize", &PS::SetStartSizeField, [](const PS& p) { return PS::RangeOf(p.main().startSize); })
        .Property("startRotation", &PS::SetStartRotationField, [](const PS& p) { return PS::RangeOf(p.main().startRotation); })
        .Property("startColor", &PS::SetStartColorField, StartColorOf)
        .Property("startColor2", &PS::SetStartColor2Field, StartColor2Of)
        .Property("gravityModifier", &PS::SetGravityModifierField, [](const PS& p) { return p.main().gravityModifier.constant(); })
        .Property("simulationSpace", &PS::SetSimulationSpaceField, [](const PS& p) { return p.main().simulationSpace; })
        .Property("simulationSpeed", &PS::SetSimulationSpeedField, [](const PS& p) { return p.main().simulationSpeed; })
        .Property("scalingMode", &PS::SetScalingModeField, [](const PS& p) { return p.main().scalingMode; })
        .Property("playOnAwake", &PS::SetPlayOnAwakeField, [](const PS& p) { return p.main().playOnAwake; })
        .Property("useUnscaledTime", &PS::SetUnscaledTimeField, [](const PS& p) { return p.main().useUnscaledTime; })
        .Property("maxParticles", &PS::SetMaxParticlesField, [](const PS& p) { return p.main().maxParticles; })
        .Property("autoRandomSeed", &PS::SetUseAutoRandomSeed, &PS::useAutoRandomSeed)
        .Property("randomSeed", &PS::SetRandomSeedField, [](const PS& p) { return static_cast<int>(p.randomSeed()); })
        .Property("emission.enabled", &PS::SetEmissionEnabledField, [](const PS& p) { return p.emission().enabled; })
        .Property("emission.rateOverTime", &PS::SetRateField, [](const PS& p) { return PS::RangeOf(p.emission().rateOverTime); })
        .Property("emission.bursts", &PS::SetBurstsField, &PS::BurstsField)
        .Property("shape.enabled", &PS::SetShapeEnabledField, [](const PS& p) { return p.shape().enabled; })
        .Property("shape.shapeType", &PS::SetShapeTypeField, [](const PS& p) { return p.shape().shapeType; })
        .Property("shape.angle", &PS::SetShapeAngleField, [](const PS& p) { return p.shape().angle; })
        .Property("shape.radius", &PS::SetShapeRadiusField, [](const PS& p) { return p.shape().radius; })
        .Property("shape.radiusThickness", &PS::SetShapeThicknessField, [](const PS& p) { return p.shape().radiusThickness; })
        .Property("shape.arc", &PS::SetShapeArcField, [](const PS& p) { return p.shape().arc; })
        .Property("shape.position", &PS::SetShapePositionField, [](const PS& p) { return p.shape().position; })
        .Property("shape.rotation", &PS::SetShapeRotationField, [](const PS& p) { return p.shape().rotation; })
        .Property("shape.scale", &PS::SetShapeScaleField, [](const PS& p) { return p.shape().scale; })
        .Property("colorOverLifetime.enabled", &PS::SetColorOverLifetimeEnabledField,
                  [](const PS& p) { return p.colorOverLifetime().enabled; })
        .Property("colorOverLifetime.colorKeys", &PS::SetColorKeysField, &PS::ColorKeysField)
        .Property("colorOverLifetime.alphaKeys", &PS::SetAlphaKeysField, &PS::AlphaKeysField)
        .Property("sizeOverLifetime.enabled", &PS::SetSizeOverLifetimeEnabledField,
                  [](const PS& p) { return p.sizeOverLifetime().enabled; })
        .Property("sizeOverLifetime.size", &PS::SetSizeCurveField, [](const PS& p) { return PS::CurveKeys(p.sizeOverLifetime().size.curveMax); })
        .Property("textureSheetAnimation.enabled", &PS::SetTextureSheetEnabledField,
                  [](const PS& p) { return p.textureSheetAnimation().enabled; })
        .Property("textureSheetAnimation.numTilesX", &PS::SetTilesXField, [](const PS& p) { return p.textureSheetAnimation().numTilesX; })
        .Property("textureSheetAnimation.numTilesY", &PS::SetTilesYField, [](const PS& p) { return p.textureSheetAnimation().numTilesY; })
        .Property("textureSheetAnimation.animation", &PS::SetSheetAnimationField,
                  [](const PS& p) { return p.textureSheetAnimation().animation; })
        .Property("textureSheetAnimation.frameOverTime", &PS::SetFrameOverTimeField,
                  [](const PS& p) { return PS::CurveKeys(p.textureSheetAnimation().frameOverTime.curveMax); })
        .Property("textureSheetAnimation.frameOverTimeMin", &PS::SetFrameOverTimeMinField, [](const PS& p) {
            const auto& f = p.textureSheetAnimation().frameOverTime;
            // An empty list stands for "no lower curve", and SetFrameOverTimeMinField turns it
            // back into the Curve mode. The mode is tested, not curveMin, because that setter
            // leaves the old lower keys in place.
            return f.mode == ParticleSystemCurveMode::TwoCurves ? PS::CurveKeys(f.curveMin) : std::vector<Vector4>{};
        })
        .Property("textureSheetAnimation.cycleCount", &PS::SetCycleCountField, [](const PS& p) { return p.textureSheetAnimation().cycleCount; })
        .Property("textureSheetAnimation.rowIndex", &PS::SetRowIndexField, [](const PS& p) { return p.textureSheetAnimation().rowIndex; })
        .Property("textureSheetAnimation.useRandomRow", &PS::SetRandomRowField,
                  [](const PS& p) { return p.textureSheetAnimation().useRandomRow; })
        .Property("textureSheetAnimation.startFrame", &PS::SetStartFrameField,
                  [](const PS& p) { return PS::RangeOf(p.textureSheetAnimation().startFrame); })
        .Method("Play", static_cast<void (PS::*)()>(&PS::PlayField))
        .Method("Stop", static_cast<void (PS::*)()>(&PS::StopField))
        .Method("Pause", static_cast<void (PS::*)()>(&PS::PauseField));
    // Registered without a base, and its property names keep the m_ prefix, unlike the particle
    // fields above. Values go through the class's own setters and getters.
    TypeRegistry::Register<AspectRatioFitter>("AspectRatioFitter")
        .Property("m_AspectMode", &AspectRatioFitter::SetAspectMode, &AspectRatioFitter::aspectMode)
        .Property("m_AspectRatio", &AspectRatioFitter::SetAspectRatio, &AspectRatioFitter::aspectRatio);
}

}  // namespace engine
