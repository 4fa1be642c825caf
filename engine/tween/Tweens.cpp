/*
 * Writes a tween's blended value to the object it drives. Each OnSample receives the curve's
 * output, blends m_From and m_To by it, and sets one property of whatever target() returns at that
 * moment. Nothing about the object is cached, so a target that is gone, or has no rect transform
 * or graphics where they are needed, makes the sample do nothing.
 */
#include "engine/tween/Tweens.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Curves may overshoot, so the blend is not clamped.
Vector3 Blend(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
// From 10 to 20, a t of 1.2 gives 22, past the end value.
Vector2 Blend(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
float Blend(float a, float b, float t) { return a + (b - a) * t; }
Color Blend(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void TweenPosition::OnSample(float t, bool) {
    GameObject* go = target();
    if (!go) return;
    const Vector3 v = Blend(m_From, m_To, t);
    if (m_WorldSpace)
        go->transform()->SetPosition(v);
    else
        go->transform()->SetLocalPosition(v);
}

void TweenAnchoredPosition::OnSample(float t, bool) {
    GameObject* go = target();
    // An object with a plain transform fails the cast and is left alone.
    if (auto* rt = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr) rt->SetAnchoredPosition(Blend(m_From, m_To, t));
}

void TweenScale::OnSample(float t, bool) {
    if (GameObject* go = target()) go->transform()->SetLocalScale(Blend(m_From, m_To, t));
}

void TweenRotation::OnSample(float t, bool) {
    // The angles are blended before the conversion, so 0 to 360 makes a full turn; blending
    // quaternions would lose it.
    if (GameObject* go = target()) go->transform()->SetLocalRotation(Quaternion::Euler(Blend(m_From, m_To, t)));
}

void TweenAlpha::OnSample(float t, bool) {
    GameObject* go = target();
    if (!go) return;
    const float a = Blend(m_From, m_To, t);
    // A group takes precedence and fades everything below it, and its SetAlpha cuts any overshoot
    // to 0..1. The fallback reaches only graphics on this object.
    if (auto* g = go->GetComponent<CanvasGroup>()) {
        g->SetAlpha(a);
        return;
    }
    std::vector<Graphic*> graphics;
    go->GetComponents<Graphic>(graphics);
    for (Graphic* gr : graphics) {
        // Only the alpha is replaced, so each graphic keeps its own red, green and blue.
        Color c = gr->color();
        c.a = a;
        gr->SetColor(c);
    }
}

void TweenColor::OnSample(float t, bool) {
    GameObject* go = target();
    if (!go) return;
    // Alpha is written too, so a TweenAlpha working on the same graphics would be overwritten.
    const Color c = Blend(m_From, m_To, t);
    std::vector<Graphic*> graphics;
    go->GetComponents<Graphic>(graphics);
    for (Graphic* gr : graphics) gr->SetColor(c);
}

void TweenSize::OnSample(float t, bool) {
    GameObject* go = target();
    if (auto* rt = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr) rt->SetSizeDelta(Blend(m_From, m_To, t));
}

}  // namespace engine
