#pragma once
// A navigation agent: moves its object over the runtime's navigation mesh
// towards a destination, around what the mesh leaves out, accelerating up to
// `speed`, turning at `angularSpeed` and slowing to stop `stoppingDistance`
// short of the end. Agents move in the fixed steps, after the physics.
//
//   auto* agent = hero->AddComponent<engine::NavMeshAgent>();
//   agent->SetDestination(target);            // the path is found at once
//   ... agent->remainingDistance() <= agent->stoppingDistance() ...
//
// Off-mesh links: an agent reaching one crosses it in a straight line at its
// speed when autoTraverseOffMeshLink is on; otherwise it waits at the start
// (isOnOffMeshLink) until CompleteOffMeshLink puts it at the end. The agent is
// placed on the mesh when it is enabled or a mesh is added: its object must
// stand within about its height of a walkable surface.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/OffMeshLink.h"

namespace engine {

namespace detail {
struct AgentState;
}

class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    // Finds the path now; false (with an error) when the agent is not on a
    // mesh or no mesh point lies near the target.
    bool SetDestination(Vector3 target);
    // The end of the current path (the mesh point nearest to what was asked).
    Vector3 destination() const;
    void ResetPath();
    bool hasPath() const;
    bool pathPending() const { return false; }  // paths are found at once
    NavMeshPathStatus pathStatus() const;
    // Along the path from the agent to its end; 0 without a path.
    float remainingDistance() const;
    const NavMeshPath& path() const;
    Vector3 steeringTarget() const;

    bool isStopped() const { return m_IsStopped; }
    void SetIsStopped(bool stopped) { m_IsStopped = stopped; }
    void Stop() { m_IsStopped = true; }
    void Resume() { m_IsStopped = false; }
    // Puts the agent on the mesh at the point nearest `position`; the path is dropped.
    bool Warp(Vector3 position);

    Vector3 velocity() const { return m_Velocity; }
    void SetVelocity(Vector3 v) { m_Velocity = v; }
    Vector3 desiredVelocity() const { return m_DesiredVelocity; }
    // Where the simulation has the agent (the object too, with updatePosition).
    Vector3 nextPosition() const;
    bool isOnNavMesh() const;
    bool isOnOffMeshLink() const;
    OffMeshLinkData currentOffMeshLinkData() const;
    // Ends the link the agent is on: it stands at the link's end.
    void CompleteOffMeshLink();

    float speed = 3.5f;
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    bool autoTraverseOffMeshLink = true;
    bool updatePosition = true;
    bool updateRotation = true;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // the object stands this high above the mesh
    int32_t areaMask = NavMesh::AllAreas;

    // Engine internal: one step of the simulation.
    void EngineStep(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Place(Vector3 position, bool quiet);
    bool Plan(Vector3 target);
    int Corners(float* out);
    void UpdatePath(const float* corners, int count);
    void WriteTransform(Vector3 previous, float dt);

    std::unique_ptr<detail::AgentState> m_State;
    Vector3 m_Velocity, m_DesiredVelocity;
    bool m_IsStopped = false;
};

}  // namespace engine
