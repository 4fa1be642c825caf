/*
 * Moves a factor between 0 and 1 over time and hands the curve's value at that factor to OnSample.
 * Update picks the scaled or unscaled frame time and calls Step, which runs the delay, fires the
 * start event, advances the factor and applies the style. Direction and factor persist between
 * frames, so a tween can turn round midway.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {

void Tween::SetCurveKeys(std::vector<Vector4> keys) {
    std::vector<Keyframe> k;
    k.reserve(keys.size());
    for (auto& v : keys) k.push_back({v.x, v.y, v.z, v.w});
    m_Curve.SetKeys(std::move(k));
}

void Tween::SetDirection(Direction d) {
    // Only a real change re-arms the start event. The factor stays, so the tween turns round from
    // where it is.
    if (d == m_Direction) return;
    m_Direction = d;
    m_StartFired = false;
}

GameObject* Tween::target() const { return m_Target.WasSet() ? m_Target.get() : gameObject(); }

void Tween::SetTarget(GameObject* go) { m_Target = Ref<GameObject>(go); }

void Tween::SetNormalizedTime(float t) {
    m_Factor = Mathf::Clamp01(t);
    Sample(m_Factor, false);
}

void Tween::Play(bool forward) {
    // The factor is not reset: after a finished forward run, playing in reverse goes back from 1.
    SetDirection(forward ? Direction::Forward : Direction::Reverse);
    SetEnabled(true);
}

void Tween::ResetToBeginning() {
    // The beginning depends on direction, so a reverse tween starts at 1. Clearing m_Began makes
    // the next Step wait the delay again.
    m_Factor = m_Direction == Direction::Forward ? 0.0f : 1.0f;
    m_Began = false;
    m_StartFired = false;
    Sample(m_Factor, false);
}

void Tween::Sample(float factor, bool isFinished) { OnSample(m_Curve.Evaluate(Mathf::Clamp01(factor)), isFinished); }

void Tween::OnEnable() {
    // Each enable waits the delay again and announces its start again.
    m_Began = false;
    m_StartFired = false;
}

void Tween::Update() { Step(m_IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void Tween::FireStart() {
    m_StartFired = true;
    if (m_Direction == Direction::Forward)
        onForwardStart.Invoke();
    else
        onReverseStart.Invoke();
}

void Tween::FireEnd(Direction finished) {
    if (finished == Direction::Forward)
        onForwardEnd.Invoke();
    else
        onReverseEnd.Invoke();
}

void Tween::Step(float dt) {
    if (!enabled() || !IsAlive()) return;
    // Samples and events run outside code that may destroy this tween. After them self is tested
    // before members are used again.
    Ref<Tween> self(this);
    if (!m_Began) {
        // The pose it starts from shows while the delay runs.
        m_Began = true;
        m_DelayLeft = m_Delay;
        Sample(m_Factor, false);
        if (!self) return;
    }
    if (m_DelayLeft > 0) {
        m_DelayLeft -= dt;
        if (m_DelayLeft > 0) return;
        // With 0.1 s of delay left and a 0.25 s frame, m_DelayLeft becomes -0.15 and the tween
        // moves by 0.15 s.
        dt = -m_DelayLeft;  // what is left of this frame moves the tween
        m_DelayLeft = 0;
    }
    if (!m_StartFired) {
        FireStart();
        if (!self || !enabled()) return;
    }
    const float perSecond = m_Duration > 0 ? 1.0f / m_Duration : 1000.0f;
    const float sign = m_Direction == Direction::Forward ? 1.0f : -1.0f;
    m_Factor += sign * perSecond * dt;

    switch (m_Style) {
        case Style::Once:
            if (m_Duration == 0 || m_Factor >= 1 || m_Factor <= 0) {
                const bool forward = m_Direction == Direction::Forward;
                m_Factor = forward ? (m_Factor >= 1 || m_Duration == 0 ? 1.0f : Mathf::Clamp01(m_Factor))
                                   : (m_Factor <= 0 || m_Duration == 0 ? 0.0f : Mathf::Clamp01(m_Factor));
                // Only the end lying in the current direction finishes the tween. A forward tween
                // still at 0 falls through to the normal sample.
                if ((forward && m_Factor >= 1) || (!forward && m_Factor <= 0)) {
                    Sample(m_Factor, true);
                    if (!self) return;
                    // Disabled before the end event, so a listener that calls Play leaves it
                    // enabled.
                    SetEnabled(false);
                    FireEnd(m_Direction);
                    return;
                }
            }
            break;
        case Style::Loop:
            // Keeps the overshoot: 1.25 becomes 0.25, and -0.25 becomes 0.75 below.
            if (m_Factor > 1) m_Factor -= std::floor(m_Factor);
            if (m_Factor < 0) m_Factor -= std::floor(m_Factor);
            break;
        case Style::PingPong:
            if (m_Factor > 1) {
                // Reflects the overshoot at the end: 1.25 becomes 0.75, now heading back.
                m_Factor = 1 - (m_Factor - std::floor(m_Factor));
                m_Direction = Direction::Reverse;
                Sample(m_Factor, false);
                FireEnd(Direction::Forward);
                // A listener of the end event may have stopped the tween, in which case the new
                // direction's start is not announced.
                if (!self || !enabled()) return;
                FireStart();
                return;
            }
            if (m_Factor < 0) {
                m_Factor = -m_Factor;
                m_Factor -= std::floor(m_Factor);
                m_Direction = Direction::Forward;
                Sample(m_Factor, false);
                FireEnd(Direction::Reverse);
                if (!self || !enabled()) return;
                FireStart();
                return;
            }
            break;
    }
    Sample(m_Factor, false);
}

}  // namespace engine
