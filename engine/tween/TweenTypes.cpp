#include "engine/tween/TweenTypes.h"

#include "engine/template/TypeRegistry.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace {
// Tween itself is abstract, so each tween type carries the shared fields.
template <class T>
TypeInfo& RegisterTween(const char* name) {
    return TypeRegistry::Register<T>(name)
        .Field("m_From", &T::m_From)
        .Field("m_To", &T::m_To)
        .Property("m_Style", &Tween::SetStyle)
        .Property("m_Duration", &Tween::SetDuration)
        .Property("m_Delay", &Tween::SetDelay)
        .Property("m_IgnoreTimeScale", &Tween::SetIgnoreTimeScale)
        .Property("m_Curve", &Tween::SetCurveKeys)
        .Property("m_Direction", &Tween::SetDirectionField)
        .Property("m_NormalizedTime", &Tween::SetNormalizedTime)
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
    RegisterTween<TweenPosition>("TweenPosition").Property("m_WorldSpace", &TweenPosition::SetWorldSpace);
    RegisterTween<TweenAnchoredPosition>("TweenAnchoredPosition");
    RegisterTween<TweenScale>("TweenScale");
    RegisterTween<TweenRotation>("TweenRotation");
    RegisterTween<TweenAlpha>("TweenAlpha");
    RegisterTween<TweenColor>("TweenColor");
    RegisterTween<TweenSize>("TweenSize");
}

}  // namespace engine
