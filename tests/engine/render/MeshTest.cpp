/*
 * Pins down the rules a mesh keeps between its vertices, their attributes and its triangles, and
 * how renderers share one mesh. Setters that would break a rule return false, log an error and
 * leave the old data in place. Most checks start from a fresh unit quad with four vertices and two
 * triangles, so valid indices run from 0 to 3.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/support/TestSupport.h"

using engine::Mesh;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

class MeshTest : public zytest::EngineTest {};

std::shared_ptr<Mesh> Quad() {
    auto m = std::make_shared<Mesh>("quad");
    m->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    m->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    return m;
}

TEST_F(MeshTest, AttributesAreEmptyOrOnePerVertex) {
    auto quad = Quad();
    Mesh& m = *quad;
    EXPECT_EQ(m.ClassName(), "Mesh");
    EXPECT_EQ(m.vertexCount(), 4);
    EXPECT_TRUE(m.SetNormals(std::vector<Vector3>(4, {0, 0, 1})));
    EXPECT_TRUE(m.SetUV(std::vector<Vector2>(4)));
    // An empty list is accepted for any vertex count: it means the attribute is absent.
    EXPECT_TRUE(m.SetUV2({}));
    struct Case {
        const char* what;
        bool ok;
    } cases[] = {
        {"normals", m.SetNormals(std::vector<Vector3>(3))},
        {"tangents", m.SetTangents(std::vector<Vector4>(5))},
        {"uv", m.SetUV(std::vector<Vector2>(1))},
        {"boneWeights", m.SetBoneWeights(std::vector<engine::BoneWeight>(2))},
    };
    // The four calls already ran while the array was being filled. Each passed a length other than
    // 4, and the name doubles as the tail of the expected log text.
    for (auto& c : cases) {
        EXPECT_FALSE(c.ok) << c.what;
        EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, std::string("Mesh.") + c.what)) << c.what;
    }
    EXPECT_EQ(m.normals().size(), 4u) << "a refused set leaves the old values";
    EXPECT_EQ(m.uv().size(), 4u);
}

TEST_F(MeshTest, TrianglesStayInsideTheVerticesAndTheirSubMesh) {
    auto quad = Quad();
    Mesh& m = *quad;
    // Refused in turn: index 4 is one past the last vertex, -1 is below the first, and two indices
    // do not make a triangle.
    EXPECT_FALSE(m.SetTriangles({0, 1, 4}, 0));
    EXPECT_FALSE(m.SetTriangles({0, 1, -1}, 0));
    EXPECT_FALSE(m.SetTriangles({0, 1}, 0));
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, 1)) << "one sub-mesh until the count grows";
    EXPECT_EQ(m.GetTriangles(0), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));
    m.SetSubMeshCount(2);
    EXPECT_TRUE(m.GetTriangles(1).empty());
    EXPECT_TRUE(m.SetTriangles({3, 2, 1}, 1));
    // The sub-meshes are joined in order: six indices from the first, then three from the second.
    EXPECT_EQ(m.triangles(), (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 3, 2, 1}));
    EXPECT_TRUE(m.GetTriangles(7).empty());
    EXPECT_TRUE(m_Log->Contains(engine::LogType::Error, "Mesh.GetTriangles"));

    // Fewer vertices than the triangles use: refused. More: the old-length attributes go.
    m.SetNormals(std::vector<Vector3>(4, {0, 0, 1}));
    // Index 3 is still in use, and three vertices would only reach index 2.
    EXPECT_FALSE(m.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
    EXPECT_EQ(m.vertexCount(), 4);
    EXPECT_TRUE(m.SetVertices(std::vector<Vector3>(6)));
    EXPECT_TRUE(m.normals().empty());
    EXPECT_EQ(m.subMeshCount(), 2);
    // Dropping the second sub-mesh takes its three indices along, 9 down to 6.
    m.SetSubMeshCount(1);
    EXPECT_EQ(m.triangles().size(), 6u);
}

TEST_F(MeshTest, RenderersShareTheirMeshAndPlaceItInTheWorld) {
    auto mesh = Quad();
    auto* go = engine::GameObject::Create("Body");
    go->transform()->SetLocalPosition({1, 2, 3});
    auto* a = go->AddComponent<engine::SkinnedMeshRenderer>();
    auto* b = engine::GameObject::Create("Copy")->AddComponent<engine::SkinnedMeshRenderer>();
    a->SetSharedMesh(mesh);
    b->SetSharedMesh(mesh);
    // The change is made through the mesh, not a renderer, and shows through b because both hold
    // the same object.
    mesh->SetVertices(std::vector<Vector3>(4, {9, 9, 9}));
    EXPECT_EQ(b->sharedMesh()->vertices()[0], (Vector3{9, 9, 9}));
    EXPECT_EQ(a->localToWorldMatrix().MultiplyPoint({0, 0, 0}), (Vector3{1, 2, 3}));
}

}  // namespace
