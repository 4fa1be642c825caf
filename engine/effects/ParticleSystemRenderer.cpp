/*
 * Turns each live particle of the ParticleSystem found through GetComponent into one coloured,
 * textured quad in the local xy plane. The simulation is only read here: positions come from its
 * particle list, while size, colour and sheet frame are worked out per particle by its GetCurrent
 * methods.
 */
#include "engine/effects/ParticleSystemRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/VertexHelper.h"

namespace engine {

bool ParticleSystemRenderer::BuildGeometry(VertexHelper& vh, std::shared_ptr<Texture2D>& texture) {
    vh.Clear();
    const std::shared_ptr<Material> mat = sharedMaterial();
    // The helper is already cleared, so this return leaves empty geometry and `texture` as the
    // caller passed it.
    if (mat && mat->shader() == kHiddenShader) return true;
    auto* ps = GetComponent<ParticleSystem>();
    if (!ps) return true;
    texture = mat ? mat->mainTexture() : nullptr;
    const auto& sheet = ps->textureSheetAnimation();
    const int tilesX = sheet.enabled ? std::max(1, sheet.numTilesX) : 1;
    const int tilesY = sheet.enabled ? std::max(1, sheet.numTilesY) : 1;
    const float fw = 1.0f / static_cast<float>(tilesX), fh = 1.0f / static_cast<float>(tilesY);
    const bool world = ps->main().simulationSpace == ParticleSystemSimulationSpace::World;
    // World-space particles are brought back into the object's space, so both modes yield local
    // vertices.
    const Matrix4x4 toLocal = world && transform() ? transform()->worldToLocalMatrix() : Matrix4x4::identity();
    for (const Particle& p : ps->particles()) {
        const Vector3 at = world ? toLocal.MultiplyPoint(p.position) : p.position;
        const float half = ps->GetCurrentSize(p) / 2;
        const Color32 c = ps->GetCurrentColor(p);
        // Frames count from the top row; texture coordinates from the bottom.
        const int frame = ps->GetCurrentFrame(p);
        // With 4 x 2 tiles, frame 5 is column 1, row 1: left 0.25, top 0.5.
        const float left = static_cast<float>(frame % tilesX) * fw;
        const float top = 1.0f - static_cast<float>(frame / tilesX) * fh;
        const Vector2 uv[4] = {{left, top - fh}, {left, top}, {left + fw, top}, {left + fw, top - fh}};
        Vector3 right{half, 0, 0}, up{0, half, 0};
        if (p.rotation != 0) {
            // Negated so that positive degrees turn clockwise with y up: at 90, `up` becomes
            // (half, 0).
            const float r = -p.rotation * Mathf::Deg2Rad;
            right = {std::cos(r) * half, std::sin(r) * half, 0};
            up = {-std::sin(r) * half, std::cos(r) * half, 0};
        }
        const Vector3 corners[4] = {at - right - up, at - right + up, at + right + up, at + right - up};
        // Indices are relative to the quads already added.
        const int s = vh.currentVertCount();
        for (int i = 0; i < 4; ++i) vh.AddVert(corners[i], c, uv[i]);
        vh.AddTriangle(s, s + 1, s + 2);
        vh.AddTriangle(s + 2, s + 3, s);
    }
    return true;
}

}  // namespace engine
