/*
 * Simulates particles and evaluates the curves and gradients behind them. Update, Simulate and the
 * prewarming in Restart feed Step, which ages the living particles, walks the emission cycle and
 * lists births in m_Emits; EmitOne then creates each particle and moves it on by the time since
 * its birth. m_State and m_Emitting are separate, so a stopped system can still have particles in
 * flight. Births draw from m_Rng, seeded by Restart, while current colour, size and sheet frame
 * are worked out on demand from the particle's own seed and leave m_Rng alone.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// --- value types -------------------------------------------------------------------------

float MinMaxCurve::Evaluate(float time, float lerp) const {
    // The random modes blend between the bounds: constants 2 and 6 with a lerp of 0.25 give 3. The
    // multiplier scales curves only, never constants.
    switch (mode) {
        case ParticleSystemCurveMode::Constant: return constantMax;
        case ParticleSystemCurveMode::TwoConstants: return constantMin + (constantMax - constantMin) * lerp;
        case ParticleSystemCurveMode::Curve: return curveMax.Evaluate(time) * curveMultiplier;
        case ParticleSystemCurveMode::TwoCurves: {
            const float a = curveMin.Evaluate(time), b = curveMax.Evaluate(time);
            return (a + (b - a) * lerp) * curveMultiplier;
        }
    }
    return constantMax;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    // Stable, so keys of the same time keep their given order and make a hard edge. With green and
    // then blue at 0.5, Blend gives green at 0.5 and starts from blue just after it.
    std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
    // Blend reads the first key unchecked and walks the rest in time order, so the lists must be
    // sorted and never empty.
    if (colors.empty()) colors.push_back({Color::white(), 0});
    if (alphas.empty()) alphas.push_back({1, 0});
    m_Colors = std::move(colors);
    m_Alphas = std::move(alphas);
}

namespace {
template <class K, class V, class Get>
V Blend(const std::vector<K>& keys, float t, Get get) {
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            const V a = get(keys[i - 1]), b = get(keys[i]);
            if constexpr (std::is_same_v<V, Color>) return Color::Lerp(a, b, f);
            else return a + (b - a) * f;
        }
    return get(keys.back());
}
}  // namespace

Color Gradient::Evaluate(float t) const {
    Color c = Blend<GradientColorKey, Color>(m_Colors, t, [](const GradientColorKey& k) { return k.color; });
    // The alpha keys replace the alpha blended from the colour keys, so an alpha inside a colour
    // key has no effect.
    c.a = Blend<GradientAlphaKey, float>(m_Alphas, t, [](const GradientAlphaKey& k) { return k.alpha; });
    return c;
}

Color MinMaxGradient::Evaluate(float time, float lerp) const {
    switch (mode) {
        case ParticleSystemGradientMode::Color: return colorMax;
        case ParticleSystemGradientMode::TwoColors: return Color::Lerp(colorMin, colorMax, lerp);
        case ParticleSystemGradientMode::Gradient: return gradientMax.Evaluate(time);
        case ParticleSystemGradientMode::TwoGradients:
            return Color::Lerp(gradientMin.Evaluate(time), gradientMax.Evaluate(time), lerp);
    }
    return colorMax;
}

// --- randomness ------------------------------------------------------------------------------

uint32_t ParticleSystem::NextRandom() {
    // xorshift128
    uint32_t t = m_Rng[3];
    const uint32_t s = m_Rng[0];
    m_Rng[3] = m_Rng[2];
    m_Rng[2] = m_Rng[1];
    m_Rng[1] = s;
    t ^= t << 11;
    t ^= t >> 8;
    m_Rng[0] = t ^ s ^ (s >> 19);
    return m_Rng[0];
}

// 24 bits fit a float exactly. The result can be 1 itself, not just close to it, so code that
// turns a draw into an index must allow for that, as GetCurrentFrame does.
float ParticleSystem::Random01() { return static_cast<float>(NextRandom() >> 8) * (1.0f / 16777215.0f); }

// A fixed draw per particle and purpose, so a particle's random pick between two
// curves stays the same over its life.
float ParticleSystem::Random01(uint32_t seed, uint32_t salt) const {
    // Depends on the arguments alone and leaves m_Rng untouched, so reading a colour never shifts
    // later births. The callers below use the salts 1 to 5, one per purpose; sharing one would
    // tie, say, a particle's size to its colour.
    uint32_t h = seed ^ (salt * 0x9E3779B9u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) * (1.0f / 16777215.0f);
}

// --- playback --------------------------------------------------------------------------------

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F f) {
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    std::vector<ParticleSystem*> all;
    gameObject()->GetComponentsInChildren<ParticleSystem>(all, true);
    for (ParticleSystem* ps : all) f(*ps);
}

void ParticleSystem::Restart() {
    m_Particles.clear();
    uint32_t seed = m_AutoSeed ? Random::NextUInt() : m_RandomSeed;
    // A zero state would stay zero.
    m_Rng[0] = seed ^ 0x6C078965u;
    m_Rng[1] = seed * 1812433253u + 1;
    m_Rng[2] = m_Rng[1] * 1812433253u + 2;
    m_Rng[3] = m_Rng[2] * 1812433253u + 3;
    for (int i = 0; i < 4; ++i) NextRandom();
    m_Time = 0;
    m_EmitCarry = 0;
    m_BurstsDone.assign(m_Emission.bursts.size(), 0);
    m_DelayLeft = std::max(0.0f, m_Main.startDelay.Evaluate(0, Random01()));
    m_Emitting = true;
    // Runs one full cycle ahead of time, so a looping system starts with particles in the air. The
    // clock and burst counts then return to the start of the cycle while the particles stay. A
    // system that does not loop ignores the setting.
    if (m_Main.prewarm && m_Main.loop) {
        m_State = State::Playing;
        Step(m_Main.duration);
        m_Time = 0;
        m_BurstsDone.assign(m_Emission.bursts.size(), 0);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        if (ps.m_State == State::Playing) return;
        // A paused system resumes where it was. A stopped one starts afresh, which also drops
        // particles still in flight from before the stop.
        if (ps.m_State == State::Stopped) ps.Restart();
        ps.m_State = State::Playing;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) {
        if (ps.m_State == State::Playing) ps.m_State = State::Paused;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) {
        ps.m_Emitting = false;
        ps.m_State = State::Stopped;
        // Without the clearing behaviour, living particles stay and Update goes on ageing them
        // until the last is gone.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps.m_Particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.m_Particles.clear(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    ForSelfAndChildren(withChildren, [=](ParticleSystem& ps) {
        if (restart || (ps.m_State == State::Stopped && ps.m_Particles.empty())) ps.Restart();
        // Left paused, so that Update does not add frame time on top of the time asked for. Play
        // carries on from this point.
        ps.m_State = State::Paused;
        double left = std::max(0.0f, t) * ps.m_Main.simulationSpeed;
        const double step = fixedTimeStep && Time::fixedDeltaTime() > 0 ? Time::fixedDeltaTime() : left;
        // Steps are cut for the caller's sake only: the motion is exact whatever the cut.
        int guard = 0;
        while (left > 0 && guard++ < 100000) {
            const double dt = std::min(left, step);
            ps.Step(dt);
            left -= dt;
        }
    });
}

void ParticleSystem::Emit(int count) {
    if (m_State == State::Stopped && m_Particles.empty()) {
        const State keep = m_State;
        const bool emitting = m_Emitting;
        // Restart brings a new random sequence but also turns emission on. The saved state and
        // flag are put back, so a manual Emit does not set the system playing.
        Restart();
        m_State = keep;
        m_Emitting = emitting;
    }
    EmitAt(count, 0);
}

void ParticleSystem::Start() {
    if (m_Main.playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    if (m_State == State::Paused) return;
    if (m_State == State::Stopped && m_Particles.empty()) return;
    const float dt = m_Main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Step(static_cast<double>(dt) * m_Main.simulationSpeed);
}

// --- simulation ------------------------------------------------------------------------------

// The world's gravity times the modifier, in the simulation space.
Vector3 ParticleSystem::Gravity() const {
    const float nt = static_cast<float>(m_Time / std::max(0.0001f, m_Main.duration));
    // The fixed 0.5 takes the middle of a random range: a modifier between 0 and 2 acts as 1. No
    // draw is used, and the particles share the same pull.
    Vector3 g = Vector3(0, -9.81f, 0) * m_Main.gravityModifier.Evaluate(nt, 0.5f);
    if (g == Vector3::zero()) return g;
    // Local particles are stored in the object's turned axes. Without the inverse rotation they
    // would fall along the object's own down, not the world's.
    if (m_Main.simulationSpace == ParticleSystemSimulationSpace::Local && transform())
        g = transform()->rotation().Inverse() * g;
    return g;
}

void ParticleSystem::Age(double dt) {
    if (m_Particles.empty() || dt <= 0) return;
    const Vector3 g = Gravity();
    const float t = static_cast<float>(dt);
    size_t out = 0;
    for (size_t i = 0; i < m_Particles.size(); ++i) {
        Particle p = m_Particles[i];
        p.remainingLifetime -= t;
        if (p.remainingLifetime <= 0) continue;
        // Constant acceleration, exactly: the same wherever the frames cut.
        p.position = p.position + p.velocity * t + g * (0.5f * t * t);
        p.velocity = p.velocity + g * t;
        m_Particles[out++] = p;
    }
    m_Particles.resize(out);
}

void ParticleSystem::EmitAt(int count, double age) {
    for (int i = 0; i < count; ++i) EmitOne(age);
}

void ParticleSystem::EmitOne(double age) {
    const float nt = static_cast<float>(m_Time / std::max(0.0001f, m_Main.duration));
    Particle p;
    // Each start value takes its draw even when it is a constant, so making one setting random
    // does not shift the draws of the others. Reordering these lines changes what a fixed seed
    // produces.
    p.startLifetime = std::max(0.0f, m_Main.startLifetime.Evaluate(nt, Random01()));
    const float speed = m_Main.startSpeed.Evaluate(nt, Random01());
    p.startSize = std::max(0.0f, m_Main.startSize.Evaluate(nt, Random01()));
    p.rotation = m_Main.startRotation.Evaluate(nt, Random01());
    p.startColor = Color32(m_Main.startColor.Evaluate(nt, Random01()));
    p.randomSeed = NextRandom();

    Vector3 pos, dir(0, 0, 1);
    if (m_Shape.enabled && m_Shape.shapeType != ParticleSystemShapeType::Point) {
        const float thickness = Mathf::Clamp01(m_Shape.radiusThickness);
        // Thickness 0 always gives 1, the rim. Thickness 1 gives the root of the draw: 0.25 lands
        // at half the radius, the circle that encloses a quarter of the disc.
        const float radial = std::sqrt((1.0f - thickness) + thickness * Random01());  // area-uniform
        const float phi = Random01() * m_Shape.arc * Mathf::Deg2Rad;
        switch (m_Shape.shapeType) {
            case ParticleSystemShapeType::Cone: {
                // The lean grows with the distance from the axis: in a cone of 30 degrees, a
                // particle born at half the radius leans 15 degrees, one at the rim the full 30.
                const float tilt = radial * m_Shape.angle * Mathf::Deg2Rad;
                pos = {std::cos(phi) * radial * m_Shape.radius, std::sin(phi) * radial * m_Shape.radius, 0};
                dir = {std::cos(phi) * std::sin(tilt), std::sin(phi) * std::sin(tilt), std::cos(tilt)};
                break;
            }
            case ParticleSystemShapeType::Circle:
                pos = {std::cos(phi) * radial * m_Shape.radius, std::sin(phi) * radial * m_Shape.radius, 0};
                dir = {std::cos(phi), std::sin(phi), 0};
                break;
            case ParticleSystemShapeType::Box:
                pos = {(Random01() - 0.5f) * m_Shape.scale.x, (Random01() - 0.5f) * m_Shape.scale.y,
                       (Random01() - 0.5f) * m_Shape.scale.z};
                break;
            case ParticleSystemShapeType::Sphere: {
                // An even z together with an even phi spreads directions evenly over the sphere,
                // where an even polar angle would crowd the poles. For z = 0.6 the ring radius r
                // is 0.8.
                const float z = Random01() * 2.0f - 1.0f;
                const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                dir = {std::cos(phi) * r, std::sin(phi) * r, z};
                pos = dir * (radial * m_Shape.radius);
                break;
            }
            default: break;
        }
        if (!(m_Shape.rotation == Vector3::zero())) {
            const Quaternion q = Quaternion::Euler(m_Shape.rotation);
            pos = q * pos;
            dir = q * dir;
        }
        pos += m_Shape.position;
    }
    Vector3 velocity = dir * speed;
    if (m_Main.simulationSpace == ParticleSystemSimulationSpace::World && transform()) {
        pos = transform()->TransformPoint(pos);
        // Only the rotation is applied to the direction, so the object's scale shifts the birth
        // place but not the speed.
        velocity = (transform()->rotation() * dir) * speed;
    }
    p.position = pos;
    p.velocity = velocity;
    p.remainingLifetime = p.startLifetime;
    // Tested after the draws, so a full system uses up as many as one with room, and later
    // particles come out the same.
    if (static_cast<int>(m_Particles.size()) >= m_Main.maxParticles) return;
    // Born `age` seconds ago: brought to now, unless already dead by now.
    if (age > 0) {
        const float a = static_cast<float>(age);
        p.remainingLifetime -= a;
        if (p.remainingLifetime <= 0) return;
        const Vector3 g = Gravity();
        p.position = p.position + p.velocity * a + g * (0.5f * a * a);
        p.velocity = p.velocity + g * a;
    }
    m_Particles.push_back(p);
}

void ParticleSystem::Step(double dt) {
    if (dt <= 0) return;
    // The living go first: particles born further down are already brought to the end of this step
    // and would otherwise be aged twice.
    Age(dt);
    double left = dt;
    if (m_DelayLeft > 0) {
        const double d = std::min(left, m_DelayLeft);
        m_DelayLeft -= d;
        left -= d;
    }
    const double duration = std::max(0.0001f, m_Main.duration);
    int cycles = 0;
    while (left > 0 && m_Emitting && cycles++ < 1000) {
        // A step is cut at the end of the cycle. With a duration of 1, m_Time at 0.9 and 0.3 left,
        // the first segment is 0.1 with 0.2 after it; a looping system then runs a second segment
        // of 0.2 from time 0. The cycle limit bounds the work when the duration is tiny.
        const double seg = std::min(left, duration - m_Time);
        const double after = left - seg;  // frame time after this segment
        m_Emits.clear();
        if (m_Emission.enabled) {
            // Rate: the k-th particle owed comes when the carry reaches a whole number.
            // Random draws only for a random rate, so how time is cut never shifts the particles' draws.
            const MinMaxCurve& r = m_Emission.rateOverTime;
            const bool randomRate = r.mode == ParticleSystemCurveMode::TwoConstants || r.mode == ParticleSystemCurveMode::TwoCurves;
            const float rate = std::max(0.0f, r.Evaluate(static_cast<float>(m_Time / duration), randomRate ? Random01() : 1.0f));
            if (rate > 0) {
                const double carry0 = m_EmitCarry;
                // With rate 10, a carry of 0.5 and a segment of 0.3 s the total is 3.5: three
                // births at 0.05, 0.15 and 0.25 s, and 0.5 is carried on to the next segment.
                const double total = carry0 + rate * seg;
                // More than the system holds would only be dropped: a rate of millions (or
                // infinity, from a file) owes no more than that, and no carry.
                const int cap = std::max(0, m_Main.maxParticles);
                const int n = std::min(Mathf::SaturatingInt(std::floor(total)), cap);
                for (int k = 1; k <= n; ++k) m_Emits.emplace_back((k - carry0) / rate, 1);
                m_EmitCarry = n < cap ? total - n : 0.0;
            }
            for (size_t b = 0; b < m_Emission.bursts.size(); ++b) {
                const ParticleBurst& burst = m_Emission.bursts[b];
                if (b >= m_BurstsDone.size()) m_BurstsDone.resize(b + 1, 0);
                const float interval = std::max(0.0001f, burst.repeatInterval);
                while (burst.cycleCount <= 0 || m_BurstsDone[b] < burst.cycleCount) {
                    const double at = burst.time + static_cast<double>(m_BurstsDone[b]) * interval;
                    // The end is exclusive: a burst exactly on the segment's end waits for the
                    // next segment, so it cannot fire in both.
                    if (at >= duration || at >= m_Time + seg) break;
                    // Counted before the tests below, so a burst that is late or loses its
                    // probability draw is used up. Otherwise `continue` would meet the same late
                    // time again without end.
                    ++m_BurstsDone[b];
                    if (at < m_Time) continue;  // a burst of a time already passed (set after the start)
                    if (burst.probability < 1 && Random01() > burst.probability) continue;
                    const int count = Mathf::Clamp(Mathf::SaturatingInt(std::round(burst.count.Evaluate(0, Random01()))), 0,
                                                   std::max(0, m_Main.maxParticles));
                    m_Emits.emplace_back(at - m_Time, count);
                }
            }
            // Births run in time order, which decides who gets the last free places and the next
            // draws. At equal times the stable sort keeps rate births ahead of bursts, and bursts
            // in list order.
            std::stable_sort(m_Emits.begin(), m_Emits.end(), [](auto& a, auto& b) { return a.first < b.first; });
        }
        // The age is the rest of this segment plus the time after it. In a segment of 0.1 with 0.2
        // after it, a birth at 0.04 is 0.26 s old.
        for (auto& [u, count] : m_Emits) EmitAt(count, (seg - u) + after);
        m_Time += seg;
        left -= seg;
        if (m_Time >= duration) {
            if (m_Main.loop) {
                m_Time -= duration;
                std::fill(m_BurstsDone.begin(), m_BurstsDone.end(), 0);
            } else {
                m_Time = duration;
                m_Emitting = false;
            }
        }
    }
    // A system that has run out stops itself once its last particle is gone. Only from Playing, so
    // one that Simulate left paused stays paused.
    if (!m_Emitting && m_Particles.empty() && m_State == State::Playing) m_State = State::Stopped;
}

// --- template forms ------------------------------------------------------------------------

AnimationCurve ParticleSystem::KeysCurve(const std::vector<Vector4>& keys) {
    if (keys.empty()) return AnimationCurve();
    std::vector<Keyframe> k;
    k.reserve(keys.size());
    // Packed as time, value, in tangent, out tangent. CurveKeys unpacks in the same order, so the
    // two must change together.
    for (const Vector4& v : keys) k.push_back({v.x, v.y, v.z, v.w});
    return AnimationCurve(std::move(k));
}

std::vector<Vector4> ParticleSystem::CurveKeys(const AnimationCurve& c) {
    std::vector<Vector4> out;
    for (const Keyframe& k : c.keys()) out.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return out;
}

void ParticleSystem::SetStartColorField(Color c) {
    if (m_Main.startColor.mode == ParticleSystemGradientMode::TwoColors) m_Main.startColor.colorMin = c;
    else m_Main.startColor = MinMaxGradient(c);
}

void ParticleSystem::SetStartColor2Field(Color c) {
    const Color first = m_Main.startColor.mode == ParticleSystemGradientMode::TwoColors ? m_Main.startColor.colorMin
                                                                                         : m_Main.startColor.color();
    m_Main.startColor = first == c ? MinMaxGradient(c) : MinMaxGradient(first, c);
}

void ParticleSystem::SetBurstsField(std::vector<Vector4> bursts) {
    m_Emission.bursts.clear();
    for (const Vector4& b : bursts) {
        ParticleBurst burst;
        // Packed as time, count, cycles, interval: (0.5, 20, 3, 0.1) gives 20 particles at 0.5,
        // 0.6 and 0.7 s. Cycles of 0 or less become 0, which Step reads as repeating until the
        // duration ends.
        burst.time = std::max(0.0f, b.x);
        burst.count = std::max(0.0f, b.y);
        burst.cycleCount = std::max(0, Mathf::SaturatingInt(b.z));
        burst.repeatInterval = std::max(0.0001f, b.w);
        m_Emission.bursts.push_back(burst);
    }
    m_BurstsDone.assign(m_Emission.bursts.size(), 0);
}

std::vector<Vector4> ParticleSystem::BurstsField() const {
    std::vector<Vector4> out;
    for (auto& b : m_Emission.bursts)
        out.push_back({b.time, b.count.constant(), static_cast<float>(b.cycleCount), b.repeatInterval});
    return out;
}

void ParticleSystem::SetColorKeysField(std::vector<Vector4> keys) {
    std::vector<GradientColorKey> colors;
    for (const Vector4& k : keys) colors.push_back({Color(k.y, k.z, k.w, 1), k.x});
    // The alpha keys are carried over from the present gradient, as SetAlphaKeysField does with
    // the colours, so the two fields can be set in either order.
    Gradient g(std::move(colors), m_ColorOverLifetime.color.gradientMax.alphaKeys());
    m_ColorOverLifetime.color = MinMaxGradient(std::move(g));
}

std::vector<Vector4> ParticleSystem::ColorKeysField() const {
    std::vector<Vector4> out;
    for (auto& k : m_ColorOverLifetime.color.gradientMax.colorKeys()) out.push_back({k.time, k.color.r, k.color.g, k.color.b});
    return out;
}

void ParticleSystem::SetAlphaKeysField(std::vector<Vector2> keys) {
    std::vector<GradientAlphaKey> alphas;
    // The field holds time then alpha, the key struct alpha then time, hence the swap.
    for (const Vector2& k : keys) alphas.push_back({k.y, k.x});
    Gradient g(m_ColorOverLifetime.color.gradientMax.colorKeys(), std::move(alphas));
    m_ColorOverLifetime.color = MinMaxGradient(std::move(g));
}

std::vector<Vector2> ParticleSystem::AlphaKeysField() const {
    std::vector<Vector2> out;
    for (auto& k : m_ColorOverLifetime.color.gradientMax.alphaKeys()) out.push_back({k.time, k.alpha});
    return out;
}

void ParticleSystem::SetFrameOverTimeField(std::vector<Vector4> keys) {
    MinMaxCurve& f = m_TextureSheet.frameOverTime;
    f.curveMax = KeysCurve(keys);
    f.curveMultiplier = 1;
    // The TwoCurves mode is kept, so a lower curve that was set first survives and the two fields
    // may arrive in either order.
    if (f.mode != ParticleSystemCurveMode::TwoCurves) f.mode = ParticleSystemCurveMode::Curve;
}

void ParticleSystem::SetFrameOverTimeMinField(std::vector<Vector4> keys) {
    MinMaxCurve& f = m_TextureSheet.frameOverTime;
    if (keys.empty()) {
        f.mode = ParticleSystemCurveMode::Curve;
        return;
    }
    f.curveMin = KeysCurve(keys);
    f.mode = ParticleSystemCurveMode::TwoCurves;
}

// --- reading ---------------------------------------------------------------------------------

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(m_Particles.begin(), m_Particles.end());
    return static_cast<int>(out.size());
}

int ParticleSystem::GetParticles(Particle* out, int size) const {
    const int n = std::min(size, static_cast<int>(m_Particles.size()));
    for (int i = 0; i < n; ++i) out[i] = m_Particles[static_cast<size_t>(i)];
    return std::max(0, n);
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in) {
    m_Particles.assign(in.begin(), in.begin() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(in.size()),
                                                                         std::max(0, m_Main.maxParticles)));
}

Color32 ParticleSystem::GetCurrentColor(const Particle& p) const {
    Color c = p.startColor;
    if (m_ColorOverLifetime.enabled) c = c * m_ColorOverLifetime.color.Evaluate(p.AgeFraction(), Random01(p.randomSeed, 1));
    return Color32(c);
}

float ParticleSystem::GetCurrentSize(const Particle& p) const {
    float s = p.startSize;
    if (m_SizeOverLifetime.enabled) s *= m_SizeOverLifetime.size.Evaluate(p.AgeFraction(), Random01(p.randomSeed, 2));
    return s;
}

int ParticleSystem::GetCurrentFrame(const Particle& p) const {
    const auto& ts = m_TextureSheet;
    if (!ts.enabled) return 0;
    // In 64 bits: a sheet's tile counts come from its template and may be anything.
    const int64_t tilesX = std::max(1, ts.numTilesX), tilesY = std::max(1, ts.numTilesY);
    const int64_t frames = std::min<int64_t>(tilesX * tilesY, INT32_MAX);
    float progress = ts.frameOverTime.Evaluate(p.AgeFraction(), Random01(p.randomSeed, 3));
    progress = progress * static_cast<float>(std::max(1, ts.cycleCount));
    // Keeps the part within the current pass: with two cycles, a curve value of 0.75 becomes 1.5
    // and then 0.5.
    progress -= std::floor(progress);
    int64_t frame;
    if (ts.animation == ParticleSystemAnimationType::SingleRow) {
        // A draw can be exactly 1, which would name the row past the last one. The remainder
        // brings it back: with 4 rows, 4 % 4 is row 0.
        const int64_t row = ts.useRandomRow ? Mathf::SaturatingInt(Random01(p.randomSeed, 4) * static_cast<float>(tilesY)) % tilesY
                                            : std::clamp<int64_t>(ts.rowIndex, 0, tilesY - 1);
        // On a sheet of 4 x 2 tiles, progress 0.5 in row 1 gives 2 + 4 = frame 6. The whole-sheet
        // case below gives 4 of 8.
        frame = Mathf::FloorToInt(progress * static_cast<float>(tilesX)) + row * tilesX;
    } else {
        frame = Mathf::FloorToInt(progress * static_cast<float>(frames));
    }
    frame += Mathf::SaturatingInt(ts.startFrame.Evaluate(0, Random01(p.randomSeed, 5)));
    frame %= frames;
    // The remainder keeps its sign in C++: a start frame of -1 on 8 frames can leave -1, which
    // becomes frame 7.
    return static_cast<int>(frame < 0 ? frame + frames : frame);
}

Matrix4x4 ParticleSystem::SimulationToWorld() const {
    // World-space particles already hold world positions. Local ones follow the object, as the
    // matrix is read anew at each call.
    if (m_Main.simulationSpace == ParticleSystemSimulationSpace::World || !transform()) return Matrix4x4::identity();
    return transform()->localToWorldMatrix();
}

}  // namespace engine
