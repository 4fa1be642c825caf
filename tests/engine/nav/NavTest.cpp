/*
 * Builds small levels out of box colliders, bakes them into navigation meshes and checks how
 * agents, path queries and mesh files behave on them. Box hangs geometry under the level object,
 * Bake collects that subtree, builds the data and adds it to the shared NavMesh, and agents walk
 * on it as Steps runs frames of 0.02 s. Order matters: geometry and links must be in place before
 * Bake, and the mesh before a destination is set. The tests of mesh files find their way through
 * the baked bytes by Detour's tile layout, alter chosen bytes and read the result again.
 */
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/AssetFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

class NavTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        zytest::EngineTest::SetUp();
        Time::SetFixedDeltaTime(0.02f);
        level = GameObject::Create("level");
    }
    // pos is the centre of the box: a floor 1 high at y -0.5 has its top at y 0, where the agents
    // stand.
    GameObject* Box(const char* name, Vector3 pos, Vector3 size) {
        GameObject* go = GameObject::Create(name, level);
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    std::shared_ptr<NavMeshData> Bake() {
        std::vector<NavMeshBuildSource> sources;
        std::vector<NavMeshLinkData> links;
        NavMeshBuilder::CollectSources(level, Physics::AllLayers, sources, links);
        auto data = NavMeshBuilder::Build({}, sources, links);
        // ASSERT needs a function returning void, so a failed build is only recorded here and null
        // goes back; callers assert on the result before using the mesh.
        EXPECT_NE(data, nullptr);
        if (data) {
            EXPECT_TRUE(NavMesh::AddNavMeshData(data));
        }
        return data;
    }
    NavMeshAgent* Agent(Vector3 feet) {
        GameObject* go = GameObject::Create("agent");
        // Placed before the component is added, so that the agent finds the mesh under its feet at
        // once.
        go->transform()->SetPosition(feet);
        return go->AddComponent<NavMeshAgent>();
    }
    void Steps(int n) { Frames(n, 0.02f); }
    GameObject* level = nullptr;
};

TEST_F(NavTest, AgentReachesItsDestinationAroundAnObstacle) {
    Box("floor", {0, -0.5f, 0}, {24, 1, 24});
    Box("wall", {0, 1, 0}, {1, 2, 12});  // from z -6 to 6 across the straight way
    ASSERT_NE(Bake(), nullptr);
    NavMeshAgent* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GE(agent->path().corners.size(), 4u);  // start, round one end of the wall, end
    // Past the bare end of the wall the way is 7.5 + 1 + 7.5 = 16 units, so 14 tells a detour from
    // a straight line with room to spare.
    EXPECT_GT(agent->remainingDistance(), 14.0f);  // a way round 12 units of wall, not the 10 straight
    bool crossed = false;
    for (int i = 0; i < 500 && agent->remainingDistance() > 0.01f; ++i) {
        Steps(1);
        const Vector3 p = agent->transform()->position();
        // Checked after each step, since the end position alone would not show a walk through the
        // wall.
        if (std::fabs(p.x) < 0.5f && std::fabs(p.z) < 6.0f) crossed = true;
    }
    EXPECT_FALSE(crossed);
    Steps(2);
    const Vector3 end = agent->transform()->position();
    EXPECT_NEAR(end.x, 5, 0.05f);
    EXPECT_NEAR(end.z, 0, 0.05f);
    EXPECT_NEAR(end.y, 0, 0.2f);
    EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
    // It faced the way it walked: last along +x, turning about y only.
    EXPECT_NEAR(agent->transform()->eulerAngles().x, 0, 1e-3f);

    // The whole path is known ahead.
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    EXPECT_GE(path.corners.size(), 3u);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 5, 8}, hit, 6));
    EXPECT_NEAR(hit.position.y, 0, 0.2f);
    // The wall's sides are 0.5 away and its top 1, both outside the radius of 0.3.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 1, 0}, hit, 0.3f));  // on the wall: nothing near
}

TEST_F(NavTest, StoppingDistanceSpeedAndStop) {
    Box("floor", {0, -0.5f, 0}, {40, 1, 10});
    ASSERT_NE(Bake(), nullptr);
    NavMeshAgent* agent = Agent({-15, 0, 0});
    agent->stoppingDistance = 2;
    agent->speed = 5;
    agent->acceleration = 50;
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    // An acceleration of 50 reaches full speed in 0.1 s and costs about 0.25 units, so x comes to
    // about -15 + 9.75 = -5.25.
    Steps(100);  // 2 s at up to 5 units a second: about halfway
    const float x = agent->transform()->position().x;
    EXPECT_GT(x, -6.5f);
    EXPECT_LT(x, -4.0f);
    EXPECT_LE(agent->velocity().magnitude(), 5.0f + 1e-3f);
    agent->Stop();
    Steps(20);
    EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
    const float stopped = agent->transform()->position().x;
    Steps(20);
    EXPECT_FLOAT_EQ(agent->transform()->position().x, stopped);
    // Stop kept the path, so the agent goes on without a new SetDestination. From x near -5 to 13
    // takes about 3.6 s at full speed, well within the 6 s that follow.
    agent->Resume();
    Steps(300);
    EXPECT_NEAR(agent->transform()->position().x, 13, 0.1f);  // 2 short of the end
    EXPECT_LE(agent->remainingDistance(), 2.0f + 1e-3f);
    EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavTest, OffMeshLinksAreCrossed) {
    Box("near", {-6, -0.5f, 0}, {10, 1, 6});  // x -11 to -1
    Box("far", {6, -0.5f, 0}, {10, 1, 6});    // x 1 to 11: a gap of 2 between
    GameObject* from = GameObject::Create("from", level);
    from->transform()->SetPosition({-1.2f, 0, 0});
    GameObject* to = GameObject::Create("to", level);
    to->transform()->SetPosition({1.2f, 0, 0});
    // The link sits on the level itself, inside the subtree that Bake collects.
    auto* link = level->AddComponent<OffMeshLink>();
    link->startTransform = from->transform();
    link->endTransform = to->transform();
    auto data = Bake();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->linkCount(), 1);

    for (bool automatic : {true, false}) {
        NavMeshAgent* agent = Agent({-8, 0, 0});
        agent->autoTraverseOffMeshLink = automatic;
        ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
        EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
        bool onLink = false;
        OffMeshLinkData seen;
        for (int i = 0; i < 600 && agent->remainingDistance() > 0.01f; ++i) {
            Steps(1);
            if (agent->isOnOffMeshLink()) {
                onLink = true;
                // Copied while the agent is on the link, because the checks follow only after it
                // has left.
                seen = agent->currentOffMeshLinkData();
                if (!automatic) {
                    Steps(10);  // it waits at the start
                    EXPECT_TRUE(agent->isOnOffMeshLink());
                    EXPECT_LT(agent->transform()->position().x, -0.5f);
                    // Moves the agent to the far end at once, with no step in between: x goes from
                    // below -0.5 to above 0.5.
                    agent->CompleteOffMeshLink();
                    EXPECT_FALSE(agent->isOnOffMeshLink());
                    EXPECT_GT(agent->transform()->position().x, 0.5f);
                }
            }
        }
        EXPECT_TRUE(onLink) << automatic;
        EXPECT_TRUE(seen.valid);
        EXPECT_TRUE(seen.activated);
        EXPECT_STREQ(OffMeshLinkTypeName(seen.linkType), "LinkTypeManual");
        EXPECT_NEAR(seen.startPos.x, -1.2f, 0.5f);
        EXPECT_NEAR(seen.endPos.x, 1.2f, 0.5f);
        EXPECT_NEAR(agent->transform()->position().x, 8, 0.05f) << automatic;
        Destroy(agent->gameObject());
        Steps(1);
    }
}

TEST_F(NavTest, MeshAssetsRoundTripAndBadBytesAreRefused) {
    RegisterNavTypes();
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto data = Bake();
    ASSERT_NE(data, nullptr);
    const std::vector<uint8_t> bytes = data->ToBytes();
    const AssetSource src{"level_nav", NavMeshData::StaticClassName(), bytes};
    auto loaded = AssetCast<NavMeshData>(AssetFactory::Read(src));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->polygonCount(), data->polygonCount());
    // The agent has to start without a mesh, so that the refused SetDestination can be seen before
    // the loaded mesh takes it up.
    NavMesh::RemoveAllNavMeshData();
    NavMeshAgent* agent = Agent({-3, 0, 0});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({3, 0, 0}));
    EXPECT_TRUE(m_Log->Contains("SetDestination\" can only be called on an active agent"));
    ASSERT_TRUE(NavMesh::AddNavMeshData(loaded));
    Steps(1);  // placed at its next step
    ASSERT_TRUE(agent->SetDestination({3, 0, 3}));
    Steps(200);
    EXPECT_NEAR(agent->transform()->position().x, 3, 0.05f);

    // Damaged files give nothing and leave the mesh as it was.
    auto damaged = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b = bytes;
        if (at < b.size()) b[at] = value;
        return b;
    };
    // The tile is the last part of the file, so its start is found from the end.
    const size_t tileAt = bytes.size() - data->tile().size();
    // Where Detour's nearest-point search reads through a null vertex: a ground
    // polygon whose detail mesh has no triangles, or none with an edge marked as the
    // polygon's boundary; bounds whose squared distances overflow.
    dtMeshHeader h;
    std::memcpy(&h, data->tile().data(), sizeof h);
    // Detour pads each block of a tile to a multiple of 4 bytes; 13 becomes 16.
    auto align4 = [](size_t n) { return (n + 3) & ~size_t(3); };
    // The blocks follow one another in this order: header, vertices of three floats, polygons,
    // links, detail meshes, then detail vertices and detail triangles. An offset is the padded sum
    // of the blocks before it.
    const size_t detailAt = tileAt + align4(sizeof(dtMeshHeader)) + align4(12 * static_cast<size_t>(h.vertCount)) +
                            align4(sizeof(dtPoly) * static_cast<size_t>(h.polyCount)) +
                            align4(sizeof(dtLink) * static_cast<size_t>(h.maxLinkCount));
    const size_t trisAt = detailAt + align4(sizeof(dtPolyDetail) * static_cast<size_t>(h.detailMeshCount)) +
                          align4(12 * static_cast<size_t>(h.detailVertCount));
    dtPolyDetail first;
    std::memcpy(&first, &bytes[detailAt], sizeof first);
    ASSERT_GT(first.triCount, 0);
    std::vector<uint8_t> inner = bytes;
    // A detail triangle is four bytes, three vertex indices and then the edge flags; clearing the
    // fourth leaves no edge of this polygon marked as boundary.
    for (size_t t = first.triBase; t < first.triBase + first.triCount; ++t) inner[trisAt + 4 * t + 3] = 0;
    // A tree node whose escape index is the least integer.
    std::vector<uint8_t> escape = bytes;
    const size_t bvAt = trisAt + align4(4 * static_cast<size_t>(h.detailTriCount));
    const int32_t least = INT32_MIN;
    ASSERT_GT(h.bvNodeCount, 0);
    // Detour negates a negative i to get the number of nodes to skip, and the negative of
    // INT32_MIN does not fit in 32 bits.
    std::memcpy(&escape[bvAt + sizeof(dtBVNode) * static_cast<size_t>(h.bvNodeCount - 1) + offsetof(dtBVNode, i)], &least,
                sizeof least);
    std::vector<uint8_t> far = bytes;
    const float huge = 1e30f;
    // Element 2 is z. 1e30 squared is 1e60, far above a float's largest value of about 3.4e38.
    std::memcpy(&far[tileAt + offsetof(dtMeshHeader, bmax) + 2 * sizeof(float)], &huge, sizeof huge);
    // Header fields are 4 bytes each, so tileAt + 6 * 4 + 1 is the second byte of the field at
    // index 6; on a little-endian machine 0x7f there makes the count at least 32512.
    std::vector<std::vector<uint8_t>> bad = {
        {},
        std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)),
        damaged(0, 'X'),
        damaged(tileAt, 0),                            // Detour's magic
        damaged(tileAt + 6 * 4 + 1, 0x7f),             // the polygon count
        damaged(tileAt + 7 * 4 + 2, 0x40),             // the vertex count
        damaged(tileAt + 14 * 4 + 3, 0x7f),            // the off-mesh base
        damaged(detailAt + offsetof(dtPolyDetail, triCount), 0),  // no detail triangles
        inner,
        far,
        escape,
    };
    for (const auto& b : bad) {
        // Cleared each time, so that the message found belongs to this set of bytes.
        m_Log->Clear();
        const AssetSource s{"broken", NavMeshData::StaticClassName(), b};
        EXPECT_EQ(AssetFactory::Read(s), nullptr) << b.size();
        EXPECT_TRUE(m_Log->Contains("not a navigation mesh")) << b.size();
    }
    EXPECT_FALSE(NavMesh::AddNavMeshData(nullptr));
    EXPECT_EQ(NavMesh::current(), loaded);
}

// A tile of sound polygons but bounds a few nanometres deep: Detour walks the grid
// cells a query's box covers, which were as small as the tile. Queries end at once.
TEST_F(NavTest, AMeshWithAlmostNoDepthAnswersQueriesAtOnce) {
    Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    auto data = Bake();
    ASSERT_NE(data, nullptr);
    std::vector<uint8_t> bytes = data->ToBytes();
    const size_t tileAt = bytes.size() - data->tile().size();
    const float thin[2] = {0.0f, 3e-9f};  // bmin.z, bmax.z
    std::memcpy(&bytes[tileAt + offsetof(dtMeshHeader, bmin) + 2 * sizeof(float)], &thin[0], sizeof(float));
    std::memcpy(&bytes[tileAt + offsetof(dtMeshHeader, bmax) + 2 * sizeof(float)], &thin[1], sizeof(float));
    auto flat = NavMeshData::FromBytes("flat", bytes);
    ASSERT_NE(flat, nullptr);
    ASSERT_TRUE(NavMesh::AddNavMeshData(flat));
    NavMeshHit hit;
    NavMeshPath path;
    // The query results are ignored: with such bounds only the time counts, taken from a clock
    // that does not jump.
    const auto t0 = std::chrono::steady_clock::now();
    (void)NavMesh::SamplePosition({0, 0, 0}, hit, 10, NavMesh::AllAreas);
    (void)NavMesh::CalculatePath({-3, 0, 0}, {3, 0, 3}, NavMesh::AllAreas, path);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
}

TEST_F(NavTest, NothingWalkableBuildsNothing) {
    Box("pillar", {0, 5, 0}, {0.5f, 10, 0.5f});  // too narrow to stand on
    // Collected and built by hand, since Bake would count the expected null as a failure.
    std::vector<NavMeshBuildSource> sources;
    std::vector<NavMeshLinkData> links;
    NavMeshBuilder::CollectSources(level, Physics::AllLayers, sources, links);
    EXPECT_EQ(NavMeshBuilder::Build({}, sources, links), nullptr);
    EXPECT_EQ(NavMeshBuilder::Build({}, {}, {}), nullptr);
    // One error from each of the two builds.
    EXPECT_EQ(m_Log->errors().size(), 2u);
}

}  // namespace
