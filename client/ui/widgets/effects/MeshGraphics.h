#pragma once
// Graphics and mesh effects with meshes of their own.
//
//   NonDrawingGraphic  takes taps, draws nothing (its mesh is always empty)
//   UIDrawMesh         a mesh drawn as a UI graphic, centred on its bounds, scaled by m_scale
//   CustomUV1          a fixed second texture coordinate for each of the first four vertices
//   ImageScrollingUVs  scrolls a raw image's texture rectangle by speedX per second
//
//   UIElement::Get<NonDrawingGraphic>(root, "space")->Add_OnClickEvent([this] { Close(); });
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Mesh;
class RawImage;
}  // namespace engine

class NonDrawingGraphic : public engine::Graphic {
public:
    bool DrawsNothing() const override { return true; }
    // An event trigger on the element whose pointer-down entry calls `action`.
    void Add_OnClickEvent(std::function<void()> action);

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};

class UIDrawMesh : public engine::Graphic {
public:
    std::shared_ptr<engine::Texture2D> mainTexture() const override;
    // The mesh as a triangle stream: each vertex moved by the bounds' centre, scaled.
    void ConvertMesh(engine::VertexHelper& vh);

    std::shared_ptr<engine::Mesh> m_mesh;  // the element's mesh filter's when empty
    float m_scale = 1;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
    void OnRectTransformDimensionsChange() override;
};

class CustomUV1 : public engine::BaseMeshEffect {
public:
    void ModifyMesh(engine::VertexHelper& vh) override;

    std::vector<engine::Vector2> uv{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
};

class ImageScrollingUVs : public engine::UIBehaviour {
public:
    engine::Ref<engine::RawImage> uiTexture;  // its own raw image when empty
    float speedX = 100;

protected:
    void Start() override;
    void Update() override;
};
