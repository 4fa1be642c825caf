#pragma once
// A stencil pair that cuts pictures, with a tint over a group of them.
//
//   StencilImage  writes its shape into the stencil (reference m_StencilID, replace,
//                 always), draws no colour; only pixels whose alpha passes "_CutOff"
//                 (m_CutOff) write
//   HoleImage     draws only where the stencil does not hold its id (keep, not-equal,
//                 read mask 2^id - 1, write mask 0)
//   CanvasColor   tints every image at and below its element; on a reset it also gives
//                 the stencil images there a new id
//
//   portrait->GetComponent<CanvasColor>()->SetNewColor({0.5f, 0.5f, 0.5f, 1}, true, slot);
//
// Their materials are the toolkit's shared stencil materials, released when the
// image goes; an id of 0 or less keeps the material made before.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

class StencilImage : public engine::Image {
public:
    int stencilID() const { return m_StencilID; }
    void SetStencilID(int id) {
        m_StencilID = id;
        SetMaterialDirty();
    }

    int m_StencilID = 1;
    float m_CutOff = 0.75f;
    bool m_ShowMaskGraphic = false;  // kept for templates; not read
    int m_StencilValue = 0;          // the stencil value the graphic draws with

protected:
    std::shared_ptr<engine::Material> GetModifiedMaterial(const std::shared_ptr<engine::Material>& base) override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Material> m_StencilMaterial;
};

class HoleImage : public engine::Image {
public:
    int stencilID() const { return m_StencilID; }
    void SetStencilID(int id) {
        m_StencilID = id;
        SetMaterialDirty();
    }
    // 2^id - 1 within the stencil's 8 bits.
    static int ReadMaskFor(int id);

    int m_StencilID = 1;
    int m_StencilValue = 0;

protected:
    std::shared_ptr<engine::Material> GetModifiedMaterial(const std::shared_ptr<engine::Material>& base) override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Material> m_StencilMaterial;
};

class CanvasColor : public engine::UIBehaviour {
public:
    // Every image at and below the element (collected again with resettranform,
    // inactive ones too) gets the colour; on a reset the stencil images get `loc` as their id.
    void SetNewColor(engine::Color color, bool resettranform, int loc);

    std::vector<engine::Ref<engine::Transform>> m_Transforms;
};
