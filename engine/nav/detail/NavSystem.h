#pragma once
// The navigation state of one runtime: the Detour mesh and query of its
// current NavMeshData and the agents that walk on it, stepped in the fixed
// steps. Internal to engine/nav.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/OffMeshLink.h"

namespace engine {
class NavMeshAgent;
class Runtime;
}  // namespace engine

namespace engine::detail {

constexpr int kMaxPathPolys = 256;
constexpr int kMaxCorners = 32;

struct AgentState {
    dtPathCorridor corridor;
    uint64_t generation = 0;  // of the mesh it was placed on; 0: not placed
    bool warnedOffMesh = false;
    bool hasPath = false;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    Vector3 position;       // on the mesh (feet)
    Vector3 lastWritten;    // the object's position as the agent last put it
    bool written = false;
    Vector3 destination;
    float remaining = 0;
    NavMeshPath path;       // corners from the agent to the end
    unsigned char flags[kMaxCorners] = {};
    dtPolyRef polys[kMaxCorners] = {};
    // The link being crossed.
    bool onLink = false;
    bool linkReachedStart = false;
    OffMeshLinkData link;
    dtQueryFilter filter;
};

class NavSystem {
public:
    explicit NavSystem(Runtime& rt);
    ~NavSystem();
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;
    bool Alive() const { return m_Hook.Connected(); }
    static NavSystem& Get();
    static NavSystem* Find();

    bool SetData(std::shared_ptr<NavMeshData> data);
    void Clear();
    const std::shared_ptr<NavMeshData>& data() const { return m_Data; }
    dtNavMeshQuery* query() { return m_Mesh ? m_Query.get() : nullptr; }
    const dtNavMesh* mesh() const { return m_Mesh; }
    uint64_t generation() const { return m_Generation; }

    void Add(NavMeshAgent* a);
    void Remove(NavMeshAgent* a);
    void Step(float dt);

    // The polygon nearest `p` within the half extents; 0 when none.
    dtPolyRef Nearest(Vector3 p, Vector3 halfExtents, const dtQueryFilter& f, Vector3& onMesh) const;

private:
    Connection m_Hook;
    std::shared_ptr<NavMeshData> m_Data;
    dtNavMesh* m_Mesh = nullptr;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> m_Query;
    uint64_t m_Generation = 0;
    std::vector<NavMeshAgent*> m_Agents;
};

}  // namespace engine::detail
