/*
 * Derives stencil variants of an image's base material and recolours whole groups of images.
 * SetStencilID only stores the id and marks the material dirty; the id takes effect at the next
 * GetModifiedMaterial call. Each image holds at most one variant, exchanged on a rebuild and
 * handed back in OnDestroy.
 */
#include "client/ui/widgets/effects/StencilImages.h"

#include "engine/core/GameObject.h"
#include "engine/core/HotPatch.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

std::shared_ptr<engine::Material> StencilImage::GetModifiedMaterial(const std::shared_ptr<engine::Material>& base) {
    ZY_HOTFIX_R("StencilImage.GetModifiedMaterial");
    m_StencilValue = m_StencilID;
    if (m_StencilID <= 0) return m_StencilMaterial ? m_StencilMaterial : base;
    std::shared_ptr<engine::Material> previous = std::move(m_StencilMaterial);
    // The new variant is taken before the old one is given back, so if both are the same shared
    // material it stays in use throughout.
    m_StencilMaterial = engine::StencilMaterial::Add(base, m_StencilID, engine::StencilOp::Replace,
                                                     engine::CompareFunction::Always, 0);
    if (previous) engine::StencilMaterial::Remove(previous);
    m_StencilMaterial->SetFloat("_CutOff", m_CutOff);
    return m_StencilMaterial;
}

void StencilImage::OnDestroy() {
    if (m_StencilMaterial) engine::StencilMaterial::Remove(m_StencilMaterial);
    m_StencilMaterial.reset();
}

int HoleImage::ReadMaskFor(int id) {
    if (id <= 0) return 0;
    // From 8 on the mask is capped at all eight bits; below that, an id of 3 gives 7.
    if (id >= 8) return 255;
    return (1 << id) - 1;
}

std::shared_ptr<engine::Material> HoleImage::GetModifiedMaterial(const std::shared_ptr<engine::Material>& base) {
    ZY_HOTFIX_R("HoleImage.GetModifiedMaterial");
    m_StencilValue = m_StencilID;
    if (m_StencilID <= 0) return m_StencilMaterial ? m_StencilMaterial : base;
    std::shared_ptr<engine::Material> previous = std::move(m_StencilMaterial);
    // With id 3 the mask is 7, so a pixel holding 3 fails the not-equal test and is cut out, while
    // one holding 0 is drawn.
    m_StencilMaterial = engine::StencilMaterial::Add(base, m_StencilID, engine::StencilOp::Keep,
                                                     engine::CompareFunction::NotEqual, engine::ColorWriteMask::All,
                                                     ReadMaskFor(m_StencilID), 0);
    if (previous) engine::StencilMaterial::Remove(previous);
    return m_StencilMaterial;
}

void HoleImage::OnDestroy() {
    if (m_StencilMaterial) engine::StencilMaterial::Remove(m_StencilMaterial);
    m_StencilMaterial.reset();
}

namespace {
void Collect(engine::Transform* t, std::vector<engine::Ref<engine::Transform>>& out) {
    out.emplace_back(t);
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), out);
}
}  // namespace

// Without a reset the list from the last reset is reused and loc is ignored, so nothing is
// coloured until one call has reset.
void CanvasColor::SetNewColor(engine::Color color, bool resettranform, int loc) {
    ZY_HOTFIX("CanvasColor.SetNewColor", resettranform, loc);
    if (!gameObject()) return;
    if (resettranform) {
        m_Transforms.clear();
        Collect(transform(), m_Transforms);
    }
    if (m_Transforms.empty()) return;
    for (auto& ref : m_Transforms) {
        engine::Transform* t = ref.get();
        // The list is kept between calls, so a transform in it may be gone by now.
        if (!t) continue;
        if (auto* image = t->GetComponent<engine::Image>()) image->SetColor(color);
        if (!resettranform) continue;
        if (auto* hole = t->GetComponent<HoleImage>()) hole->SetStencilID(loc);
        if (auto* stencil = t->GetComponent<StencilImage>()) stencil->SetStencilID(loc);
    }
}
