#pragma once
// The scene's render settings, kept per runtime: fog, ambient light, flares,
// halos and the sky material. The software renderer draws none of them yet;
// they are kept as set for the scenes and scripts that read them back.
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(Color c);
    static float fogDensity();
    static void SetFogDensity(float d);
    static float fogStartDistance();
    static void SetFogStartDistance(float d);
    static float fogEndDistance();
    static void SetFogEndDistance(float d);
    static FogMode fogMode();
    static void SetFogMode(FogMode m);
    static Color ambientLight();
    static void SetAmbientLight(Color c);
    static float flareStrength();
    static void SetFlareStrength(float s);
    static float flareFadeSpeed();
    static void SetFlareFadeSpeed(float s);
    static float haloStrength();
    static void SetHaloStrength(float s);
    static const std::shared_ptr<Material>& skybox();
    static void SetSkybox(std::shared_ptr<Material> m);
};

}  // namespace engine
