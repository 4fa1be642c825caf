#pragma once
// Renderers in scenes: what cameras draw. A renderer has materials (shared, or
// an instance of its own made on first `material()`), a sorting layer and an
// order within it. Cameras draw the renderers of the layers in their culling
// mask: by sorting layer, then order, then farthest first (painter's order).
//
//   MeshFilter    the mesh of an object
//   MeshRenderer  draws its object's mesh filter's mesh, one material per sub-mesh
//   SpriteRenderer draws a sprite at its pivot, sized by pixels per unit (100)
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Material;
class Mesh;
class Sprite;
class Texture2D;
class VertexHelper;

// Sorting layers by name; "Default" (id 0) always exists, layers added later
// draw above it in the order they were added.
class SortingLayer {
public:
    static int NameToID(std::string_view name);  // 0 for an unknown name
    static std::string IDToName(int id);          // "" for an unknown id
    static int GetLayerValueFromID(int id);       // the drawing rank; 0 for an unknown id
    static int Add(std::string name);             // the id (an existing name keeps its own)
};

class Renderer : public Behaviour {
public:
    ~Renderer() override;
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_Materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    std::shared_ptr<Material> sharedMaterial() const { return m_Materials.empty() ? nullptr : m_Materials[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // The renderer's own copy of its first material, made on first use (changes show
    // only on this renderer).
    std::shared_ptr<Material> material();
    std::vector<std::shared_ptr<Material>> materials();

    int sortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerID(int id) { m_SortingLayerID = id; }
    std::string sortingLayerName() const { return SortingLayer::IDToName(m_SortingLayerID); }
    void SetSortingLayerName(std::string_view name) { m_SortingLayerID = SortingLayer::NameToID(name); }
    int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    bool isVisible() const { return enabled(); }

    // Geometry a renderer makes itself each drawn frame (skeleton figures,
    // particles): vertices in its object's local space with colours and texture
    // coordinates, triangles by index, drawn with `texture` (null: plain). False
    // for renderers that draw a sprite or their mesh filter's mesh.
    virtual bool BuildGeometry(VertexHelper& /*vh*/, std::shared_ptr<Texture2D>& /*texture*/) { return false; }

    // Every renderer of the current runtime that is enabled on an active object.
    static const std::vector<Renderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> m_Materials;
    std::vector<bool> m_Instanced;
    int m_SortingLayerID = 0;
    int m_SortingOrder = 0;
    bool m_Listed = false;
};

class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_Mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { m_Mesh = std::move(m); }
    // The filter's own mesh (a copy of the shared one, or a new one), made on first use.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> m) { m_Mesh = std::move(m); m_Own = true; }

private:
    std::shared_ptr<Mesh> m_Mesh;
    bool m_Own = false;
};

class MeshRenderer : public Renderer {};

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { m_Sprite = std::move(s); }
    Color color() const { return m_Color; }
    void SetColor(Color c) { m_Color = c; }
    bool flipX() const { return m_FlipX; }
    void SetFlipX(bool on) { m_FlipX = on; }
    bool flipY() const { return m_FlipY; }
    void SetFlipY(bool on) { m_FlipY = on; }

private:
    std::shared_ptr<Sprite> m_Sprite;
    Color m_Color = Color::white();
    bool m_FlipX = false, m_FlipY = false;
};

void RegisterRenderTypes();

}  // namespace engine
