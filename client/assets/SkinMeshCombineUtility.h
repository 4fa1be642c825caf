#pragma once
// Merging meshes into one, one sub-mesh per source entry, and baking a skinned
// mesh into world space.
//
//   std::vector<engine::CombineInstance> parts = {{body, 0, m}, {body, 1, m}, {hair, 0, n}};
//   std::shared_ptr<engine::Mesh> merged = SkinMeshCombineUtility::SkinMeshCombine(parts);
//
// Consecutive entries naming one mesh (several of its sub-meshes) take its
// vertices once and share one base for their indices. Entries without a mesh
// give an empty sub-mesh and are skipped otherwise.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

class SkinMeshCombineUtility {
public:
    // Positions moved by each entry's matrix, normals and tangents by its inverse
    // transpose (normalised, tangent w kept), both uv sets as they are.
    static std::shared_ptr<engine::Mesh> SkinMeshCombine(const std::vector<engine::CombineInstance>& combines);
    // The same vertices and sub-meshes, every attribute copied unchanged.
    static std::shared_ptr<engine::Mesh> SkinMeshGlobalCopy(const std::vector<engine::CombineInstance>& combines);
    // In place on the renderer's shared mesh: bone indices through `mapping`
    // (new = mapping[old]), then vertices, normals and tangents into world space.
    // A mesh with a bone index outside the mapping is left as it is (logged).
    static void SkinMeshGlobal(engine::SkinnedMeshRenderer* renderer, const std::vector<int32_t>& mapping);

    // Each writes src into dst from `offset` (what fits), then advances `offset`
    // by the mesh's vertex count.
    static void Copy(int32_t vertexcount, const std::vector<engine::Vector3>& src, std::vector<engine::Vector3>& dst,
                     int32_t& offset, const engine::Matrix4x4& transform);
    static void CopyNormal(int32_t vertexcount, const std::vector<engine::Vector3>& src,
                           std::vector<engine::Vector3>& dst, int32_t& offset, const engine::Matrix4x4& transform);
    static void CopyTangents(int32_t vertexcount, const std::vector<engine::Vector4>& src,
                             std::vector<engine::Vector4>& dst, int32_t& offset, const engine::Matrix4x4& transform);
    static void Copy(int32_t vertexcount, const std::vector<engine::Vector2>& src, std::vector<engine::Vector2>& dst,
                     int32_t& offset);
};
