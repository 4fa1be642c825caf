/*
 * Gathers UI triangles in one growing vertex and index list and hands them on as a flat stream or
 * a mesh. The batch methods note the vertex count before appending and offset their indices by it,
 * so batches can follow each other freely. Indices are stored unchecked; the two export methods
 * test them against the vertices held at that moment and skip a triangle whole when one is out of
 * range.
 */
#include "engine/render/VertexHelper.h"

#include "engine/render/Mesh.h"

namespace engine {

// With 4 vertices already held, the quad takes 4 to 7 and its triangles are 4-5-6 and 6-7-4.
void VertexHelper::AddUIVertexQuad(const UIVertex (&quad)[4]) {
    const int start = currentVertCount();
    for (const auto& v : quad) m_Vertices.push_back(v);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& verts) {
    const int start = currentVertCount();
    // A remainder short of a triangle is dropped: 7 vertices add 6, giving two triangles.
    const size_t whole = verts.size() - verts.size() % 3;
    for (size_t i = 0; i < whole; ++i) m_Vertices.push_back(verts[i]);
    for (size_t i = 0; i < whole; i += 3)
        AddTriangle(start + static_cast<int>(i), start + static_cast<int>(i) + 1, start + static_cast<int>(i) + 2);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& verts, const std::vector<int>& indices) {
    const int start = currentVertCount();
    m_Vertices.insert(m_Vertices.end(), verts.begin(), verts.end());
    // Indices count from the start of verts. Only the index list is trimmed to whole triangles;
    // the vertices all go in.
    const size_t whole = indices.size() - indices.size() % 3;
    for (size_t i = 0; i < whole; ++i) m_Indices.push_back(start + indices[i]);
}

void VertexHelper::PopulateUIVertex(UIVertex& v, int index) const {
    v = (index >= 0 && index < currentVertCount()) ? m_Vertices[static_cast<size_t>(index)] : UIVertex{};
}

void VertexHelper::SetUIVertex(const UIVertex& v, int index) {
    if (index >= 0 && index < currentVertCount()) m_Vertices[static_cast<size_t>(index)] = v;
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(m_Indices.size());
    const int n = currentVertCount();
    for (size_t i = 0; i + 2 < m_Indices.size(); i += 3) {
        const int a = m_Indices[i], b = m_Indices[i + 1], c = m_Indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        stream.push_back(m_Vertices[static_cast<size_t>(a)]);
        stream.push_back(m_Vertices[static_cast<size_t>(b)]);
        stream.push_back(m_Vertices[static_cast<size_t>(c)]);
    }
}

void VertexHelper::FillMesh(Mesh& mesh) const {
    std::vector<Vector3> pos;
    std::vector<Vector2> uv, uv2;
    pos.reserve(m_Vertices.size());
    for (const auto& v : m_Vertices) {
        pos.push_back(v.position);
        uv.push_back(v.uv0);
        uv2.push_back(v.uv1);
    }
    mesh.SetSubMeshCount(1);
    // The old triangles are emptied before the vertices change, so old indices never meet a
    // shorter vertex list.
    mesh.SetTriangles({}, 0);
    mesh.SetVertices(std::move(pos));
    mesh.SetUV(std::move(uv));
    mesh.SetUV2(std::move(uv2));
    std::vector<int32_t> tris;
    const int n = currentVertCount();
    for (size_t i = 0; i + 2 < m_Indices.size(); i += 3) {
        const int a = m_Indices[i], b = m_Indices[i + 1], c = m_Indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        tris.insert(tris.end(), {a, b, c});
    }
    mesh.SetTriangles(std::move(tris), 0);
}

}  // namespace engine
