#pragma once
// Meshes, headless: vertex attributes, sub-meshes of triangle indices and bone
// weights, with the checks a game engine makes when they are set, so a mesh
// never holds an attribute of another length than its vertices or an index past
// them. Nothing draws them yet; tools and tests read them back.
//
//   auto mesh = std::make_shared<engine::Mesh>("quad");
//   mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
//   mesh->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
//
// Attribute arrays are empty or one entry per vertex. Setting vertices of
// another count drops the attributes of the old count; it is refused while a
// sub-mesh refers past the new count.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine {

// Up to four bones per vertex, by index into the renderer's bones.
struct BoneWeight {
    float weight0 = 0, weight1 = 0, weight2 = 0, weight3 = 0;
    int32_t boneIndex0 = 0, boneIndex1 = 0, boneIndex2 = 0, boneIndex3 = 0;
    bool operator==(const BoneWeight&) const = default;
};

class Mesh : public Asset {
public:
    explicit Mesh(std::string name = {}) : Asset(std::move(name)) {}
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }

    int32_t vertexCount() const { return static_cast<int32_t>(m_Vertices.size()); }
    // The box around the vertices (empty at the origin without any).
    Bounds bounds() const;

    const std::vector<Vector3>& vertices() const { return m_Vertices; }
    const std::vector<Vector3>& normals() const { return m_Normals; }
    const std::vector<Vector4>& tangents() const { return m_Tangents; }
    const std::vector<Vector2>& uv() const { return m_UV; }
    const std::vector<Vector2>& uv2() const { return m_UV2; }
    const std::vector<BoneWeight>& boneWeights() const { return m_BoneWeights; }

    // False, with an error logged and the mesh unchanged, when refused.
    bool SetVertices(std::vector<Vector3> vertices);
    bool SetNormals(std::vector<Vector3> normals);
    bool SetTangents(std::vector<Vector4> tangents);
    bool SetUV(std::vector<Vector2> uv);
    bool SetUV2(std::vector<Vector2> uv2);
    bool SetBoneWeights(std::vector<BoneWeight> weights);

    int32_t subMeshCount() const { return static_cast<int32_t>(m_SubMeshes.size()); }
    // New sub-meshes are empty; dropped ones take their triangles with them.
    void SetSubMeshCount(int32_t count);
    // The sub-mesh's indices, three per triangle; empty (and an error logged) for
    // an index out of range.
    const std::vector<int32_t>& GetTriangles(int32_t submesh) const;
    // Refused for a sub-mesh out of range, a count not a multiple of three, or an
    // index outside the vertices.
    bool SetTriangles(std::vector<int32_t> triangles, int32_t submesh);
    // Every sub-mesh's indices, in sub-mesh order.
    std::vector<int32_t> triangles() const;

private:
    template <class T>
    bool SetAttribute(std::vector<T>& field, std::vector<T>&& values, const char* what);

    std::vector<Vector3> m_Vertices, m_Normals;
    std::vector<Vector4> m_Tangents;
    std::vector<Vector2> m_UV, m_UV2;
    std::vector<BoneWeight> m_BoneWeights;
    std::vector<std::vector<int32_t>> m_SubMeshes{1};
};

// One source of a mesh merge: a mesh, which of its sub-meshes, and where it goes.
struct CombineInstance {
    std::shared_ptr<Mesh> mesh;
    int32_t subMeshIndex = 0;
    Matrix4x4 transform;
};

}  // namespace engine
