/*
 * Puts the concrete tween classes in the template type registry under their class names. One
 * template function binds the members they share, and RegisterTweenTypes runs it once per class,
 * adding a further property for TweenPosition. Settings that have setters are bound as setter and
 * getter pairs, so a value read from a template gets the same clamping as one set from code. Two
 * local helpers supply the getters that the curve and the direction lack in template form.
 */
#include "engine/tween/TweenTypes.h"

#include "engine/template/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {
// The template forms of the curve and the direction, for copies.
std::vector<Vector4> CurveKeys(const Tween& t) {
    // The order inside each Vector4 must match what SetCurveKeys reads: time, value, in tangent,
    // out tangent.
    std::vector<Vector4> keys;
    keys.reserve(t.curve().keys().size());
    for (const Keyframe& k : t.curve().keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return keys;
}
// Gives -1 or 1, which SetDirectionField maps back by sign, so the direction survives a copy.
int DirectionOf(const Tween& t) { return static_cast<int>(t.direction()); }

// Tween itself is abstract, so each tween type carries the shared fields.
template <class T>
TypeInfo& RegisterTween(const char* name) {
    // m_From and m_To are named through T because their value type differs by tween.
    return TypeRegistry::Register<T>(name)
        .Field("m_From", &T::m_From)
        .Field("m_To", &T::m_To)
        .Field("m_Target", &Tween::m_Target)
        .Property("m_Style", &Tween::SetStyle, &Tween::style)
        .Property("m_Duration", &Tween::SetDuration, &Tween::duration)
        .Property("m_Delay", &Tween::SetDelay, &Tween::delay)
        .Property("m_IgnoreTimeScale", &Tween::SetIgnoreTimeScale, &Tween::ignoreTimeScale)
        .Property("m_Curve", &Tween::SetCurveKeys, CurveKeys)
        .Property("m_Direction", &Tween::SetDirectionField, DirectionOf)
        .Property("m_NormalizedTime", &Tween::SetNormalizedTime, &Tween::normalizedTime)
        .Field("onForwardStart", &Tween::onForwardStart)
        .Field("onForwardEnd", &Tween::onForwardEnd)
        .Field("onReverseStart", &Tween::onReverseStart)
        .Field("onReverseEnd", &Tween::onReverseEnd)
        .Method("PlayForward", &Tween::PlayForward)
        .Method("PlayReverse", &Tween::PlayReverse)
        .Method("Toggle", &Tween::Toggle)
        .Method("ResetToBeginning", &Tween::ResetToBeginning);
}
}  // namespace

void RegisterTweenTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterTween<TweenPosition>("TweenPosition")
        .Property("m_WorldSpace", &TweenPosition::SetWorldSpace, &TweenPosition::worldSpace);
    RegisterTween<TweenAnchoredPosition>("TweenAnchoredPosition");
    RegisterTween<TweenScale>("TweenScale");
    RegisterTween<TweenRotation>("TweenRotation");
    RegisterTween<TweenAlpha>("TweenAlpha");
    RegisterTween<TweenColor>("TweenColor");
    RegisterTween<TweenSize>("TweenSize");
}

}  // namespace engine
