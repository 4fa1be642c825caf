/*
 * Turns the mesh posed by a skeleton player into drawable triangles for two hosts, a scene
 * renderer and a canvas graphic. Each frame the parameterless Update advances the player by the
 * frame's time. The renderer gives current geometry whenever BuildGeometry is called, while the
 * graphic has to mark itself dirty to be populated again. Both go through Fill and TextureOf, but
 * only the graphic tints.
 */
#include "engine/anim/skeleton/SkeletonAnimation.h"

#include "engine/core/Time.h"
#include "engine/render/VertexHelper.h"

namespace engine {

void SkeletonAnimation::SetAnimationName(std::string name) {
    m_Player.startingAnimation = std::move(name);
    // Before Initialize there is no state to play on, so the name is only stored.
    if (!m_Player.valid()) return;
    if (m_Player.startingAnimation.empty()) m_Player.state()->ClearTrack(0);
    else m_Player.state()->SetAnimation(0, m_Player.startingAnimation, m_Player.startingLoop);
}

namespace {
// The figure's triangles into a vertex helper, colours times `tint`.
void Fill(const skeleton::SkeletonMesh& m, VertexHelper& vh, Color tint) {
    vh.Clear();
    // White would change nothing, so the vertex colours skip the trip through Color.
    const bool plain = tint == Color::white();
    for (size_t i = 0; i < m.vertices.size(); ++i)
        vh.AddVert(m.vertices[i], plain ? m.colors[i] : Color32(Color(m.colors[i]) * tint), m.uvs[i]);
    // An incomplete triple at the end is dropped.
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) vh.AddTriangle(m.triangles[i], m.triangles[i + 1], m.triangles[i + 2]);
}
std::shared_ptr<Texture2D> TextureOf(const skeleton::SkeletonMesh& m, const std::shared_ptr<Texture2D>& override) {
    if (override) return override;
    return m.parts.empty() ? nullptr : m.parts.front().texture;
}
}  // namespace

bool SkeletonAnimation::BuildGeometry(VertexHelper& vh, std::shared_ptr<Texture2D>& texture) {
    const auto& m = m_Player.Mesh();
    Fill(m, vh, Color::white());
    texture = TextureOf(m, m_Player.overrideTexture());
    return true;
}

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::Update() { m_Player.Update(Time::deltaTime()); }

bool SkeletonGraphic::Initialize(bool overwrite) {
    const bool ok = m_Player.Initialize(overwrite, "SkeletonGraphic");
    SetAllDirty();
    return ok;
}

void SkeletonGraphic::Update(float delta) {
    m_Player.Update(delta);
    SetVerticesDirty();
}

void SkeletonGraphic::SetOverrideTexture(std::shared_ptr<Texture2D> t) {
    m_Player.SetOverrideTexture(std::move(t));
    SetMaterialDirty();
}

std::shared_ptr<Texture2D> SkeletonGraphic::mainTexture() const {
    return TextureOf(m_Player.Mesh(), m_Player.overrideTexture());
}

void SkeletonGraphic::OnPopulateMesh(VertexHelper& vh) { Fill(m_Player.Mesh(), vh, color()); }

void SkeletonGraphic::Awake() { Initialize(false); }

void SkeletonGraphic::Update() {
    // A frozen graphic skips the vertex rebuild too.
    if (m_Player.freeze) return;
    Update(m_UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
