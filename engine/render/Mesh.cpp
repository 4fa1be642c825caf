/*
 * Guards a mesh's arrays so that indices stay inside the vertex list and attributes are empty or
 * one per vertex. The setters that can refuse check first and move the new data in afterwards, so
 * a refusal changes nothing. Vertices have to be set before the attributes and triangles that are
 * measured against them.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace engine {

const std::string& Mesh::StaticClassName() {
    static const std::string n = "Mesh";
    return n;
}

// Starts from the first vertex, because growing a default box would take in the origin too. Walks
// the vertices again on each call.
Bounds Mesh::bounds() const {
    Bounds b;
    if (m_Vertices.empty()) return b;
    b.SetMinMax(m_Vertices.front(), m_Vertices.front());
    for (const Vector3& v : m_Vertices) b.Encapsulate(v);
    return b;
}

// Shared by the five attribute setters; an empty array is accepted and removes the attribute.
template <class T>
bool Mesh::SetAttribute(std::vector<T>& field, std::vector<T>&& values, const char* what) {
    if (!values.empty() && values.size() != m_Vertices.size()) {
        Debug::LogError(Format("Mesh.{0}: {1} values for {2} vertices of mesh \"{3}\"", what, values.size(),
                               m_Vertices.size(), name()));
        return false;
    }
    field = std::move(values);
    return true;
}

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
    const size_t n = vertices.size();
    // With indices {0, 1, 2, 0, 2, 3}, three vertices are refused because of index 3, while five
    // are accepted. The cast relies on SetTriangles letting no negative index in.
    for (auto& sub : m_SubMeshes)
        for (int32_t i : sub)
            if (static_cast<size_t>(i) >= n) {
                Debug::LogError(Format("Mesh.vertices: {0} vertices, but a triangle of mesh \"{1}\" refers to vertex {2}",
                                       n, name(), i));
                return false;
            }
    m_Vertices = std::move(vertices);
    // An unchanged count keeps the attributes; going from 4 to 5 vertices empties the arrays of 4.
    auto fit = [n](auto& v) {
        if (v.size() != n) v.clear();
    };
    fit(m_Normals);
    fit(m_Tangents);
    fit(m_UV);
    fit(m_UV2);
    fit(m_BoneWeights);
    return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) { return SetAttribute(m_Normals, std::move(normals), "normals"); }
bool Mesh::SetTangents(std::vector<Vector4> tangents) {
    return SetAttribute(m_Tangents, std::move(tangents), "tangents");
}
bool Mesh::SetUV(std::vector<Vector2> uv) { return SetAttribute(m_UV, std::move(uv), "uv"); }
bool Mesh::SetUV2(std::vector<Vector2> uv2) { return SetAttribute(m_UV2, std::move(uv2), "uv2"); }
bool Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
    return SetAttribute(m_BoneWeights, std::move(weights), "boneWeights");
}

// A negative count acts as 0, after which SetTriangles refuses even sub-mesh 0 until the count is
// raised. Resizing may move the lists, so don't keep a reference from GetTriangles across it.
void Mesh::SetSubMeshCount(int32_t count) { m_SubMeshes.resize(static_cast<size_t>(count < 0 ? 0 : count)); }

const std::vector<int32_t>& Mesh::GetTriangles(int32_t submesh) const {
    // Static, so the reference returned on failure stays valid after the call.
    static const std::vector<int32_t> none;
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError(Format("Mesh.GetTriangles: sub-mesh {0} of mesh \"{1}\" is out of range (0..{2})", submesh,
                               name(), subMeshCount() - 1));
        return none;
    }
    return m_SubMeshes[static_cast<size_t>(submesh)];
}

// Replaces the sub-mesh's whole list; an empty one passes the checks and clears it.
bool Mesh::SetTriangles(std::vector<int32_t> triangles, int32_t submesh) {
    if (submesh < 0 || submesh >= subMeshCount()) {
        Debug::LogError(Format("Mesh.SetTriangles: sub-mesh {0} of mesh \"{1}\" is out of range (0..{2})", submesh,
                               name(), subMeshCount() - 1));
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Debug::LogError(Format("Mesh.SetTriangles: {0} indices for mesh \"{1}\" is not a whole number of triangles",
                               triangles.size(), name()));
        return false;
    }
    for (int32_t i : triangles)
        if (i < 0 || i >= vertexCount()) {
            Debug::LogError(Format("Mesh.SetTriangles: index {0} is outside the {1} vertices of mesh \"{2}\"", i,
                                   vertexCount(), name()));
            return false;
        }
    m_SubMeshes[static_cast<size_t>(submesh)] = std::move(triangles);
    return true;
}

// Sub-meshes index the same vertex list, so their indices are joined without shifting.
std::vector<int32_t> Mesh::triangles() const {
    std::vector<int32_t> all;
    for (auto& sub : m_SubMeshes) all.insert(all.end(), sub.begin(), sub.end());
    return all;
}

}  // namespace engine
