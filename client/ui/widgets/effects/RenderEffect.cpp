/*
 * Drives the materials of one renderer from a clock that restarts on each enable, and can turn the
 * element towards a camera. OnEnable binds entry i to shared material i, Update hands the
 * accumulated time to each entry, and LateUpdate does the turn. The field setters can run before a
 * material is bound, because they grow the list by index and OnEnable later fits its length while
 * the remaining entries keep their settings. Offsets and wrap modes are written straight into the
 * shared materials and textures, so other users of those see them too.
 */
#include "client/ui/widgets/effects/RenderEffect.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

// --- MaterialEffect ------------------------------------------------------------------

void MaterialEffect::ReInitMaterial(std::shared_ptr<engine::Material> material) {
    m_EffectMaterial = std::move(material);
    const engine::Material* m = m_EffectMaterial.get();
    if (!m) return;
    if (m->HasProperty("_MainTex")) m_MainTexture = m->GetTexture("_MainTex");
    if (m->HasProperty("_CutTex")) m_MaskTexutre = m->GetTexture("_CutTex");
}

// Offsets are speed times absolute time, not a running sum, so the same time gives the same
// picture and Sim can show an arbitrary moment. A speed of (0.5, 0) at time 3 gives the offset
// (1.5, 0).
void MaterialEffect::UpdateEffect(float time) {
    // Wrap modes belong to the texture and are applied even with scrolling off; the comparison
    // avoids setting an unchanged mode every frame.
    if (engine::Texture2D* t = m_MainTexture.get(); t && t->wrapMode() != m_MainTexWrapMode) t->SetWrapMode(m_MainTexWrapMode);
    if (engine::Texture2D* t = m_MaskTexutre.get(); t && t->wrapMode() != m_MaskTexWrapMode) t->SetWrapMode(m_MaskTexWrapMode);
    engine::Material* m = m_EffectMaterial.get();
    if (!m_EnableUVScroll || !m) return;
    if (m_MainTexture) m->SetTextureOffset("_MainTex", m_UVScrollMainTex * time);
    if (m_MaskTexutre) m->SetTextureOffset("_CutTex", m_UVScrollCutTex * time);
}

void MaterialEffect::SetAlpha(float alpha) {
    engine::Material* m = m_EffectMaterial.get();
    if (!m) return;
    // The current colour is read back first so that only its alpha changes.
    engine::Color c = m->color();
    c.a = alpha;
    m->SetColor(c);
}

// --- RenderEffect --------------------------------------------------------------------

void RenderEffect::Awake() {
    ZY_HOTFIX("RenderEffect.Awake");
    m_MainCamera = engine::Camera::main();
    m_Render = GetComponent<engine::Renderer>();
}

// The returned reference lasts only until the list next grows, so the setters use it at once and
// do not keep it.
MaterialEffect& RenderEffect::EntryAt(size_t i) {
    if (m_MaterialEffects.size() <= i) m_MaterialEffects.resize(i + 1);
    return m_MaterialEffects[i];
}

void RenderEffect::OnEnable() {
    ZY_HOTFIX("RenderEffect.OnEnable");
    m_TimeLine = 0;
    engine::Renderer* r = m_Render.get();
    if (!r) return;
    const auto& materials = r->sharedMaterials();
    // Missing entries get default settings; surplus ones go from the end.
    m_MaterialEffects.resize(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) m_MaterialEffects[i].ReInitMaterial(materials[i]);
    // Sorting is applied here only, so later changes to these fields show at the next enable.
    if (m_EnableSetSortLayer) {
        r->SetSortingLayerID(m_SortingLayerID);
        r->SetSortingOrder(m_SortingOrder);
    }
}

void RenderEffect::Update() {
    ZY_HOTFIX("RenderEffect.Update");
    m_TimeLine += engine::Time::deltaTime();
    for (auto& e : m_MaterialEffects) e.UpdateEffect(m_TimeLine);
}

void RenderEffect::LateUpdate() {
    ZY_HOTFIX("RenderEffect.LateUpdate");
    if (m_EnableBillBoard) BillBoard();
}

// Turns the element even when m_EnableBillBoard is off, and leaves m_TimeLine alone, so the next
// Update carries on from the old clock.
void RenderEffect::Sim(float time) {
    ZY_HOTFIX("RenderEffect.Sim", time);
    BillBoard();
    for (auto& e : m_MaterialEffects) e.UpdateEffect(time);
}

void RenderEffect::BillBoard() {
    const engine::Camera* cam = m_ReferenceCamera ? m_ReferenceCamera.get() : m_MainCamera.get();
    // Covers a main camera that did not exist yet when Awake looked for it.
    if (!cam) cam = engine::Camera::main();
    if (!cam) return;
    engine::Transform* t = transform();
    const engine::Vector3 forward = cam->forward(), up = cam->up();
    switch (m_BillBoardType) {
        // Looks along the camera's direction rather than at its position, so the element stays
        // parallel to the view plane.
        case 0: t->LookAt(t->position() + forward, up); break;
        case 1: {
            t->LookAt(t->position() - up, up);
            engine::Vector3 e = t->eulerAngles();
            // Only the pitch is replaced; the other two angles stay as the look left them.
            e.x = 90;
            t->SetRotation(engine::Quaternion::Euler(e));
            break;
        }
        // World up instead of the camera's up, so a rolled camera does not tilt the element.
        case 2: t->SetRotation(engine::Quaternion::LookRotation(forward, {0, 1, 0})); break;
        default: break;
    }
}

// Here and in the setters below, element i goes to entry i; a list shorter than the entries leaves
// the rest untouched, and an empty one changes nothing.
void RenderEffect::SetUVScrollField(std::vector<bool> on) {
    for (size_t i = 0; i < on.size(); ++i) EntryAt(i).m_EnableUVScroll = on[i];
}
void RenderEffect::SetUVScrollMainTexField(std::vector<engine::Vector2> speeds) {
    for (size_t i = 0; i < speeds.size(); ++i) EntryAt(i).m_UVScrollMainTex = speeds[i];
}
void RenderEffect::SetUVScrollCutTexField(std::vector<engine::Vector2> speeds) {
    for (size_t i = 0; i < speeds.size(); ++i) EntryAt(i).m_UVScrollCutTex = speeds[i];
}
void RenderEffect::SetMainTexWrapModeField(std::vector<int> modes) {
    for (size_t i = 0; i < modes.size(); ++i) EntryAt(i).m_MainTexWrapMode = static_cast<engine::TextureWrapMode>(modes[i]);
}
void RenderEffect::SetMaskTexWrapModeField(std::vector<int> modes) {
    for (size_t i = 0; i < modes.size(); ++i) EntryAt(i).m_MaskTexWrapMode = static_cast<engine::TextureWrapMode>(modes[i]);
}

// --- ScrollingUVs --------------------------------------------------------------------

void ScrollingUVs::Awake() {
    ZY_HOTFIX("ScrollingUVs.Awake");
    m_renderer = GetComponent<engine::Renderer>();
}

void ScrollingUVs::LateUpdate() {
    ZY_HOTFIX("ScrollingUVs.LateUpdate");
    // The offset keeps growing while the renderer is off, and a changed rate alters the speed from
    // here on without a jump.
    uvOffset += uvAnimationRate * engine::Time::deltaTime();
    engine::Renderer* r = m_renderer.get();
    if (r && r->enabled())
        if (std::shared_ptr<engine::Material> m = r->material()) m->SetTextureOffset(TEXTURE_NAME, uvOffset);
}
