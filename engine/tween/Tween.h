#pragma once
// Tweens: a component that moves one value of its object from `from` to `to`.
//
//   auto* tw = go->AddComponent<TweenScale>();
//   tw->SetFrom({0, 0, 1}); tw->SetTo({1, 1, 1}); tw->SetDuration(0.3f);
//   tw->onForwardEnd.AddListener([] { ... });
//   tw->PlayForward();
//
// Enabled means advancing: each Update moves the normalised time by the frame
// time over the duration (unscaled time when ignoreTimeScale, the default),
// forward towards 1 or backward towards 0, after `delay` seconds counted from
// each enable. The curve maps the normalised time to the blend of from and to.
//   Once      stops at the end: samples it, disables itself, then the end event
//   Loop      wraps around, no end events
//   PingPong  turns at each end: the end event of the direction done, then the
//             start event of the new one
// Start events run when the movement begins in a direction (after the delay).
// Setting the normalised time samples the value at once.
// The value belongs to the tween's own object, or to its target when one is set
// (a tween kept on a child of its own that moves another element); a target that
// is gone takes nothing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/template/PersistentEvent.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

class Tween : public Behaviour {
public:
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };
    enum class Direction { Reverse = -1, Forward = 1 };

    Style style() const { return m_Style; }
    void SetStyle(Style s) { m_Style = s; }
    float duration() const { return m_Duration; }
    void SetDuration(float d) { m_Duration = d < 0 ? 0 : d; }
    float delay() const { return m_Delay; }
    void SetDelay(float d) { m_Delay = d < 0 ? 0 : d; }
    bool ignoreTimeScale() const { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool on) { m_IgnoreTimeScale = on; }
    const AnimationCurve& curve() const { return m_Curve; }
    void SetCurve(AnimationCurve c) { m_Curve = std::move(c); }

    Direction direction() const { return m_Direction; }
    void SetDirection(Direction d);
    float normalizedTime() const { return m_Factor; }
    // Moves to that point and applies the value now.
    void SetNormalizedTime(float t);

    // Sets the direction and enables (continues from the current time).
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Plays the other way.
    void Toggle() { Play(m_Direction != Direction::Forward); }
    // Back to the start of the current direction, applied; the delay runs again.
    void ResetToBeginning();
    // Applies the value at a normalised time without moving the tween.
    void Sample(float factor, bool isFinished);
    // The package's update step: advances by dt seconds while enabled.
    void Step(float dt);

    PersistentEvent<> onForwardStart, onForwardEnd, onReverseStart, onReverseEnd;

    // The object whose value moves: the target when set, else the tween's own
    // object; null once a set target is destroyed.
    GameObject* target() const;
    void SetTarget(GameObject* go);

    // Template fields.
    Ref<GameObject> m_Target;
    Style m_Style = Style::Once;
    float m_Duration = 1.0f;
    float m_Delay = 0;
    bool m_IgnoreTimeScale = true;
    AnimationCurve m_Curve;
    void SetCurveKeys(std::vector<Vector4> keys);  // (time, value, in tangent, out tangent)
    void SetDirectionField(int d) { SetDirection(d < 0 ? Direction::Reverse : Direction::Forward); }

protected:
    void OnEnable() override;
    void Update() override;
    // Applies the blend of from and to (t from the curve; may leave 0..1).
    virtual void OnSample(float t, bool isFinished) = 0;

private:
    void FireStart();
    void FireEnd(Direction finished);
    float m_Factor = 0;
    Direction m_Direction = Direction::Forward;
    float m_DelayLeft = 0;
    bool m_Began = false, m_StartFired = false;
};

}  // namespace engine
