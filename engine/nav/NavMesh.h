#pragma once
// Navigation meshes (Recast builds them, Detour walks them): the walkable
// surface of a scene for agents of one size, with off-mesh links between
// places an agent cannot walk between (a jump, a ladder).
//
//   std::vector<engine::NavMeshBuildSource> sources;
//   std::vector<engine::NavMeshLinkData> links;
//   engine::NavMeshBuilder::CollectSources(level, engine::Physics::AllLayers, sources, links);
//   auto data = engine::NavMeshBuilder::Build({}, sources, links);   // or an asset "NavMeshData"
//   engine::NavMesh::AddNavMeshData(data);                            // agents walk on it
//
// A runtime has one navigation mesh at a time; adding another replaces it.
// Surfaces count as floors where their triangles face up (clockwise seen from
// above, as meshes are wound).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Bounds.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Mesh;

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

struct NavMeshHit {
    Vector3 position;
    Vector3 normal{0, 1, 0};
    float distance = 0;
    bool hit = false;
};

// Corners of a path from its start to its end, as an agent walks it.
struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
};

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentSlope = 45.0f;  // degrees
    float agentClimb = 0.4f;   // the highest step walked up
    float voxelSize = 0;       // 0: a third of the radius
    float minRegionArea = 2.0f;  // smaller islands are dropped (square units)
};

// Triangles in world space that agents may walk on or must walk around.
struct NavMeshBuildSource {
    std::vector<Vector3> vertices;
    std::vector<int32_t> indices;  // three per triangle
    static NavMeshBuildSource FromMesh(const Mesh& mesh, const Matrix4x4& localToWorld);
    // A solid box (its top walkable): centre and size in the frame of the matrix.
    static NavMeshBuildSource FromBox(Vector3 center, Vector3 size, const Matrix4x4& localToWorld);
};

// A link between two points of the mesh, each end within about two agent
// radii of a walkable surface.
struct NavMeshLinkData {
    Vector3 startPosition;
    Vector3 endPosition;
    bool bidirectional = true;
    int area = 0;
};

// A built navigation mesh, as an asset ("NavMeshData") or from the builder.
class NavMeshData : public Asset {
public:
    explicit NavMeshData(std::string name = {}) : Asset(std::move(name)) {}
    static const std::string& StaticClassName();
    const std::string& ClassName() const override { return StaticClassName(); }

    // Our own file form: a header, the agent settings, the mesh tile.
    std::vector<uint8_t> ToBytes() const;
    // Null, with an error logged, for bytes that are not a whole, consistent mesh.
    static std::shared_ptr<NavMeshData> FromBytes(std::string name, const std::vector<uint8_t>& bytes);

    const NavMeshBuildSettings& settings() const { return m_Settings; }
    Bounds bounds() const { return m_Bounds; }
    int polygonCount() const { return m_PolygonCount; }
    int linkCount() const { return m_LinkCount; }
    // Engine internal: the Detour tile.
    const std::vector<uint8_t>& tile() const { return m_Tile; }

private:
    friend class NavMeshBuilder;
    NavMeshBuildSettings m_Settings;
    Bounds m_Bounds;
    int m_PolygonCount = 0;
    int m_LinkCount = 0;
    std::vector<uint8_t> m_Tile;
};

class NavMeshBuilder {
public:
    // Null, with an error logged, when nothing is walkable.
    static std::shared_ptr<NavMeshData> Build(const NavMeshBuildSettings& settings,
                                              const std::vector<NavMeshBuildSource>& sources,
                                              const std::vector<NavMeshLinkData>& links = {},
                                              std::string name = "NavMesh");
    // The scene geometry under `root` (every loaded scene when null): the shapes
    // of enabled 3D colliders (not triggers) on the layers of `layerMask`, and
    // the enabled OffMeshLink components.
    static void CollectSources(GameObject* root, int32_t layerMask, std::vector<NavMeshBuildSource>& sources,
                               std::vector<NavMeshLinkData>& links);
};

class NavMesh {
public:
    static constexpr int32_t AllAreas = -1;
    // Makes `data` the runtime's mesh; false (nothing changed) when unusable.
    static bool AddNavMeshData(std::shared_ptr<NavMeshData> data);
    static void RemoveAllNavMeshData();
    static std::shared_ptr<NavMeshData> current();
    // The nearest point of the mesh within maxDistance.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int32_t areaMask = AllAreas);
    // The path between the mesh points nearest to source and target.
    static bool CalculatePath(Vector3 source, Vector3 target, int32_t areaMask, NavMeshPath& path);
};

// Registers the "NavMeshData" asset reader and the navigation components'
// template types (NavMeshAgent, OffMeshLink). Later calls do nothing.
void RegisterNavTypes();

}  // namespace engine
