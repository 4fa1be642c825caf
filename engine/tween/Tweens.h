#pragma once
// The tweens of the package, one value each:
//   TweenPosition          local (or world) position
//   TweenAnchoredPosition  a rect transform's anchored position
//   TweenScale             local scale
//   TweenRotation          local rotation, by Euler angles
//   TweenAlpha             the canvas group's alpha on the object, else its graphics' colour alpha
//   TweenColor             the colour of the graphics on the object
//   TweenSize              a rect transform's size delta
#include "engine/tween/Tween.h"

namespace engine {

template <class V>
class TweenOf : public Tween {
public:
    V from() const { return m_From; }
    void SetFrom(V v) { m_From = v; }
    V to() const { return m_To; }
    void SetTo(V v) { m_To = v; }
    // Template fields.
    V m_From{}, m_To{};
};

class TweenPosition : public TweenOf<Vector3> {
public:
    bool worldSpace() const { return m_WorldSpace; }
    void SetWorldSpace(bool on) { m_WorldSpace = on; }
    bool m_WorldSpace = false;

protected:
    void OnSample(float t, bool isFinished) override;
};

class TweenAnchoredPosition : public TweenOf<Vector2> {
protected:
    void OnSample(float t, bool isFinished) override;
};

class TweenScale : public TweenOf<Vector3> {
public:
    TweenScale() { m_From = m_To = Vector3::one(); }

protected:
    void OnSample(float t, bool isFinished) override;
};

class TweenRotation : public TweenOf<Vector3> {
protected:
    void OnSample(float t, bool isFinished) override;
};

class TweenAlpha : public TweenOf<float> {
public:
    TweenAlpha() { m_From = m_To = 1; }

protected:
    void OnSample(float t, bool isFinished) override;
};

class TweenColor : public TweenOf<Color> {
public:
    TweenColor() { m_From = m_To = Color::white(); }

protected:
    void OnSample(float t, bool isFinished) override;
};

class TweenSize : public TweenOf<Vector2> {
public:
    TweenSize() { m_From = m_To = {100, 100}; }

protected:
    void OnSample(float t, bool isFinished) override;
};

}  // namespace engine
