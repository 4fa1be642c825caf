#pragma once
// Draws the live particles of the particle system on its object as quads in
// the system's xy plane (what an orthographic camera looking along z sees
// face on): each at the particle's position, its current size, colour and
// rotation, with the texture-sheet frame of its age; the texture is the first
// material's main texture (none: plain quads). A material of the shader
// "UI/Particles/Hidden" draws nothing, for systems a canvas draws instead.
#include <memory>

#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

class ParticleSystemRenderer : public Renderer {
public:
    static constexpr const char* kHiddenShader = "UI/Particles/Hidden";
    bool BuildGeometry(VertexHelper& vh, std::shared_ptr<Texture2D>& texture) override;
};

}  // namespace engine
