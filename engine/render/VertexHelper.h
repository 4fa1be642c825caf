#pragma once
// The vertex helper: the mesh a UI graphic fills for the renderer, in the
// graphic's local space (its rect transform's plane), with a colour and two
// texture coordinates per vertex and triangles by index. Texture coordinates
// have their origin at the texture's bottom left.
//
//   void OnPopulateMesh(VertexHelper& vh) override {
//       vh.Clear();
//       vh.AddVert({0, 0, 0}, color32, {0, 0});
//       ...
//       vh.AddTriangle(0, 1, 2);
//   }
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Mesh;

struct UIVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv0, uv1;
    // The toolkit's default vertex: at the origin, white, coordinates 0.
    static UIVertex simpleVert() { return {}; }
};

class VertexHelper {
public:
    VertexHelper() = default;
    void Clear() {
        m_Vertices.clear();
        m_Indices.clear();
    }
    int currentVertCount() const { return static_cast<int>(m_Vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_Indices.size()); }

    void AddVert(Vector3 position, Color32 color, Vector2 uv0, Vector2 uv1 = {}) {
        m_Vertices.push_back({position, color, uv0, uv1});
    }
    void AddVert(const UIVertex& v) { m_Vertices.push_back(v); }
    // Indices outside the vertices added so far are ignored when drawn.
    void AddTriangle(int i0, int i1, int i2) {
        m_Indices.push_back(i0);
        m_Indices.push_back(i1);
        m_Indices.push_back(i2);
    }
    // Four corners in order (bottom-left, top-left, top-right, bottom-right for
    // a rect), as two triangles 0-1-2 and 2-3-0.
    void AddUIVertexQuad(const UIVertex (&quad)[4]);
    // Three vertices per triangle, no sharing.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& verts);
    void AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices);

    // Reads and writes one vertex; out-of-range indices read the default vertex and write nothing.
    void PopulateUIVertex(UIVertex& v, int index) const;
    void SetUIVertex(const UIVertex& v, int index);
    // The vertices as a triangle stream (three per triangle).
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;
    // Copies positions, uv, uv2 and the triangles into one sub-mesh (meshes keep no colours).
    void FillMesh(Mesh& mesh) const;

    const std::vector<UIVertex>& vertices() const { return m_Vertices; }
    std::vector<UIVertex>& vertices() { return m_Vertices; }
    const std::vector<int>& indices() const { return m_Indices; }
    std::vector<int>& indices() { return m_Indices; }

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<int> m_Indices;
};

}  // namespace engine
