#pragma once
// Registers the effect components for templates: "ParticleSystem" (its
// settings as flat fields, see EffectTypes.cpp) and the layout toolkit's
// "AspectRatioFitter". Safe to call more than once.
namespace engine {
void RegisterEffectTypes();
}  // namespace engine
