/*
 * Merges several meshes into a new one, and rewrites a skinned mesh in place with remapped bones
 * and world-space vertices. Both merges take their vertex sources from CountedMeshes, build the
 * attribute arrays in that order and pass them to MergedMesh, where SetSubMeshes works out each
 * entry's index base. CountedMeshes and SetSubMeshes must keep the same rule for which entries
 * bring vertices, or the indices would point at another mesh's vertices. The Copy functions share
 * an offset held by the caller, who starts it at zero again for each attribute.
 */
#include "client/assets/SkinMeshCombineUtility.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

using engine::CombineInstance;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

const char* const kMergedName = "Meshs";

// The meshes whose vertices go into the merge, each with the entry that brought
// it: a mesh counts when it differs from the one counted just before it.
std::vector<const CombineInstance*> CountedMeshes(const std::vector<CombineInstance>& combines) {
    std::vector<const CombineInstance*> counted;
    // Only neighbours are compared: body, body, hair, body counts body, hair, body, so the
    // returning body has its vertices put in a second time.
    const Mesh* last = nullptr;
    for (auto& c : combines) {
        if (!c.mesh || c.mesh.get() == last) continue;
        // The pointer leads into the caller's list, which must stay unchanged while the result is
        // in use. For a run of one mesh it is the first entry that is kept, so that entry's matrix
        // is the one SkinMeshCombine applies.
        counted.push_back(&c);
        last = c.mesh.get();
    }
    return counted;
}

// Sub-mesh i holds entry i's triangles raised by the base of its mesh's vertices.
// Entries without a mesh neither move the base nor end a run of one mesh, so
// every base is where that mesh's vertices were put.
void SetSubMeshes(Mesh& merged, const std::vector<CombineInstance>& combines) {
    // One slot per entry, also for those without a mesh, so a sub-mesh index equals its entry's
    // index.
    merged.SetSubMeshCount(static_cast<int32_t>(combines.size()));
    const Mesh* last = nullptr;
    int32_t base = 0, next = 0;
    for (size_t i = 0; i < combines.size(); ++i) {
        const CombineInstance& c = combines[i];
        if (!c.mesh) continue;
        // With a body of 100 vertices and hair of 40, the entries body, body, hair get the bases
        // 0, 0 and 100, and hair's index 5 becomes 105.
        if (c.mesh.get() != last) {
            base = next;
            next += c.mesh->vertexCount();
            last = c.mesh.get();
        }
        const std::vector<int32_t>& source = c.mesh->GetTriangles(c.subMeshIndex);
        std::vector<int32_t> raised(source.size());
        // The sum is taken unsigned because signed overflow is undefined, while unsigned
        // arithmetic wraps.
        for (size_t k = 0; k < source.size(); ++k)
            raised[k] = static_cast<int32_t>(static_cast<uint32_t>(source[k]) + static_cast<uint32_t>(base));
        merged.SetTriangles(std::move(raised), static_cast<int32_t>(i));
    }
}

// The merged mesh from its attribute arrays and the entries' sub-meshes.
std::shared_ptr<Mesh> MergedMesh(std::vector<Vector3> vertices, std::vector<Vector3> normals,
                                 std::vector<Vector4> tangents, std::vector<Vector2> uv, std::vector<Vector2> uv2,
                                 const std::vector<CombineInstance>& combines) {
    auto merged = std::make_shared<Mesh>(kMergedName);
    merged->SetVertices(std::move(vertices));
    merged->SetNormals(std::move(normals));
    merged->SetTangents(std::move(tangents));
    merged->SetUV(std::move(uv));
    merged->SetUV2(std::move(uv2));
    // Comes last, when the vertices that the indices refer to are in place.
    SetSubMeshes(*merged, combines);
    return merged;
}

// How many elements can be copied: the least of the source's size, the vertex count and the room
// left after the offset. For 10 vertices, a source of 8 and a destination of 12 at offset 5, that
// is min(8, 10, 7) = 7. The early return also keeps the unsigned subtraction from wrapping when
// the offset lies past the end.
size_t Fits(int32_t vertexcount, size_t srcSize, size_t dstSize, int32_t offset) {
    if (offset < 0 || static_cast<size_t>(offset) >= dstSize || vertexcount <= 0) return 0;
    return std::min({srcSize, static_cast<size_t>(vertexcount), dstSize - static_cast<size_t>(offset)});
}

}  // namespace

void SkinMeshCombineUtility::Copy(int32_t vertexcount, const std::vector<Vector3>& src, std::vector<Vector3>& dst,
                                  int32_t& offset, const Matrix4x4& transform) {
    const size_t n = Fits(vertexcount, src.size(), dst.size(), offset);
    for (size_t i = 0; i < n; ++i) dst[static_cast<size_t>(offset) + i] = transform.MultiplyPoint(src[i]);
    // Advances by the full vertex count even when fewer elements were written, so the next mesh
    // still starts at its own vertices. If a mesh of 4 lacks the attribute, slots 0 to 3 keep
    // their initial values and the next mesh begins at 4.
    offset += vertexcount;
}

void SkinMeshCombineUtility::CopyNormal(int32_t vertexcount, const std::vector<Vector3>& src,
                                        std::vector<Vector3>& dst, int32_t& offset, const Matrix4x4& transform) {
    const size_t n = Fits(vertexcount, src.size(), dst.size(), offset);
    // Normalised after the transform because a matrix with scale changes the length of a
    // direction.
    for (size_t i = 0; i < n; ++i)
        dst[static_cast<size_t>(offset) + i] = transform.MultiplyVector(src[i]).normalized();
    offset += vertexcount;
}

void SkinMeshCombineUtility::CopyTangents(int32_t vertexcount, const std::vector<Vector4>& src,
                                          std::vector<Vector4>& dst, int32_t& offset, const Matrix4x4& transform) {
    const size_t n = Fits(vertexcount, src.size(), dst.size(), offset);
    for (size_t i = 0; i < n; ++i) {
        const Vector4& t = src[i];
        const Vector3 v = transform.MultiplyVector({t.x, t.y, t.z}).normalized();
        dst[static_cast<size_t>(offset) + i] = {v.x, v.y, v.z, t.w};
    }
    offset += vertexcount;
}

void SkinMeshCombineUtility::Copy(int32_t vertexcount, const std::vector<Vector2>& src, std::vector<Vector2>& dst,
                                  int32_t& offset) {
    const size_t n = Fits(vertexcount, src.size(), dst.size(), offset);
    std::copy_n(src.begin(), n, dst.begin() + offset);
    offset += vertexcount;
}

// Every array is sized to the full vertex count beforehand, so an attribute that a source lacks
// shows up as default values in that mesh's range and the array still matches the vertices.
// SkinMeshGlobalCopy differs here: it appends, and its arrays may come out short.
std::shared_ptr<Mesh> SkinMeshCombineUtility::SkinMeshCombine(const std::vector<CombineInstance>& combines) {
    const auto counted = CountedMeshes(combines);
    int32_t total = 0;
    for (auto* c : counted) total += c->mesh->vertexCount();
    const size_t n = static_cast<size_t>(total);
    std::vector<Vector3> vertices(n), normals(n);
    std::vector<Vector4> tangents(n);
    std::vector<Vector2> uv(n), uv2(n);
    int32_t offset = 0;
    for (auto* c : counted) Copy(c->mesh->vertexCount(), c->mesh->vertices(), vertices, offset, c->transform);
    // The pass before left the offset at the total, where Fits returns 0; without this reset no
    // normal would be written.
    offset = 0;
    for (auto* c : counted) {
        // The inverse transpose keeps normals perpendicular to the surface under uneven scale:
        // stretching x by 2 multiplies a normal's x by 0.5 before it is normalised.
        const Matrix4x4 invTranspose = c->transform.inverse().transpose();
        CopyNormal(c->mesh->vertexCount(), c->mesh->normals(), normals, offset, invTranspose);
    }
    offset = 0;
    for (auto* c : counted) {
        const Matrix4x4 invTranspose = c->transform.inverse().transpose();
        CopyTangents(c->mesh->vertexCount(), c->mesh->tangents(), tangents, offset, invTranspose);
    }
    offset = 0;
    for (auto* c : counted) Copy(c->mesh->vertexCount(), c->mesh->uv(), uv, offset);
    offset = 0;
    for (auto* c : counted) Copy(c->mesh->vertexCount(), c->mesh->uv2(), uv2, offset);

    return MergedMesh(std::move(vertices), std::move(normals), std::move(tangents), std::move(uv), std::move(uv2),
                      combines);
}

// The entries' matrices are not read, so each part stays in the space its source mesh was in.
std::shared_ptr<Mesh> SkinMeshCombineUtility::SkinMeshGlobalCopy(const std::vector<CombineInstance>& combines) {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector4> tangents;
    std::vector<Vector2> uv, uv2;
    for (auto* c : CountedMeshes(combines)) {
        const Mesh& m = *c->mesh;
        vertices.insert(vertices.end(), m.vertices().begin(), m.vertices().end());
        normals.insert(normals.end(), m.normals().begin(), m.normals().end());
        tangents.insert(tangents.end(), m.tangents().begin(), m.tangents().end());
        uv.insert(uv.end(), m.uv().begin(), m.uv().end());
        uv2.insert(uv2.end(), m.uv2().begin(), m.uv2().end());
    }
    // Each array grows by what its source had, so one that some source lacks
    // comes out shorter than the vertices; the mesh refuses it (and logs), and
    // the merge goes without that attribute rather than with shifted values.
    return MergedMesh(std::move(vertices), std::move(normals), std::move(tangents), std::move(uv), std::move(uv2),
                      combines);
}

// Works on the shared mesh itself, so a second call would remap the bones and apply the world
// matrix again.
void SkinMeshCombineUtility::SkinMeshGlobal(engine::SkinnedMeshRenderer* renderer, const std::vector<int32_t>& mapping) {
    if (!engine::IsValid(renderer) || !renderer->sharedMesh()) return;
    Mesh& mesh = *renderer->sharedMesh();

    // The remapping is done on a copy that is stored only after every index has passed, which is
    // why the early return below leaves the mesh untouched.
    std::vector<engine::BoneWeight> weights = mesh.boneWeights();
    // With the mapping {4, 7}, index 1 becomes 7, while -1 and 2 fail. All four indices of a
    // vertex are checked, whatever their weights.
    auto remap = [&](int32_t& index) {
        if (index < 0 || static_cast<size_t>(index) >= mapping.size()) return false;
        index = mapping[static_cast<size_t>(index)];
        return true;
    };
    for (auto& w : weights) {
        if (!remap(w.boneIndex0) || !remap(w.boneIndex1) || !remap(w.boneIndex2) || !remap(w.boneIndex3)) {
            engine::Debug::LogError(engine::Format(
                "SkinMeshGlobal: mesh \"{0}\" has a bone index outside the {1} of the mapping; left as it is",
                mesh.name(), mapping.size()));
            return;
        }
    }
    mesh.SetBoneWeights(std::move(weights));

    const Matrix4x4 toWorld = renderer->localToWorldMatrix();
    const Matrix4x4 invTranspose = toWorld.inverse().transpose();
    const int32_t count = mesh.vertexCount();
    std::vector<Vector3> vertices(static_cast<size_t>(count));
    int32_t offset = 0;
    Copy(count, mesh.vertices(), vertices, offset, toWorld);
    mesh.SetVertices(std::move(vertices));
    // A mesh without normals stays without them; filling an array regardless would give it default
    // values as if they were real normals.
    if (!mesh.normals().empty()) {
        std::vector<Vector3> normals(static_cast<size_t>(count));
        offset = 0;
        CopyNormal(count, mesh.normals(), normals, offset, invTranspose);
        mesh.SetNormals(std::move(normals));
    }
    if (!mesh.tangents().empty()) {
        std::vector<Vector4> tangents(static_cast<size_t>(count));
        offset = 0;
        CopyTangents(count, mesh.tangents(), tangents, offset, invTranspose);
        mesh.SetTangents(std::move(tangents));
    }
}
