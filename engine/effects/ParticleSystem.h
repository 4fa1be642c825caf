#pragma once
// Particle systems: particles emitted by rate and bursts from a shape, moved by
// their speed and gravity, coloured and sized over their lifetime, and read back
// live (a drawing component turns them into quads).
//
//   auto* ps = go->AddComponent<engine::ParticleSystem>();
//   ps->main().startLifetime = 1.5f;
//   ps->emission().rateOverTime = 20;
//   ps->shape().shapeType = engine::ParticleSystemShapeType::Circle;
//   ps->SetRandomSeed(7);                 // with useAutoRandomSeed off: every play the same
//   ps->Simulate(1.0f);                   // restart, advance 1 s in fixed steps, leave it paused
//   std::vector<engine::Particle> live;
//   ps->GetParticles(live);
//
// A system with playOnAwake plays from its first frame (its Start), so code that
// adds one can set it up first. Each frame (its Update, while its object is
// active) a playing system advances
// by the frame time (scaled, or unscaled with main().useUnscaledTime) times the
// simulation speed: particles age and move, dead ones leave (the others keep
// their order), then new ones are emitted at the moments within the frame the
// rate and bursts give, each moved on for the rest of the frame, so the result
// does not depend on how time was cut into frames. A non-looping system stops
// emitting at its duration and stops once its last particle died. Paused: nothing
// moves. Simulate() puts a system in the paused state, as a caller that steps it
// by hand expects.
//
// Randomness: each system draws from its own generator, seeded at every
// (re)start from randomSeed, or, with useAutoRandomSeed, from the engine's one
// random source. Particle positions are in the simulation space: the system's
// own (local) or the world.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/effects/ParticleCurves.h"

namespace engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemShapeType { Sphere = 0, Cone = 4, Box = 5, Circle = 10, Point = 100 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemAnimationType { WholeSheet = 0, SingleRow = 1 };

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;
    float rotation = 0;  // degrees, about the view axis
    float startSize = 1;
    Color32 startColor;
    float startLifetime = 1;
    float remainingLifetime = 1;
    uint32_t randomSeed = 0;

    // 0 at birth, 1 at death.
    float AgeFraction() const {
        return startLifetime > 0 ? Mathf::Clamp01(1.0f - remainingLifetime / startLifetime) : 1.0f;
    }
};

struct ParticleBurst {
    float time = 0;
    MinMaxCurve count = 30;
    int cycleCount = 1;  // 0: every interval for ever
    float repeatInterval = 0.01f;
    float probability = 1;
};

class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 5;
        bool loop = true;
        bool prewarm = false;
        MinMaxCurve startDelay = 0.0f;
        MinMaxCurve startLifetime = 5.0f;
        MinMaxCurve startSpeed = 5.0f;
        MinMaxCurve startSize = 1.0f;
        MinMaxCurve startRotation = 0.0f;  // degrees
        MinMaxGradient startColor;
        MinMaxCurve gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1;
        ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.0f;  // per second; curves over the duration
        std::vector<ParticleBurst> bursts;
    };
    // Cones, boxes and points emit along the shape's +z; circles outwards in
    // their xy plane; spheres outwards. Rotation and position move the shape.
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float angle = 25;     // cone: degrees off the axis
        float radius = 1;     // cone base, circle, sphere
        float radiusThickness = 1;  // 1: anywhere inside; 0: on the edge
        float arc = 360;      // circle and cone: degrees
        Vector3 position;
        Vector3 rotation;     // Euler degrees
        Vector3 scale = Vector3::one();  // box size
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size = MinMaxCurve(1.0f, AnimationCurve());
    };
    struct TextureSheetAnimationModule {
        bool enabled = false;
        int numTilesX = 1, numTilesY = 1;
        ParticleSystemAnimationType animation = ParticleSystemAnimationType::WholeSheet;
        MinMaxCurve frameOverTime = MinMaxCurve(1.0f, AnimationCurve());
        MinMaxCurve startFrame = 0.0f;
        int cycleCount = 1;
        int rowIndex = 0;
        bool useRandomRow = true;
    };

    MainModule& main() { return m_Main; }
    const MainModule& main() const { return m_Main; }
    EmissionModule& emission() { return m_Emission; }
    const EmissionModule& emission() const { return m_Emission; }
    ShapeModule& shape() { return m_Shape; }
    const ShapeModule& shape() const { return m_Shape; }
    ColorOverLifetimeModule& colorOverLifetime() { return m_ColorOverLifetime; }
    const ColorOverLifetimeModule& colorOverLifetime() const { return m_ColorOverLifetime; }
    SizeOverLifetimeModule& sizeOverLifetime() { return m_SizeOverLifetime; }
    const SizeOverLifetimeModule& sizeOverLifetime() const { return m_SizeOverLifetime; }
    TextureSheetAnimationModule& textureSheetAnimation() { return m_TextureSheet; }
    const TextureSheetAnimationModule& textureSheetAnimation() const { return m_TextureSheet; }

    uint32_t randomSeed() const { return m_RandomSeed; }
    // Also turns useAutoRandomSeed off.
    void SetRandomSeed(uint32_t seed) {
        m_RandomSeed = seed;
        m_AutoSeed = false;
    }
    bool useAutoRandomSeed() const { return m_AutoSeed; }
    void SetUseAutoRandomSeed(bool on) { m_AutoSeed = on; }

    // --- playback (withChildren: the particle systems below too) ---
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Advances `t` seconds now (in fixed steps of the engine's fixed time step
    // when fixedTimeStep), from a fresh start when `restart`; leaves the system paused.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    // Emits `count` particles now.
    void Emit(int count);

    bool isPlaying() const { return m_State == State::Playing; }
    bool isPaused() const { return m_State == State::Paused; }
    bool isStopped() const { return m_State == State::Stopped; }
    bool isEmitting() const { return m_State != State::Stopped && m_Emitting; }
    // Particles left or more to come (the engine's own IsAlive is about the object).
    bool AliveOrEmitting() const { return !m_Particles.empty() || isEmitting(); }
    // Playback time within the current cycle of the duration.
    float time() const { return static_cast<float>(m_Time); }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }

    // The live particles, oldest first.
    const std::vector<Particle>& particles() const { return m_Particles; }
    int GetParticles(std::vector<Particle>& out) const;
    // Up to `size` into `out`; the count copied.
    int GetParticles(Particle* out, int size) const;
    void SetParticles(const std::vector<Particle>& in);

    // What a particle looks like now (start values times the over-lifetime modules).
    Color32 GetCurrentColor(const Particle& p) const;
    float GetCurrentSize(const Particle& p) const;
    // Its texture-sheet frame: 0 .. tiles - 1 (0 with the module off).
    int GetCurrentFrame(const Particle& p) const;

    // The system's local-to-simulation-space matrix: identity in local space.
    Matrix4x4 SimulationToWorld() const;

    // --- template forms of the settings (names in EffectTypes.cpp) ---
    // A number as [min, max]: one constant when equal, else random between them.
    static MinMaxCurve RangeCurve(Vector2 r) { return r.x == r.y ? MinMaxCurve(r.x) : MinMaxCurve(r.x, r.y); }
    static Vector2 RangeOf(const MinMaxCurve& c) {
        return c.mode == ParticleSystemCurveMode::TwoConstants ? Vector2(c.constantMin, c.constantMax)
                                                               : Vector2(c.constant(), c.constant());
    }
    // Curve keys as (time, value, inTangent, outTangent).
    static AnimationCurve KeysCurve(const std::vector<Vector4>& keys);
    static std::vector<Vector4> CurveKeys(const AnimationCurve& c);
    void SetDurationField(float v) { m_Main.duration = std::max(0.05f, v); }
    void SetLoopField(bool v) { m_Main.loop = v; }
    void SetPrewarmField(bool v) { m_Main.prewarm = v; }
    void SetStartDelayField(Vector2 v) { m_Main.startDelay = RangeCurve(v); }
    void SetStartLifetimeField(Vector2 v) { m_Main.startLifetime = RangeCurve(v); }
    void SetStartSpeedField(Vector2 v) { m_Main.startSpeed = RangeCurve(v); }
    void SetStartSizeField(Vector2 v) { m_Main.startSize = RangeCurve(v); }
    void SetStartRotationField(Vector2 v) { m_Main.startRotation = RangeCurve(v); }
    void SetStartColorField(Color c);
    void SetStartColor2Field(Color c);  // random between startColor and this when they differ
    void SetGravityModifierField(float v) { m_Main.gravityModifier = v; }
    void SetSimulationSpaceField(ParticleSystemSimulationSpace v) { m_Main.simulationSpace = v; }
    void SetSimulationSpeedField(float v) { m_Main.simulationSpeed = std::max(0.0f, v); }
    void SetScalingModeField(ParticleSystemScalingMode v) { m_Main.scalingMode = v; }
    void SetPlayOnAwakeField(bool v) { m_Main.playOnAwake = v; }
    void SetUnscaledTimeField(bool v) { m_Main.useUnscaledTime = v; }
    void SetMaxParticlesField(int v) { m_Main.maxParticles = std::max(0, v); }
    void SetRandomSeedField(int v) { m_RandomSeed = static_cast<uint32_t>(v); }
    void SetEmissionEnabledField(bool v) { m_Emission.enabled = v; }
    void SetRateField(Vector2 v) { m_Emission.rateOverTime = RangeCurve(v); }
    // Each burst as (time, count, cycles, interval).
    void SetBurstsField(std::vector<Vector4> bursts);
    std::vector<Vector4> BurstsField() const;
    void SetShapeEnabledField(bool v) { m_Shape.enabled = v; }
    void SetShapeTypeField(ParticleSystemShapeType v) { m_Shape.shapeType = v; }
    void SetShapeAngleField(float v) { m_Shape.angle = Mathf::Clamp(v, 0.0f, 90.0f); }
    void SetShapeRadiusField(float v) { m_Shape.radius = std::max(0.0f, v); }
    void SetShapeThicknessField(float v) { m_Shape.radiusThickness = Mathf::Clamp01(v); }
    void SetShapeArcField(float v) { m_Shape.arc = Mathf::Clamp(v, 0.0f, 360.0f); }
    void SetShapePositionField(Vector3 v) { m_Shape.position = v; }
    void SetShapeRotationField(Vector3 v) { m_Shape.rotation = v; }
    void SetShapeScaleField(Vector3 v) { m_Shape.scale = v; }
    void SetColorOverLifetimeEnabledField(bool v) { m_ColorOverLifetime.enabled = v; }
    // Colour keys as (time, r, g, b), alpha keys as (time, alpha).
    void SetColorKeysField(std::vector<Vector4> keys);
    std::vector<Vector4> ColorKeysField() const;
    void SetAlphaKeysField(std::vector<Vector2> keys);
    std::vector<Vector2> AlphaKeysField() const;
    void SetSizeOverLifetimeEnabledField(bool v) { m_SizeOverLifetime.enabled = v; }
    void SetSizeCurveField(std::vector<Vector4> keys) { m_SizeOverLifetime.size = MinMaxCurve(1.0f, KeysCurve(keys)); }
    void SetTextureSheetEnabledField(bool v) { m_TextureSheet.enabled = v; }
    void SetTilesXField(int v) { m_TextureSheet.numTilesX = std::max(1, v); }
    void SetTilesYField(int v) { m_TextureSheet.numTilesY = std::max(1, v); }
    void SetSheetAnimationField(ParticleSystemAnimationType v) { m_TextureSheet.animation = v; }
    void SetFrameOverTimeField(std::vector<Vector4> keys);     // the upper (or only) curve
    void SetFrameOverTimeMinField(std::vector<Vector4> keys);  // the lower: random between the two
    void SetCycleCountField(int v) { m_TextureSheet.cycleCount = std::max(1, v); }
    void SetRowIndexField(int v) { m_TextureSheet.rowIndex = std::max(0, v); }
    void SetRandomRowField(bool v) { m_TextureSheet.useRandomRow = v; }
    void SetStartFrameField(Vector2 v) { m_TextureSheet.startFrame = RangeCurve(v); }
    // For listeners in templates (methods without arguments).
    void PlayField() { Play(); }
    void StopField() { Stop(); }
    void PauseField() { Pause(); }

protected:
    void Start() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    void Restart();
    void Step(double dt);
    Vector3 Gravity() const;
    void Age(double dt);
    void EmitAt(int count, double age);
    void EmitOne(double age);
    uint32_t NextRandom();
    float Random01();
    float Random01(uint32_t seed, uint32_t salt) const;
    template <class F>
    void ForSelfAndChildren(bool withChildren, F f);

    MainModule m_Main;
    EmissionModule m_Emission;
    ShapeModule m_Shape;
    ColorOverLifetimeModule m_ColorOverLifetime;
    SizeOverLifetimeModule m_SizeOverLifetime;
    TextureSheetAnimationModule m_TextureSheet;
    uint32_t m_RandomSeed = 0;
    bool m_AutoSeed = true;

    State m_State = State::Stopped;
    bool m_Emitting = false;
    double m_Time = 0;       // within the cycle
    double m_DelayLeft = 0;
    double m_EmitCarry = 0;  // fraction of a particle owed by the rate
    std::vector<int> m_BurstsDone;  // cycles fired per burst in this cycle
    uint32_t m_Rng[4] = {1, 2, 3, 4};
    std::vector<Particle> m_Particles;
    std::vector<std::pair<double, int>> m_Emits;  // scratch: (moment, count) within a step
};

}  // namespace engine
