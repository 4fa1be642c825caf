/*
 * Walks an agent along a Detour path corridor. Placing the agent snaps it to the nearest mesh
 * point and starts the corridor there; planning needs that place and fills the corridor with
 * polygons towards the target. A step then fetches the next corners, steers at the first, moves
 * the corridor, takes the position it allows and writes that to the transform. Off-mesh links
 * interrupt this: the corridor jumps to the far side first and the position follows. The shared
 * state counts as placed only while its mesh generation matches the current one.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/detail/NavSystem.h"

namespace engine {

namespace {

using detail::NavSystem;

// Detour takes points as three floats. The way back, passing &v.x, relies on x, y and z lying side
// by side in Vector3.
Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// Lands exactly on the target once it is within maxDelta, so repeated calls never overshoot. The
// test for zero length keeps a negative maxDelta from dividing by zero.
Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
    const Vector3 d = target - cur;
    const float len = d.magnitude();
    if (len <= maxDelta || len == 0) return target;
    return cur + d * (maxDelta / len);
}

// The shorter signed turn, within -180 to 180: from 350 to 10, fmod leaves -340 and adding 360
// gives 20.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The agent is nowhere: no place on the mesh, no path.
void Unplace(detail::AgentState& s) {
    // Generation 0 stands for "not placed". warnedOffMesh is left alone, so that repeated failed
    // placements log one warning.
    s.generation = 0;
    s.hasPath = false;
    s.onLink = false;
    s.path.ClearCorners();
    s.remaining = 0;
}

}  // namespace

NavMeshAgent::NavMeshAgent() : m_State(std::make_unique<detail::AgentState>()) {
    // The corridor needs its polygon buffer before any reset or setCorridor.
    m_State->corridor.init(detail::kMaxPathPolys);
}

NavMeshAgent::~NavMeshAgent() {
    if (!Runtime::HasCurrent()) return;
    if (auto* n = NavSystem::Find()) n->Remove(this);
}

void NavMeshAgent::OnEnable() {
    NavSystem::Get().Add(this);
    Place(transform()->position() - Vector3{0, baseOffset, 0}, false);
}

void NavMeshAgent::OnDisable() {
    if (auto* n = NavSystem::Find()) n->Remove(this);
    detail::AgentState& s = *m_State;
    Unplace(s);
    m_Velocity = m_DesiredVelocity = {};
}

// A place taken under another generation does not count, because its polygon references belong to
// that mesh; EngineStep then places the agent anew.
bool NavMeshAgent::isOnNavMesh() const {
    auto* n = NavSystem::Find();
    return n && n->query() && m_State->generation != 0 && m_State->generation == n->generation();
}

// Drops the old place and path before searching, so a failure leaves the agent nowhere. The
// warning is logged once, until a placement succeeds again.
bool NavMeshAgent::Place(Vector3 position, bool quiet) {
    detail::AgentState& s = *m_State;
    Unplace(s);
    NavSystem& n = NavSystem::Get();
    if (!n.query()) return false;
    // Detour's include flags are 16 bits wide: AllAreas (-1) becomes 0xffff, which lets every flag
    // through.
    s.filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    // A radius of 0.5 searches 1.5 across; a radius of 0.1 would give 0.7 and is raised to 1.
    const float across = std::max(radius * 2.0f + 0.5f, 1.0f);
    Vector3 on;
    const dtPolyRef ref = n.Nearest(position, {across, std::max(height, 1.0f), across}, s.filter, on);
    if (!ref) {
        if (!quiet && !s.warnedOffMesh)
            Debug::LogWarning("Failed to create agent because it is not close enough to the NavMesh (" + name() + ")");
        s.warnedOffMesh = true;
        return false;
    }
    s.corridor.reset(ref, &on.x);
    s.position = on;
    s.generation = n.generation();
    s.warnedOffMesh = false;
    return true;
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!isActiveAndEnabled()) return false;
    m_Velocity = m_DesiredVelocity = {};
    if (!Place(position, false)) return false;
    // Previous and new position are the same here, so the rotation is not touched.
    WriteTransform(m_State->position, 0);
    return true;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled() || !isOnNavMesh()) {
        Debug::LogError("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
        return false;
    }
    return Plan(target);
}

// Requires a placed agent, since the search starts at the corridor's first polygon. On success the
// corners and remaining distance are valid at once, without waiting for a step.
bool NavMeshAgent::Plan(Vector3 target) {
    detail::AgentState& s = *m_State;
    NavSystem& n = NavSystem::Get();
    dtNavMeshQuery* q = n.query();
    s.filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    Vector3 end;
    const dtPolyRef endRef = n.Nearest(target, {2.0f, std::max(height * 2, 2.0f), 2.0f}, s.filter, end);
    if (!q || !endRef || !s.corridor.getFirstPoly()) {
        s.hasPath = false;
        s.status = NavMeshPathStatus::PathInvalid;
        s.path.ClearCorners();
        s.remaining = 0;
        return false;
    }
    dtPolyRef polys[detail::kMaxPathPolys];
    int count = 0;
    const Vector3 start = V(s.corridor.getPos());
    const dtStatus st = q->findPath(s.corridor.getFirstPoly(), endRef, &start.x, &end.x, &s.filter, polys, &count,
                                    detail::kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) {
        s.hasPath = false;
        s.status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    // When the target cannot be reached, findPath returns the way to the polygon nearest to it, so
    // the last polygon differs from endRef. The destination then becomes the point of that polygon
    // closest to the target.
    const bool partial = polys[count - 1] != endRef;
    if (partial) {
        float closest[3];
        q->closestPointOnPoly(polys[count - 1], &end.x, closest, nullptr);
        end = V(closest);
    }
    s.corridor.setCorridor(&end.x, polys, count);
    s.destination = end;
    s.hasPath = true;
    s.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    float corners[detail::kMaxCorners * 3];
    // Corners fills the array before UpdatePath runs, and also sets the flags that UpdatePath
    // reads for the same corners.
    UpdatePath(corners, Corners(corners));
    return true;
}

// Returns at most kMaxCorners corners ahead of the agent, with their flags and polygons in the
// state. Detour drops corners the agent already stands on, so 0 with a path means its end is
// reached.
int NavMeshAgent::Corners(float* out) {
    detail::AgentState& s = *m_State;
    dtNavMeshQuery* q = NavSystem::Get().query();
    if (!q || !s.hasPath) return 0;
    return s.corridor.findCorners(out, s.flags, s.polys, detail::kMaxCorners, q, &s.filter);
}

// Measures along the corners from the agent: from (0,0,0) by (3,0,0) to (3,0,4) is 3 + 4 = 7. If
// the last corner fetched is not the path's end, the distance is infinite, so a comparison with
// stoppingDistance cannot succeed early.
void NavMeshAgent::UpdatePath(const float* corners, int count) {
    detail::AgentState& s = *m_State;
    s.path.corners.clear();
    s.path.status = s.hasPath ? s.status : NavMeshPathStatus::PathInvalid;
    if (!s.hasPath) {
        s.remaining = 0;
        return;
    }
    s.path.corners.push_back(s.position);
    float total = 0;
    Vector3 prev = s.position;
    for (int i = 0; i < count; ++i) {
        const Vector3 c = V(corners + 3 * i);
        total += (c - prev).magnitude();
        s.path.corners.push_back(c);
        prev = c;
    }
    // Past the corners fetched the rest of the way is not known.
    const bool known = count == 0 || (s.flags[count - 1] & DT_STRAIGHTPATH_END);
    s.remaining = known ? total : std::numeric_limits<float>::infinity();
}

void NavMeshAgent::ResetPath() {
    detail::AgentState& s = *m_State;
    s.hasPath = false;
    s.status = NavMeshPathStatus::PathInvalid;
    s.path.ClearCorners();
    s.remaining = 0;
    // Shrinks the corridor to the polygon under the agent, which stays placed and can plan again.
    if (s.corridor.getFirstPoly()) s.corridor.reset(s.corridor.getFirstPoly(), &s.position.x);
}

Vector3 NavMeshAgent::destination() const { return m_State->hasPath ? m_State->destination : m_State->position; }
bool NavMeshAgent::hasPath() const { return m_State->hasPath; }
NavMeshPathStatus NavMeshAgent::pathStatus() const { return m_State->status; }
float NavMeshAgent::remainingDistance() const { return m_State->hasPath ? m_State->remaining : 0.0f; }
const NavMeshPath& NavMeshAgent::path() const { return m_State->path; }
Vector3 NavMeshAgent::nextPosition() const { return m_State->position; }
bool NavMeshAgent::isOnOffMeshLink() const { return m_State->onLink; }

Vector3 NavMeshAgent::steeringTarget() const {
    const auto& c = m_State->path.corners;
    // The first corner is the agent's own position, so the next one to walk to is the second.
    return c.size() > 1 ? c[1] : m_State->position;
}

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const { return m_State->onLink ? m_State->link : OffMeshLinkData{}; }

void NavMeshAgent::CompleteOffMeshLink() {
    detail::AgentState& s = *m_State;
    if (!s.onLink) return;
    const Vector3 before = s.position;
    s.onLink = false;
    // Only the position has to jump; the corridor moved to the far end when the link was taken.
    s.position = s.link.endPos;
    m_Velocity = {};
    WriteTransform(before, 0);
    float corners[detail::kMaxCorners * 3];
    UpdatePath(corners, Corners(corners));
}

void NavMeshAgent::WriteTransform(Vector3 previous, float dt) {
    detail::AgentState& s = *m_State;
    Transform* t = transform();
    if (updatePosition) {
        t->SetPosition(s.position + Vector3{0, baseOffset, 0});
        // Read back from the transform, because EngineStep compares this with the transform to
        // notice moves made by game code.
        s.lastWritten = t->position();
        s.written = true;
    }
    if (updateRotation) {
        const Vector3 d = s.position - previous;
        const Vector3 flat{d.x, 0, d.z};
        // Too short a move has no usable direction, so the object keeps its facing.
        if (flat.sqrMagnitude() > 1e-10f) {
            const float want = std::atan2(flat.x, flat.z) * Mathf::Rad2Deg;
            const float have = t->eulerAngles().y;
            const float turn = DeltaAngle(have, want);
            const float limit = angularSpeed * dt;
            // At 120 degrees per second and a dt of 0.02 the limit is 2.4: from 350 towards 10 the
            // yaw becomes 352.4. With a dt of 0 it stays as it is.
            const float yaw = std::fabs(turn) <= limit ? want : have + (turn > 0 ? limit : -limit);
            t->SetRotation(Quaternion::Euler(0, yaw, 0));
        }
    }
}

// One step; dt must be above zero, as velocities are distances divided by it.
void NavMeshAgent::EngineStep(float dt) {
    detail::AgentState& s = *m_State;
    NavSystem& n = NavSystem::Get();
    Transform* t = transform();
    if (!isOnNavMesh()) {
        if (!n.query() || !Place(t->position() - Vector3{0, baseOffset, 0}, s.generation == 0 && s.warnedOffMesh))
            return;
    }
    dtNavMeshQuery* q = n.query();
    s.filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));

    // Moved by game code: start again from there, on the same way if it had one.
    if (updatePosition && s.written && (t->position() - s.lastWritten).sqrMagnitude() > 1e-8f) {
        // Place clears hasPath, so whether there was a path has to be remembered first.
        const bool had = s.hasPath;
        const Vector3 target = s.destination;
        if (!Place(t->position() - Vector3{0, baseOffset, 0}, false)) return;
        if (had) Plan(target);
    }
    // Taken after any new placement, so that a jump made by game code does not count as velocity.
    const Vector3 before = s.position;

    if (s.onLink) {
        if (!autoTraverseOffMeshLink) {
            m_Velocity = m_DesiredVelocity = {};
            return;
        }
        // Two legs: first to the link's exact start, then across to its end. They bypass the
        // corridor, as there is no mesh to constrain the crossing.
        const Vector3 goal = s.linkReachedStart ? s.link.endPos : s.link.startPos;
        s.position = MoveTowards(s.position, goal, speed * dt);
        if ((s.position - goal).sqrMagnitude() < 1e-8f) {
            if (!s.linkReachedStart)
                s.linkReachedStart = true;
            else
                s.onLink = false;  // across: the corridor already stands at the far end
        }
        m_Velocity = m_DesiredVelocity = (s.position - before) / dt;
        WriteTransform(before, dt);
        if (!s.onLink) {
            float corners[detail::kMaxCorners * 3];
            UpdatePath(corners, Corners(corners));
        }
        return;
    }

    float corners[detail::kMaxCorners * 3];
    // A stopped agent gets no corners and thus a desired velocity of zero: it slows by its
    // acceleration and keeps its path.
    const int count = m_IsStopped ? 0 : Corners(corners);
    if (s.hasPath && !m_IsStopped && count == 0) {
        // Standing on the end: nothing is left to walk.
        UpdatePath(corners, 0);
        m_Velocity = m_DesiredVelocity = {};
        return;
    }

    Vector3 desired;
    bool finalCorner = false;
    float toCorner = 0;
    Vector3 dir;
    if (count > 0) {
        const Vector3 corner = V(corners);
        // An off-mesh link starts here: take it.
        if ((s.flags[0] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) &&
            Vector3::Distance(Vector3{corner.x, 0, corner.z}, Vector3{s.position.x, 0, s.position.z}) <
                std::max({radius * 0.5f, speed * dt * 1.5f, 0.05f})) {
            // Only horizontal distance counts above. With radius 0.5, speed 3.5 and dt 0.02 the
            // reach is the largest of 0.25, 0.105 and 0.05; the speed term keeps a fast agent from
            // stepping past the start.
            dtPolyRef refs[2];
            float start[3], end[3];
            // On success the corridor already stands beyond the link while the position stays on
            // the near side. On failure the agent walks on as usual.
            if (s.corridor.moveOverOffmeshConnection(s.polys[0], refs, start, end, q)) {
                s.onLink = true;
                s.linkReachedStart = false;
                s.link = {true, true, V(start), V(end), OffMeshLinkType::LinkTypeManual};
                m_DesiredVelocity = {};
                if (!autoTraverseOffMeshLink) m_Velocity = {};
                return;
            }
        }
        UpdatePath(corners, count);
        finalCorner = count == 1 && (s.flags[0] & DT_STRAIGHTPATH_END);
        dir = corner - s.position;
        toCorner = dir.magnitude();
        dir = toCorner > 1e-6f ? dir / toCorner : Vector3{};
        const bool arrived = (s.flags[count - 1] & DT_STRAIGHTPATH_END) && s.remaining <= std::max(stoppingDistance, 1e-4f);
        if (arrived) {
            m_Velocity = m_DesiredVelocity = {};
            return;
        }
        {
            // Braking caps the speed at the one that acceleration can still bring to rest in the
            // distance left, sqrt(2ad): at 8 with 0.25 to go, 2 units per second.
            float sp = speed;
            if (autoBraking && (s.flags[count - 1] & DT_STRAIGHTPATH_END))
                sp = std::min(sp, std::sqrt(2.0f * acceleration * std::max(0.0f, s.remaining - stoppingDistance)));
            desired = dir * sp;
        }
    }
    m_DesiredVelocity = desired;
    Vector3 v = MoveTowards(m_Velocity, desired, acceleration * dt);
    Vector3 step = v * dt;
    // The last stretch ends on the point, not past it.
    if (finalCorner && step.magnitude() > toCorner) step = dir * toCorner;
    if (step.sqrMagnitude() > 0) {
        const Vector3 target = s.position + step;
        // The corridor keeps the move on the mesh, sliding along its borders, so the position must
        // be read back rather than set to the target.
        s.corridor.movePosition(&target.x, q, &s.filter);
        s.position = V(s.corridor.getPos());
    }
    // Uses the distance really covered, so an agent held back by a border accelerates again from
    // its true speed.
    m_Velocity = (s.position - before) / dt;
    if (s.hasPath && step.sqrMagnitude() > 0) UpdatePath(corners, Corners(corners));
    WriteTransform(before, dt);
}

}  // namespace engine
