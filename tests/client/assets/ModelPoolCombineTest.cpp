// The mesh-combining utility on small meshes whose merged values are known.
#include <gtest/gtest.h>

#include <cmath>

#include "client/assets/SkinMeshCombineUtility.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestSupport.h"

using engine::BoneWeight;
using engine::CombineInstance;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// A strip of `n` vertices along x (vertex i at (i, 0, 0)), normal +y, tangent +x
// with w -1, uv (i, 0), uv2 (0, i), and `subs` sub-meshes: sub-mesh s holds the
// triangle (s, s+1, s+2).
std::shared_ptr<Mesh> Strip(const std::string& name, int n, int subs = 1, bool normals = true) {
    // n must be at least subs + 2, since the last sub-mesh uses vertex subs + 1: two sub-meshes
    // need four vertices. Positions and both uv sets carry the vertex number, so a value that ends
    // up at the wrong vertex is noticed.
    auto m = std::make_shared<Mesh>(name);
    std::vector<Vector3> v, nr;
    std::vector<Vector4> t;
    std::vector<Vector2> uv, uv2;
    for (int i = 0; i < n; ++i) {
        v.push_back({float(i), 0, 0});
        nr.push_back({0, 1, 0});
        t.push_back({1, 0, 0, -1});
        uv.push_back({float(i), 0});
        uv2.push_back({0, float(i)});
    }
    m->SetVertices(v);
    if (normals) m->SetNormals(nr);
    m->SetTangents(t);
    m->SetUV(uv);
    m->SetUV2(uv2);
    m->SetSubMeshCount(subs);
    for (int s = 0; s < subs; ++s) m->SetTriangles({s, s + 1, s + 2}, s);
    return m;
}

// Scale acts before the translation: with scale (2, 1, 1) and move (0, 0, 10), the point (3, 0, 0)
// goes to (6, 0, 10).
Matrix4x4 Move(Vector3 t, Vector3 scale = {1, 1, 1}) { return Matrix4x4::TRS(t, Quaternion::identity(), scale); }

// Rotations and normalising leave rounding errors, so such results are compared with a tolerance;
// values that are merely copied are compared exactly.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

class ModelPoolCombineTest : public zytest::EngineTest {};

TEST_F(ModelPoolCombineTest, SubMeshesOfOneMeshTakeItsVerticesOnceAndShareBaseZero) {
    auto body = Strip("body", 5, 2);
    auto merged = SkinMeshCombineUtility::SkinMeshCombine({{body, 0, Move({0, 0, 0})}, {body, 1, Move({0, 0, 0})}});
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->name(), "Meshs");
    // The two entries name the same mesh one after the other, so they share one copy of its
    // vertices; a copy per entry would give 10.
    EXPECT_EQ(merged->vertexCount(), 5);
    ASSERT_EQ(merged->subMeshCount(), 2);
    EXPECT_EQ(merged->GetTriangles(0), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(merged->GetTriangles(1), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(ModelPoolCombineTest, ALaterMeshIsPlacedAfterTheVerticesBeforeItAndItsIndicesRaised) {
    auto a = Strip("a", 100), b = Strip("b", 4, 2);
    // b moved by (0, 0, 10) and stretched 2x along x: its normals (+y) stay +y,
    // its tangents (+x) stay +x once normalised; a turned 90 degrees about z.
    const Matrix4x4 ma = Matrix4x4::TRS({}, Quaternion::Euler(0, 0, 90), {1, 1, 1});
    const Matrix4x4 mb = Move({0, 0, 10}, {2, 1, 1});
    // The merged sub-meshes follow the order of the entries, not the numbering in the source. Mesh
    // a fills vertices 0 to 99, so b starts at 100, and its sub-mesh 1 with (1, 2, 3), listed
    // first, becomes (101, 102, 103).
    auto merged = SkinMeshCombineUtility::SkinMeshCombine({{a, 0, ma}, {b, 1, mb}, {b, 0, mb}});
    ASSERT_EQ(merged->vertexCount(), 104);
    ASSERT_EQ(merged->subMeshCount(), 3);
    EXPECT_EQ(merged->GetTriangles(0), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(merged->GetTriangles(1), (std::vector<int32_t>{101, 102, 103}));
    EXPECT_EQ(merged->GetTriangles(2), (std::vector<int32_t>{100, 101, 102}));

    // A quarter turn about z takes +x to +y and +y to -x, so the vertex (3, 0, 0) lands on (0, 3,
    // 0) and the normal (0, 1, 0) on (-1, 0, 0).
    ExpectNear(merged->vertices()[3], {0, 3, 0}, "a's vertex turned");
    ExpectNear(merged->normals()[3], {-1, 0, 0}, "a's normal turned");
    ExpectNear(merged->vertices()[103], {6, 0, 10}, "b's vertex 3 stretched and moved");
    ExpectNear(merged->normals()[103], {0, 1, 0}, "b's normal");
    // The stretch makes the tangent (2, 0, 0), which is brought back to unit length. Its w is a
    // handedness sign and not part of the direction, so the matrix must not change it.
    const Vector4 t = merged->tangents()[103];
    ExpectNear({t.x, t.y, t.z}, {1, 0, 0}, "b's tangent normalised");
    EXPECT_EQ(t.w, -1.0f) << "tangent w kept";
    EXPECT_EQ(merged->uv()[103], (Vector2{3, 0})) << "uv as it was";
    EXPECT_EQ(merged->uv2()[103], (Vector2{0, 3}));
}

TEST_F(ModelPoolCombineTest, NormalsFollowTheInverseTransposeUnderUnevenScale) {
    auto m = std::make_shared<Mesh>("slope");
    m->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const float s = std::sqrt(0.5f);
    m->SetNormals({{s, s, 0}, {s, s, 0}, {s, s, 0}});
    m->SetTriangles({0, 1, 2}, 0);
    // Stretching by the matrix itself would tilt this normal towards (2, 1, 0), which is no longer
    // perpendicular to the stretched slope. The inverse transpose halves x instead.
    auto merged = SkinMeshCombineUtility::SkinMeshCombine({{m, 0, Move({}, {2, 1, 1})}});
    // (1,1,0) by diag(1/2, 1, 1) is (0.5, 1, 0), normalised.
    const float len = std::sqrt(1.25f);
    ExpectNear(merged->normals()[0], {0.5f / len, 1 / len, 0}, "normal");
}

TEST_F(ModelPoolCombineTest, AMeshNamedAgainAfterAnotherIsTakenAgainAndEntriesWithoutAMeshStayEmpty) {
    auto a = Strip("a", 3), b = Strip("b", 4);
    auto merged = SkinMeshCombineUtility::SkinMeshCombine(
        {{a, 0, Move({})}, {nullptr, 0, Move({})}, {a, 0, Move({0, 5, 0})}, {b, 0, Move({})}, {a, 0, Move({})}});
    // a (once for the first run, the empty entry does not end it), b, a again.
    ASSERT_EQ(merged->vertexCount(), 3 + 4 + 3);
    ASSERT_EQ(merged->subMeshCount(), 5);
    EXPECT_EQ(merged->GetTriangles(0), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(merged->GetTriangles(1).empty());
    EXPECT_EQ(merged->GetTriangles(2), (std::vector<int32_t>{0, 1, 2})) << "still the first run of a";
    EXPECT_EQ(merged->GetTriangles(3), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(merged->GetTriangles(4), (std::vector<int32_t>{7, 8, 9}));
    // The third entry moves a up by 5, but its run was already placed by the first entry's matrix,
    // so y stays 0.
    ExpectNear(merged->vertices()[2], {2, 0, 0}, "the run's first entry places it");

    // An empty list still yields a mesh, just one without vertices or sub-meshes.
    auto none = SkinMeshCombineUtility::SkinMeshCombine({});
    EXPECT_EQ(none->vertexCount(), 0);
    EXPECT_EQ(none->subMeshCount(), 0);
}

TEST_F(ModelPoolCombineTest, AnAttributeOneSourceLacksIsZeroThereInACombineAndLeftOutOfACopy) {
    auto a = Strip("a", 3, 1, /*normals=*/false), b = Strip("b", 3);
    auto combined = SkinMeshCombineUtility::SkinMeshCombine({{a, 0, Move({})}, {b, 0, Move({})}});
    // Normals are sized for all six vertices as soon as one source has them. The three of a stay
    // zero, which keeps b's at index 3 onwards, in line with its vertices.
    ASSERT_EQ(combined->normals().size(), 6u);
    EXPECT_EQ(combined->normals()[0], (Vector3{0, 0, 0}));
    EXPECT_EQ(combined->normals()[3], (Vector3{0, 1, 0})) << "b's normals at b's vertices";

    auto copied = SkinMeshCombineUtility::SkinMeshGlobalCopy({{a, 0, Move({})}, {b, 0, Move({})}});
    EXPECT_EQ(copied->vertexCount(), 6);
    EXPECT_TRUE(copied->normals().empty()) << "3 normals for 6 vertices would shift b's onto a's";
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Mesh.normals"));
    EXPECT_EQ(copied->uv().size(), 6u);
}

TEST_F(ModelPoolCombineTest, GlobalCopyKeepsEveryValueAndTheSubMeshesOfACombine) {
    auto a = Strip("a", 3), b = Strip("b", 4, 2);
    // The matrices are far from identity so that applying one would show: a's vertex (2, 0, 0)
    // would become (13, 7, 7).
    auto copied = SkinMeshCombineUtility::SkinMeshGlobalCopy(
        {{a, 0, Move({7, 7, 7}, {3, 3, 3})}, {b, 1, Move({1, 0, 0})}, {b, 0, Move({1, 0, 0})}});
    EXPECT_EQ(copied->name(), "Meshs");
    ASSERT_EQ(copied->vertexCount(), 7);
    EXPECT_EQ(copied->vertices()[2], (Vector3{2, 0, 0})) << "no matrix applied";
    EXPECT_EQ(copied->vertices()[6], (Vector3{3, 0, 0}));
    EXPECT_EQ(copied->tangents()[6], (Vector4{1, 0, 0, -1}));
    EXPECT_EQ(copied->uv2()[6], (Vector2{0, 3}));
    // b follows the three vertices of a, so its sub-mesh 1 with (1, 2, 3) becomes (4, 5, 6).
    EXPECT_EQ(copied->GetTriangles(1), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(copied->GetTriangles(2), (std::vector<int32_t>{3, 4, 5}));
}

TEST_F(ModelPoolCombineTest, GlobalBakesTheSharedMeshIntoWorldSpaceAndRemapsBones) {
    auto mesh = Strip("skin", 3);
    // Each entry lists four weights and then four bone indices.
    mesh->SetBoneWeights({{1, 0, 0, 0, 0, 1, 2, 3}, {0.5f, 0.5f, 0, 0, 2, 0, 0, 0}, {1, 0, 0, 0, 3, 3, 3, 3}});
    auto* go = engine::GameObject::Create("Skin");
    go->transform()->SetLocalPosition({0, 0, 5});
    go->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    auto* r = go->AddComponent<engine::SkinnedMeshRenderer>();
    r->SetSharedMesh(mesh);
    auto* other = engine::GameObject::Create("Other")->AddComponent<engine::SkinnedMeshRenderer>();
    other->SetSharedMesh(mesh);

    // The list maps old bone index to new by position, so index 2 becomes 12. Slots with zero
    // weight are mapped as well: (2, 0, 0, 0) turns into (12, 10, 10, 10).
    SkinMeshCombineUtility::SkinMeshGlobal(r, {10, 11, 12, 13});
    EXPECT_EQ(mesh->boneWeights()[0], (BoneWeight{1, 0, 0, 0, 10, 11, 12, 13}));
    EXPECT_EQ(mesh->boneWeights()[1], (BoneWeight{0.5f, 0.5f, 0, 0, 12, 10, 10, 10})) << "weights kept";
    // The object's turn takes (2, 0, 0) to (0, 2, 0), and its position then adds 5 in z.
    ExpectNear(mesh->vertices()[2], {0, 2, 5}, "vertex in world space");
    ExpectNear(mesh->normals()[2], {-1, 0, 0}, "normal turned");
    const Vector4 t = mesh->tangents()[2];
    ExpectNear({t.x, t.y, t.z}, {0, 1, 0}, "tangent turned");
    EXPECT_EQ(t.w, -1.0f);
    EXPECT_EQ(other->sharedMesh()->vertices()[2], mesh->vertices()[2]) << "in place: every holder sees it";
    EXPECT_EQ(mesh->uv()[2], (Vector2{2, 0}));
}

TEST_F(ModelPoolCombineTest, GlobalLeavesAMeshAloneWhenABoneIsOutsideTheMapping) {
    auto mesh = Strip("skin", 3);
    mesh->SetBoneWeights({{1, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 5, 0, 0, 0}});
    auto* go = engine::GameObject::Create("Skin");
    go->transform()->SetLocalPosition({1, 1, 1});
    auto* r = go->AddComponent<engine::SkinnedMeshRenderer>();
    r->SetSharedMesh(mesh);
    // The mapping covers bones 0 and 1, but the last vertex uses bone 5. One bad index keeps the
    // whole mesh unchanged: vertex 1, whose bone 1 could have become 3, keeps its index and is not
    // moved to (2, 1, 1).
    SkinMeshCombineUtility::SkinMeshGlobal(r, {4, 3});
    EXPECT_EQ(mesh->boneWeights()[1].boneIndex0, 1);
    EXPECT_EQ(mesh->vertices()[1], (Vector3{1, 0, 0}));
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "SkinMeshGlobal"));
    // A null renderer and a renderer without a mesh must both be accepted; the test passes if
    // these calls return.
    SkinMeshCombineUtility::SkinMeshGlobal(nullptr, {});
    r->SetSharedMesh(nullptr);
    SkinMeshCombineUtility::SkinMeshGlobal(r, {});
}

TEST_F(ModelPoolCombineTest, HelpersWriteWhatFitsAndAdvanceByTheVertexCount) {
    std::vector<Vector3> dst(5, {9, 9, 9});
    int32_t offset = 3;
    // Four vertices are announced, three are given and only two slots remain from index 3, so two
    // are written. The offset still grows by the announced four, to 7, past the end of the target,
    // so that a following mesh would start at its own base.
    SkinMeshCombineUtility::Copy(4, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, dst, offset, Move({0, 1, 0}));
    EXPECT_EQ(offset, 7);
    EXPECT_EQ(dst[3], (Vector3{1, 1, 0}));
    EXPECT_EQ(dst[4], (Vector3{2, 1, 0})) << "the rest did not fit";
    std::vector<Vector2> uv(4);
    offset = 0;
    // One value for four vertices: the offset again advances by four, not by the one value
    // written.
    SkinMeshCombineUtility::Copy(4, {{1, 2}}, uv, offset);
    EXPECT_EQ(offset, 4);
    EXPECT_EQ(uv[0], (Vector2{1, 2}));
    EXPECT_EQ(uv[1], (Vector2{0, 0})) << "a short source leaves the rest";
}

}  // namespace
