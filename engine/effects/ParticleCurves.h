#pragma once
// The value types of particle settings: a number that is a constant, a curve,
// or random between two of either; a colour gradient; a colour that is a
// constant, a gradient, or random between two of either.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

enum class ParticleSystemCurveMode { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

struct MinMaxCurve {
    ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
    float constantMin = 0, constantMax = 0;  // constantMax is the constant
    AnimationCurve curveMin, curveMax;       // curveMax is the curve
    float curveMultiplier = 1;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMax(constant) {}
    MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve curve)
        : mode(ParticleSystemCurveMode::Curve), curveMax(std::move(curve)), curveMultiplier(multiplier) {}
    MinMaxCurve(float multiplier, AnimationCurve min, AnimationCurve max)
        : mode(ParticleSystemCurveMode::TwoCurves), curveMin(std::move(min)), curveMax(std::move(max)),
          curveMultiplier(multiplier) {}

    float constant() const { return constantMax; }
    // At `time` (0..1 of its span), `lerp` picking between the two bounds (0..1).
    float Evaluate(float time, float lerp = 1) const;
};

struct GradientColorKey {
    Color color;
    float time = 0;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

// Linear blend between keys; before the first key its value, after the last the last.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
        SetKeys(std::move(colors), std::move(alphas));
    }
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& colorKeys() const { return m_Colors; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return m_Alphas; }
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> m_Colors{{Color::white(), 0}, {Color::white(), 1}};
    std::vector<GradientAlphaKey> m_Alphas{{1, 0}, {1, 1}};
};

enum class ParticleSystemGradientMode { Color = 0, Gradient = 1, TwoColors = 2, TwoGradients = 3 };

struct MinMaxGradient {
    ParticleSystemGradientMode mode = ParticleSystemGradientMode::Color;
    Color colorMin = Color::white(), colorMax = Color::white();  // colorMax is the colour
    Gradient gradientMin, gradientMax;                            // gradientMax is the gradient

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : colorMax(c) {}
    MinMaxGradient(Color min, Color max) : mode(ParticleSystemGradientMode::TwoColors), colorMin(min), colorMax(max) {}
    MinMaxGradient(Gradient g) : mode(ParticleSystemGradientMode::Gradient), gradientMax(std::move(g)) {}

    Color color() const { return colorMax; }
    Color Evaluate(float time, float lerp = 1) const;
};

}  // namespace engine
