#pragma once
// Registers the tween types with the template type registry, each with the
// shared fields m_Style, m_Duration, m_Delay, m_IgnoreTimeScale, m_Curve as
// [time, value, in, out] keys, m_Direction, m_NormalizedTime, the four events
// and the methods PlayForward, PlayReverse, Toggle, ResetToBeginning, and
// m_From and m_To: TweenPosition (also m_WorldSpace), TweenAnchoredPosition,
// TweenScale, TweenRotation, TweenAlpha, TweenColor, TweenSize. Call once at start-up.
namespace engine {
void RegisterTweenTypes();
}
