/*
 * Implements the movement, navigation and physics actions that script states run on scene objects.
 * A typical node resolves its object or component when its state is entered, and its DoAction then
 * reads parameters, makes an engine call and writes results back into other parameters.
 * Component-based nodes keep the controller, agent or body found at the start, so a failed lookup
 * there stops the node before any work is done. The steering nodes follow their own path: Setup
 * configures the agent once, and Step then renews the destination on updates.
 * RegisterStockMotionActions, at the end, ties the node types to their script names, base types
 * and fields.
 */
#include "client/script/stock/StockMotion.h"

#include <algorithm>
#include <cmath>

#include "client/script/NodeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace StateMachine::Action {
namespace {

engine::Vector3 ForwardOf(const engine::Transform* t) { return t->rotation() * engine::Vector3{0, 0, 1}; }
engine::Vector3 UpOf(const engine::Transform* t) { return t->rotation() * engine::Vector3{0, 1, 0}; }

// Lengths of 1e-5 or less give the zero vector instead of a division by almost nothing, so callers
// must expect a result with no direction when two points coincide.
engine::Vector3 Unit(engine::Vector3 v) {
    const float m = v.magnitude();
    return m > 1e-5f ? v * (1.0f / m) : engine::Vector3{};
}

// The operand order decides the sign in SignedAngleRadians: forward (0,0,1) crossed with (1,0,0)
// gives (0,1,0), so a turn towards +X counts as positive when up is +Y.
engine::Vector3 Cross(engine::Vector3 a, engine::Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A missing object reads as the world origin, which looks the same as an object standing there.
// Callers that must tell the two apart test GameObjectOf first, as Seek::Setup does.
engine::Vector3 PositionOf(const std::shared_ptr<ObjectParameter>& p) {
    engine::GameObject* go = GameObjectOf(p);
    return go ? go->transform()->position() : engine::Vector3{};
}

// Creates a new parameter on every call, so no two nodes share one default object and changing a
// value in one leaves the others alone.
std::shared_ptr<FloatParameter> FloatDefault(float v) {
    auto p = engine::AssetObject::Create<FloatParameter>();
    p->value = v;
    return p;
}

}  // namespace

// UnsignedAngle gives the size in degrees, the cross product against up gives the side, and the
// last factor turns degrees into radians. With f (0,0,1), t (1,0,0) and up (0,1,0), d is 1 and the
// result is 90 * 0.01745 = 1.571. A zero t has no direction and returns 0.
float SignedAngleRadians(engine::Vector3 f, engine::Vector3 t, engine::Vector3 up) {
    if (t.sqrMagnitude() <= 0) return 0;
    const float d = engine::Vector3::Dot(Cross(f, t), up);
    const float sign = d > 0 ? 1.0f : d < 0 ? -1.0f : 0.0f;
    return UnsignedAngle(f, t) * sign * 0.017453292f;
}

engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
    // Callers pass deltaTime times a speed, which can exceed 1 on a long frame; the clamp makes
    // such a step land on b rather than swing past it.
    t = std::clamp(t, 0.0f, 1.0f);
    float cos = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation are the same rotation. Flipping b when the dot product is
    // negative makes the blend take the shorter way round.
    if (cos < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cos = -cos;
    }
    float wa = 1 - t, wb = t;
    // For nearly equal rotations sin(angle) approaches 0 and the division would blow up, so the
    // plain linear weights above stay in use. Otherwise, halfway through a 90 degree turn, cos is
    // 0.707, angle is 0.785 and both weights are 0.383 / 0.707 = 0.541.
    if (cos < 0.9995f) {
        const float angle = std::acos(cos), s = std::sin(angle);
        wa = std::sin((1 - t) * angle) / s;
        wb = std::sin(t * angle) / s;
    }
    engine::Quaternion q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
    // Linear weights leave the result slightly shorter than unit length, so it is rescaled before
    // it is used as a rotation.
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return n > 0 ? engine::Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}

// Draws points in the cube from -1 to 1 and discards those outside the sphere. The sphere fills
// about 52% of the cube, so two draws are enough on average. Results fill the whole volume, not
// just the surface.
engine::Vector3 InsideUnitSphere() {
    for (;;) {
        const engine::Vector3 p{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1) return p;
    }
}

// The first DoAction runs on entry itself. A failed Begin only disables the node and does not call
// Finish, while a node without everyFrame finishes straight after its single run.
void FixedStepAction::OnEnter() {
    if (!Begin()) {
        enabled = false;
        return;
    }
    DoAction();
    if (!everyFrame) Finish();
}

// --- transforms -------------------------------------------------------------------

void GetPosition::DoAction() {
    if (!Obj()) return;
    const engine::Vector3 p = Obj()->transform()->position();
    Write(store, p);
    Write(x, p.x);
    Write(y, p.y);
    Write(z, p.z);
}
void GetEulerAngles::DoAction() {
    if (Obj()) Write(store, Obj()->transform()->eulerAngles());
}
void Forward::DoAction() {
    if (Obj()) Write(store, ForwardOf(Obj()->transform()));
}
void Up::DoAction() {
    if (Obj()) Write(store, UpOf(Obj()->transform()));
}
// Only the rotation is applied, so the object's position and scale do not affect the result.
void TransformDirection::DoAction() {
    if (Obj()) Write(store, Obj()->transform()->rotation() * Read(direction));
}
void TransformPoint::DoAction() {
    if (Obj()) Write(store, Obj()->transform()->TransformPoint(Read(position)));
}

// The vector runs from this object to the target. If either object is missing nothing is written
// and the outputs keep their earlier values; if the two coincide, normalized is the zero vector.
void GetDirection::DoAction() {
    engine::GameObject* t = GameObjectOf(target);
    if (!Obj() || !t) return;
    const engine::Vector3 d = t->transform()->position() - Obj()->transform()->position();
    Write(normalized, Unit(d));
    Write(magnitude, d.magnitude());
    Write(direction, d);
    Write(x, d.x);
    Write(y, d.y);
    Write(z, d.z);
}

// The offsets are drawn per axis, so the area is a square and not a circle: with range 10 a corner
// lies about 14.1 units away. Height stays the object's own unless setY is on.
void GetPositionInRange::DoAction() {
    if (!Obj()) return;
    const float r = Read(range);
    engine::Vector3 p = Obj()->transform()->position();
    p.x += engine::Random::Range(-r, r);
    p.z += engine::Random::Range(-r, r);
    if (Read(setY)) p.y += engine::Random::Range(-r, r);
    Write(store, p);
}

void SetPosition::DoAction() {
    if (!Obj()) return;
    engine::Transform* t = Obj()->transform();
    const float s = Read(smooth);
    // A smooth of 0 means jump straight to the position. Other values cover a share of the
    // remaining gap on each call: smooth 5 at a 0.02 second frame moves 10% of the way, so the
    // approach slows as it gets closer.
    if (s == 0)
        t->SetPosition(Read(position));
    else
        t->SetPosition(engine::Vector3::Lerp(t->position(), Read(position), engine::Time::deltaTime() * s));
}

void SetEulerAngles::DoAction() {
    if (!Obj()) return;
    engine::Transform* t = Obj()->transform();
    // The step is deltaTime times smooth, so a smooth of 0 keeps the current rotation, unlike in
    // SetPosition, and a product of 1 or more reaches the target angles at once.
    t->SetRotation(Slerp(t->rotation(), engine::Quaternion::Euler(Read(eulerAngles)),
                         engine::Time::deltaTime() * Read(smooth)));
}

LookAt::LookAt() {
    // Gives the node a +Y up vector of its own, so DoAction has a usable up direction when no
    // other is assigned.
    worldUp = engine::AssetObject::Create<Vector3Parameter>();
    worldUp->value = {0, 1, 0};
}

void LookAt::DoAction() {
    engine::GameObject* t = GameObjectOf(target);
    if (!Obj() || !t) return;
    engine::Transform* self = Obj()->transform();
    engine::Vector3 p = t->transform()->position();
    // Taking the object's own height for the target point keeps the line of sight level, so the
    // object turns towards the target without tilting up or down.
    if (Read(inY)) p.y = self->position().y;
    self->LookAt(p, Read(worldUp));
}

void LookAt2D::DoAction() {
    engine::GameObject* t = GameObjectOf(target);
    if (!Obj() || !t) return;
    const engine::Vector3 d = t->transform()->position() - Obj()->transform()->position();
    // Aims the local X axis at the target within the XY plane and ignores depth. A target straight
    // above, d = (0, 3), gives atan2 = 1.571 radians, which is 90 degrees about Z.
    Obj()->transform()->SetRotation(engine::Quaternion::Euler(0, 0, std::atan2(d.y, d.x) * 57.29578f));
}

bool SmoothLookAt::BeginObject() {
    // Both start from the current rotation, so the first blend begins without a snap and there is
    // a valid goal even if the first look direction is zero.
    lastRotation = desiredRotation = Obj()->transform()->rotation();
    return true;
}

void SmoothLookAt::DoAction() {
    if (!Obj()) return;
    engine::Transform* self = Obj()->transform();
    // A given target takes precedence over the fixed position.
    engine::Vector3 p = IsGiven(target) ? PositionOf(target) : Read(position);
    if (Read(inY)) p.y = self->position().y;
    const engine::Vector3 d = p - self->position();
    // A zero direction has no look rotation, so when the object stands on the point the previous
    // goal is kept.
    if (d.sqrMagnitude() > 0) desiredRotation = engine::Quaternion::LookRotation(d);
    // Blends from the rotation stored by the last call and not from the transform, so a rotation
    // set by other code in between is overwritten.
    lastRotation = Slerp(lastRotation, desiredRotation, Read(speed) * engine::Time::deltaTime());
    self->SetRotation(lastRotation);
}

void Rotate::DoAction() {
    if (!Obj()) return;
    engine::Vector3 e = Read(eulerAngles);
    // With the flag on, the angles are a rate per second: 90 turns 1.8 degrees in a 0.02 second
    // frame. With it off the full angles are applied on each call.
    if (Read(deltaTime)) e = e * engine::Time::deltaTime();
    engine::Transform* t = Obj()->transform();
    const engine::Quaternion q = engine::Quaternion::Euler(e);
    // Quaternion order selects the axes: multiplying on the right turns about the object's own
    // axes, on the left about the world axes.
    t->SetRotation(space == Space::Self ? t->rotation() * q : q * t->rotation());
}

void Translate::DoAction() {
    if (!Obj()) return;
    engine::Vector3 v = Read(translation);
    if (Read(deltaTime)) v = v * engine::Time::deltaTime();
    engine::Transform* t = Obj()->transform();
    // Self space turns the offset by the object's rotation only; its scale does not stretch the
    // distance.
    if (space == Space::Self) v = t->rotation() * v;
    t->SetPosition(t->position() + v);
}

bool Shake::BeginObject() {
    // The resting pose is taken once here, and every shake is measured from it, so the jitter
    // cannot build up into drift. It also means movement applied by others during the shake is
    // overwritten.
    m_Position = Obj()->transform()->position();
    m_Rotation = Obj()->transform()->rotation();
    m_Intensity = Read(intensity);
    m_Decay = Read(decay);
    return true;
}

void Shake::DoAction() {
    // Intensity drops by decay per call, not per second: intensity 1 with decay 0.25 shakes for
    // four calls, after which this test ends the work early. A decay of 0 shakes for as long as
    // the action runs.
    if (!Obj() || m_Intensity <= 0) return;
    engine::Transform* t = Obj()->transform();
    t->SetPosition(m_Position + InsideUnitSphere() * m_Intensity);
    const float r = m_Intensity * 0.2f;
    engine::Quaternion q{m_Rotation.x + engine::Random::Range(-r, r), m_Rotation.y + engine::Random::Range(-r, r),
                         m_Rotation.z + engine::Random::Range(-r, r), m_Rotation.w + engine::Random::Range(-r, r)};
    // Adding noise to the four components breaks unit length, so the sum is normalised before use.
    // A sum of length zero cannot be normalised, and the rotation is then left as it is for this
    // call.
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n > 0) t->SetRotation({q.x / n, q.y / n, q.z / n, q.w / n});
    m_Intensity -= m_Decay;
}

void EngineTransform::GetAngularVelocity::DoAction() {
    engine::GameObject* t = GameObjectOf(target);
    if (!Obj() || !t) return;
    engine::Transform* self = Obj()->transform();
    const float a = SignedAngleRadians(ForwardOf(self), t->transform()->position() - self->position(), UpOf(self));
    // The rate in radians per second that would close the angle in responseTime: 1.571 radians
    // over 0.5 seconds gives 3.14. As the divisor, responseTime has to be non-zero.
    Write(store, a / Read(responseTime));
}

// --- character controllers ----------------------------------------------------------

bool Move::BeginObject() {
    // The controller is looked up once and kept for DoAction; an object without one makes the
    // start fail.
    m_Controller = Obj()->GetComponent<engine::CharacterController>();
    return m_Controller.get() != nullptr;
}

// Builds a velocity from scratch on each call and turns it into a displacement only at the end. If
// the controller has gone since the start, the action finishes instead of idling.
void Move::DoAction() {
    engine::CharacterController* c = m_Controller.get();
    if (!c) {
        Finish();
        return;
    }
    engine::Vector3 v = Read(direction);
    if (space == Space::Self) v = c->transform()->rotation() * v;
    v = v * Read(speed);
    if (Read(useGravity)) {
        if (c->isGrounded()) {
            // A small constant downward speed presses a grounded controller against the floor.
            v.y -= 0.9f;
        } else {
            // Since v is rebuilt on every call, the fall speed has to be carried over from the
            // controller. Falling at -2 under gravity -9.81 with a 0.02 second frame, the two
            // lines add -0.196 and -2, giving -2.196.
            v.y += engine::Physics::gravity().y * engine::Time::deltaTime();
            v.y += c->velocity().y;
        }
        // Jump is only looked at while useGravity is on. Clearing the parameter after use makes
        // one request add jumpSpeed once and not on every following call.
        if (Read(jump)) {
            v.y += Read(jumpSpeed);
            Write(jump, false);
        }
    }
    // Move takes a distance for this frame, hence the deltaTime factor; SimpleMove below hands
    // over a speed without it.
    c->Move(v * engine::Time::deltaTime());
}

bool SimpleMove::BeginObject() {
    m_Controller = Obj()->GetComponent<engine::CharacterController>();
    return m_Controller.get() != nullptr;
}

void SimpleMove::DoAction() {
    engine::CharacterController* c = m_Controller.get();
    if (!c) return;
    engine::Vector3 v = Read(direction);
    if (space == Space::Self) v = c->transform()->rotation() * v;
    c->SimpleMove(v * Read(speed));
}

// --- navigation agents --------------------------------------------------------------

namespace NavAgent {

// Obj belongs to a base that depends on Run, which is why the call needs both this-> and the
// template keyword. BeginAgent runs only once the agent has been found, so overrides may use it
// directly.
template <class Run>
bool AgentAction<Run>::BeginObject() {
    agent = this->Obj()->template GetComponent<engine::NavMeshAgent>();
    return agent.get() && BeginAgent();
}

// The agent is resolved only here, so a later change of sceneObject has no effect until the state
// is entered again. A missing agent or a failed Setup disables the node without finishing it.
void SteerAction::OnEnter() {
    engine::GameObject* go = GameObjectOf(sceneObject);
    agent = go ? go->GetComponent<engine::NavMeshAgent>() : nullptr;
    if (!agent.get() || !Setup()) enabled = false;
}

void SteerAction::OnUpdate() {
    // Testing the agent here lets the Step overrides use it without a check of their own.
    if (agent.get()) Step();
}

engine::GameObject* SteerAction::Obj() const { return agent.get() ? agent->gameObject() : nullptr; }

Seek::Seek() : speed(FloatDefault(3.5f)), angularSpeed(FloatDefault(120)), stoppingDistance(FloatDefault(1.5f)) {}

bool Seek::Setup() {
    // Has to come before PositionOf, which would report the origin for a missing target and send
    // the agent there.
    if (!GameObjectOf(target)) return false;
    engine::NavMeshAgent* a = agent.get();
    // Speeds and stopping distance are copied to the agent once, so parameter changes made while
    // seeking do not reach it. Only the target's position is followed from then on.
    a->speed = Read(speed);
    a->angularSpeed = Read(angularSpeed);
    a->stoppingDistance = Read(stoppingDistance);
    a->SetEnabled(true);
    m_LastPosition = PositionOf(target);
    a->SetDestination(m_LastPosition);
    return true;
}

// A target gone: on to where it was last seen.
void Seek::Step() {
    if (engine::GameObject* t = GameObjectOf(target)) m_LastPosition = t->transform()->position();
    agent->SetDestination(m_LastPosition);
}

Flee::Flee() : speed(FloatDefault(3.5f)), angularSpeed(FloatDefault(120)), fleedDistance(FloatDefault(10)) {}

bool Flee::Setup() {
    if (!GameObjectOf(target)) return false;
    agent->speed = Read(speed);
    agent->angularSpeed = Read(angularSpeed);
    agent->SetEnabled(true);
    // The first leg is taken whatever the distance, so an agent already beyond fleedDistance still
    // moves once.
    FleeOnce();
    return true;
}

void Flee::FleeOnce() {
    engine::GameObject* t = GameObjectOf(target);
    if (!t) return;
    const engine::Vector3 own = agent->transform()->position();
    // Aims 5 units further along the line away from the target. An agent at (3,0,4) with the
    // target at the origin gets (3,0,4) + (0.6,0,0.8) * 5 = (6,0,8). If both share a position the
    // direction is zero and the destination is the agent's own place.
    agent->SetDestination(own + Unit(own - t->transform()->position()) * 5.0f);
}

void Flee::Step() {
    engine::GameObject* t = GameObjectOf(target);
    // Inside fleedDistance the escape point is renewed on each update and so keeps moving ahead of
    // the agent. Beyond it no new point is set, and the agent completes its last leg.
    if (t && (agent->transform()->position() - t->transform()->position()).magnitude() < Read(fleedDistance))
        FleeOnce();
}

Wander::Wander()
    : speed(FloatDefault(3.5f)),
      angularSpeed(FloatDefault(120)),
      threshold(FloatDefault(0.5f)),
      wanderDistance(FloatDefault(20)),
      turnRate(FloatDefault(2)) {}

// Without a start position the agent roams freely from where it stands; with one it keeps
// returning to the area around that point.
engine::Vector3 Wander::NextPoint() const {
    const engine::Transform* t = agent->transform();
    const float distance = Read(wanderDistance);
    if (!startPosition || startPosition->isNone)
        return t->position() + Unit(ForwardOf(t) + InsideUnitSphere() * Read(turnRate)) * distance;
    const engine::Vector3 own = t->position();
    engine::Vector3 p = Read(startPosition) + InsideUnitSphere() * engine::Random::Range(1.0f, agent->radius);
    const engine::Vector3 d = p - own;
    // A point closer than wanderDistance is pushed out along the same direction to exactly that
    // distance: 5 units away with wanderDistance 20 becomes 20, beyond the start area. Points
    // further off are kept.
    if (d.magnitude() < distance) p = own + Unit(d) * distance;
    return p;
}

bool Wander::Setup() {
    agent->speed = Read(speed);
    agent->angularSpeed = Read(angularSpeed);
    agent->SetEnabled(true);
    agent->SetDestination(NextPoint());
    return true;
}

void Wander::Step() {
    // The threshold is the arrival margin: the next point is chosen before the agent has fully
    // reached the current one.
    if (agent->remainingDistance() < Read(threshold)) agent->SetDestination(NextPoint());
}

Patrol::Patrol() : speed(FloatDefault(3.5f)), angularSpeed(FloatDefault(120)), threshold(FloatDefault(1.5f)) {}

bool Patrol::Setup() {
    engine::GameObject* root = GameObjectOf(waypointRoot);
    // At least one child is required; this also keeps m_Waypoints[0] valid below and the modulo in
    // Step away from zero.
    if (!root || root->childCount() == 0) return false;
    m_Waypoints.clear();
    // Positions are copied on entry, so waypoints moved later are not followed until the state is
    // entered again. Clearing first keeps a second entry from appending duplicates.
    for (size_t i = 0; i < root->childCount(); ++i) m_Waypoints.push_back(root->GetChild(i)->transform()->position());
    const engine::Vector3 own = agent->transform()->position();
    m_Index = 0;
    // Starts the round at the nearest waypoint. The strict comparison lets the lower index win a
    // tie.
    float best = (m_Waypoints[0] - own).magnitude();
    for (size_t i = 1; i < m_Waypoints.size(); ++i) {
        const float d = (m_Waypoints[i] - own).magnitude();
        if (d < best) {
            best = d;
            m_Index = static_cast<int>(i);
        }
    }
    agent->speed = Read(speed);
    agent->angularSpeed = Read(angularSpeed);
    agent->SetEnabled(true);
    agent->SetDestination(m_Waypoints[static_cast<size_t>(m_Index)]);
    // Runs one step at once, so an agent that already stands within the threshold of its first
    // waypoint can move on without waiting for an update.
    Step();
    return true;
}

void Patrol::Step() {
    // While a path is still being computed the remaining distance does not yet describe it, so
    // arrival is judged only once nothing is pending.
    if (agent->pathPending() || agent->remainingDistance() >= Read(threshold)) return;
    // Wraps round to the start: with three waypoints, index 2 is followed by 0. A single waypoint
    // simply gets set again.
    m_Index = (m_Index + 1) % static_cast<int>(m_Waypoints.size());
    agent->SetDestination(m_Waypoints[static_cast<size_t>(m_Index)]);
}

void SetDestination::DoAction() {
    if (A()) A()->SetDestination(IsGiven(target) ? PositionOf(target) : Read(destination));
}
void SetSpeed::DoAction() {
    if (A()) A()->speed = Read(speed);
}
void SetAngularSpeed::DoAction() {
    if (A()) A()->angularSpeed = Read(angularSpeed);
}
void SetUpdatePosition::DoAction() {
    if (A()) A()->updatePosition = Read(value);
}
void SetUpdateRotation::DoAction() {
    if (A()) A()->updateRotation = Read(value);
}
void SetAutoTraverseOffMeshLink::DoAction() {
    if (A()) A()->autoTraverseOffMeshLink = Read(value);
}
void Stop::DoAction() {
    if (A()) A()->Stop();
}
void Resume::DoAction() {
    if (A()) A()->Resume();
}
void CompleteOffMeshLink::DoAction() {
    if (A()) A()->CompleteOffMeshLink();
}
void GetVelocity::DoAction() {
    if (A()) Write(store, A()->velocity());
}
void GetDesiredVelocity::DoAction() {
    if (A()) Write(store, A()->desiredVelocity());
}
void GetRemainingDistance::DoAction() {
    if (A()) Write(store, A()->remainingDistance());
}
// Keeps only the part of the desired velocity that lies along the facing direction. Facing (0,0,1)
// with a desired (3,0,-4) gives velocity (0,0,-4) and magnitude 4, so magnitude alone does not
// tell forward from backward.
void GetProjectedVelocity::DoAction() {
    if (!A()) return;
    const engine::Vector3 f = Unit(ForwardOf(A()->transform()));
    const engine::Vector3 v = f * engine::Vector3::Dot(A()->desiredVelocity(), f);
    Write(velocity, v);
    Write(magnitude, v.magnitude());
}
void GetCurrentOffMeshLinkData::DoAction() {
    if (!A()) return;
    const engine::OffMeshLinkData d = A()->currentOffMeshLinkData();
    Write(activated, d.activated);
    Write(valid, d.valid);
    Write(startPos, d.startPos);
    Write(endPos, d.endPos);
    Write(linkType, std::string(engine::OffMeshLinkTypeName(d.linkType)));
}
void GetAngularVelocity::DoAction() {
    if (!A()) return;
    const engine::Transform* t = A()->transform();
    // Turns towards where the agent wants to go instead of towards a target. A zero desired
    // velocity yields an angle of 0 and so no turning.
    Write(store, SignedAngleRadians(ForwardOf(t), A()->desiredVelocity(), UpOf(t)) / Read(responseTime));
}

}  // namespace NavAgent

// --- physics ------------------------------------------------------------------------

namespace {
// Called only after a hit, by both Raycast and Linecast. On a miss the four outputs keep whatever
// an earlier run left in them.
void WriteHit(const engine::RaycastHit& hit, const std::shared_ptr<FloatParameter>& distance,
              const std::shared_ptr<Vector3Parameter>& normal, const std::shared_ptr<Vector3Parameter>& point,
              const std::shared_ptr<ObjectParameter>& object) {
    Write(distance, hit.distance);
    Write(normal, hit.normal);
    Write(point, hit.point);
    Write(object, ObjectValue(hit.gameObject()));
}
}  // namespace

void Raycast::DoAction() {
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(Read(origin), Read(direction), hit, Read(distance), layerMask))
        WriteHit(hit, hitDistance, hitNormal, hitPoint, hitSceneObject);
}

void Linecast::DoAction() {
    engine::RaycastHit hit;
    if (engine::Physics::Linecast(Read(start), Read(end), hit, layerMask))
        WriteHit(hit, hitDistance, hitNormal, hitPoint, hitSceneObject);
}

void SphereCastAll::DoAction() {
    // A new list is built on every run and written even when empty, so a miss clears the earlier
    // result, unlike in Raycast. There is one entry per hit, so an object hit through several
    // colliders can appear more than once.
    auto list = std::make_shared<AnyList>();
    for (const engine::RaycastHit& h :
         engine::Physics::SphereCastAll(Read(origin), Read(radius), Read(direction), Read(distance), layerMask))
        list->push_back(ObjectValue(h.gameObject()));
    Write(hitSceneObjects, list);
}

void OverlapSphere::DoAction() {
    auto list = std::make_shared<AnyList>();
    for (engine::Collider* c : engine::Physics::OverlapSphere(Read(origin), Read(radius), layerMask))
        list->push_back(ObjectValue(c->gameObject()));
    Write(hitSceneObjects, list);
}

// Both objects need a collider for the action to start. DoAction looks them up again because
// nothing is cached here and either may have gone by then.
bool IgnoreCollision::BeginObject() {
    engine::GameObject* other = GameObjectOf(target);
    return other && Obj()->GetComponent<engine::Collider>() && other->GetComponent<engine::Collider>();
}

void IgnoreCollision::DoAction() {
    engine::GameObject* other = GameObjectOf(target);
    engine::Collider* a = Obj() ? Obj()->GetComponent<engine::Collider>() : nullptr;
    engine::Collider* b = other ? other->GetComponent<engine::Collider>() : nullptr;
    if (a && b) engine::Physics::IgnoreCollision(a, b, Read(ignore));
}

namespace PhysicsBody {

// Keeps the rigidbody for the derived actions; an object without one makes the start fail.
template <class Run>
bool BodyAction<Run>::BeginObject() {
    body = this->Obj()->template GetComponent<engine::Rigidbody>();
    return body.get() != nullptr;
}

namespace {
// Maps the number held in the mode field to the engine's enum. Any number not listed, 0 included,
// is treated as a continuous force.
engine::ForceMode ModeOf(int32_t m) {
    switch (m) {
        case 1: return engine::ForceMode::Impulse;
        case 2: return engine::ForceMode::VelocityChange;
        case 5: return engine::ForceMode::Acceleration;
        default: return engine::ForceMode::Force;
    }
}
}  // namespace

void AddForce::DoAction() {
    if (B()) B()->AddForce(Read(force), ModeOf(mode));
}
void AddRelativeForce::DoAction() {
    if (B()) B()->AddRelativeForce(Read(force), ModeOf(mode));
}
void AddTorque::DoAction() {
    if (B()) B()->AddTorque(Read(torque), ModeOf(mode));
}
void AddRelativeTorque::DoAction() {
    if (B()) B()->AddRelativeTorque(Read(torque), ModeOf(mode));
}
void AddForceAtPosition::DoAction() {
    if (B()) B()->AddForceAtPosition(Read(force), Read(position), ModeOf(mode));
}
void AddExplosionForce::DoAction() {
    if (B())
        B()->AddExplosionForce(Read(explosionForce), Read(position), Read(radius), Read(upwardsModifier), ModeOf(mode));
}
void SetVelocity::DoAction() {
    if (B()) B()->SetVelocity(Read(velocity));
}
void SetMass::DoAction() {
    if (B()) B()->SetMass(Read(mass));
}
void SetDrag::DoAction() {
    if (B()) B()->SetDrag(Read(drag));
}
void SetAngularDrag::DoAction() {
    if (B()) B()->SetAngularDrag(Read(angularDrag));
}
void SetKinematic::DoAction() {
    if (B()) B()->SetIsKinematic(Read(value));
}
void UseGravity::DoAction() {
    if (B()) B()->SetUseGravity(Read(useGravity));
}
void Sleep::DoAction() {
    if (B()) B()->Sleep();
}
void WakeUp::DoAction() {
    if (B()) B()->WakeUp();
}
void GetClosestPointOnBounds::DoAction() {
    if (B()) Write(store, B()->ClosestPointOnBounds(Read(position)));
}
void GetPointVelocity::DoAction() {
    if (B()) Write(store, B()->GetPointVelocity(Read(worldPoint)));
}

GetTrajectoryVelocity::GetTrajectoryVelocity() : multiplier(FloatDefault(1)) {}

// Solves the launch velocity that reaches the target after the given time. From the origin to
// (6,5,8) in 2 seconds with gravity -10 and multiplier 0, the horizontal speed is 10 / 2 = 5 and
// the vertical 2.5 + 10 = 12.5, giving (3, 12.5, 4). The time is a divisor and must be above zero.
void GetTrajectoryVelocity::DoAction() {
    const engine::Vector3 s = Read(start);
    engine::Vector3 t = Read(target);
    // Shifts the aim multiplier units past the target along the line from start. The result goes
    // back into the target parameter, which is therefore both input and output: a second run would
    // start from the shifted point.
    t = t + Unit(t - s) * Read(multiplier);
    Write(target, t);
    const float seconds = Read(time);
    const engine::Vector3 d = t - s;
    // Height is split off because gravity acts only on it; the horizontal speed stays constant
    // through the flight.
    const engine::Vector3 h{d.x, 0, d.z};
    const float horizontal = h.magnitude() / seconds;
    // Follows from height = speed * time - gravity * time squared / 2, solved for the starting
    // speed.
    const float vertical = d.y / seconds + 0.5f * std::fabs(engine::Physics::gravity().y) * seconds;
    engine::Vector3 v = Unit(h) * horizontal;
    v.y = vertical;
    Write(store, v);
}

}  // namespace PhysicsBody

// Base nodes set up here come before the nodes built on them, and that order should be kept when
// adding entries. The prefix in the quoted name keeps equal class names apart, as with
// EngineTransform.GetAngularVelocity and NavAgent.GetAngularVelocity.
void RegisterStockMotionActions() {
    using namespace NavAgent;
    using namespace PhysicsBody;
    ZY_SCRIPT_NODE_BASE(FixedStepAction, StateAction, "StateMachine.Action.FixedStepAction", everyFrame);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, GetPosition, "GetPosition", store, x, y, z);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, GetEulerAngles, "GetEulerAngles", store);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, Forward, "Forward", store);
    // Lists no fields because store already comes from Forward. SetUpdateRotation and
    // GetDesiredVelocity reuse their bases' fields in the same way.
    ZY_SCRIPT_ACTION_OF(Forward, Up, "Up");
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, TransformDirection, "TransformDirection", direction, store);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, TransformPoint, "TransformPoint", position, store);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, GetDirection, "GetDirection", target, normalized, direction, magnitude, x, y,
                        z);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, GetPositionInRange, "GetPositionInRange", range, setY, store);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, SetPosition, "SetPosition", position, smooth);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, SetEulerAngles, "SetEulerAngles", eulerAngles, smooth);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, LookAt, "LookAt", target, worldUp, inY);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, LookAt2D, "LookAt2D", target);
    ZY_SCRIPT_ACTION_OF(SceneObjectFrameAction, SmoothLookAt, "SmoothLookAt", position, target, speed, inY);
    ZY_SCRIPT_ACTION_OF(SceneObjectFrameAction, Rotate, "Rotate", eulerAngles, space, deltaTime);
    ZY_SCRIPT_ACTION_OF(SceneObjectFrameAction, Translate, "Translate", translation, space, deltaTime);
    ZY_SCRIPT_ACTION_OF(SceneObjectFrameAction, Shake, "Shake", intensity, decay);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, EngineTransform::GetAngularVelocity, "EngineTransform.GetAngularVelocity",
                        target, responseTime, store);
    ZY_SCRIPT_ACTION_OF(SceneObjectFrameAction, Move, "Move", direction, space, speed, useGravity, jump, jumpSpeed);
    ZY_SCRIPT_ACTION_OF(SceneObjectFrameAction, SimpleMove, "SimpleMove", direction, space, speed);

    ZY_SCRIPT_NODE_BASE(NavAgentAction, SceneObjectAction, "StateMachine.Action.NavAgent.NavAgentAction");
    ZY_SCRIPT_NODE_BASE(NavAgentOnceAction, SceneObjectOnceAction, "StateMachine.Action.NavAgent.NavAgentOnceAction");
    // Steering nodes build directly on StateAction and not on the scene object bases, so
    // sceneObject has to be listed here for all four of them.
    ZY_SCRIPT_NODE_BASE(SteerAction, StateAction, "StateMachine.Action.NavAgent.SteerAction", sceneObject);
    ZY_SCRIPT_ACTION_OF(SteerAction, Seek, "NavAgent.Seek", target, speed, angularSpeed, stoppingDistance);
    ZY_SCRIPT_ACTION_OF(SteerAction, Flee, "NavAgent.Flee", target, speed, angularSpeed, fleedDistance);
    ZY_SCRIPT_ACTION_OF(SteerAction, Wander, "NavAgent.Wander", startPosition, speed, angularSpeed, threshold,
                        wanderDistance, turnRate);
    ZY_SCRIPT_ACTION_OF(SteerAction, Patrol, "NavAgent.Patrol", speed, angularSpeed, threshold, waypointRoot);
    ZY_SCRIPT_ACTION_OF(NavAgentAction, SetDestination, "NavAgent.SetDestination", destination, target);
    ZY_SCRIPT_ACTION_OF(NavAgentAction, SetSpeed, "NavAgent.SetSpeed", speed);
    ZY_SCRIPT_ACTION_OF(NavAgentAction, SetAngularSpeed, "NavAgent.SetAngularSpeed", angularSpeed);
    ZY_SCRIPT_ACTION_OF(NavAgentAction, SetUpdatePosition, "NavAgent.SetUpdatePosition", value);
    ZY_SCRIPT_ACTION_OF(SetUpdatePosition, SetUpdateRotation, "NavAgent.SetUpdateRotation");
    ZY_SCRIPT_ACTION_OF(NavAgentOnceAction, SetAutoTraverseOffMeshLink, "NavAgent.SetAutoTraverseOffMeshLink", value);
    ZY_SCRIPT_ACTION_OF(NavAgentAction, NavAgent::Stop, "NavAgent.Stop");
    ZY_SCRIPT_ACTION_OF(NavAgentOnceAction, Resume, "NavAgent.Resume");
    ZY_SCRIPT_ACTION_OF(NavAgentOnceAction, CompleteOffMeshLink, "NavAgent.CompleteOffMeshLink");
    ZY_SCRIPT_ACTION_OF(NavAgentAction, GetVelocity, "NavAgent.GetVelocity", store);
    ZY_SCRIPT_ACTION_OF(GetVelocity, GetDesiredVelocity, "NavAgent.GetDesiredVelocity");
    ZY_SCRIPT_ACTION_OF(NavAgentAction, NavAgent::GetRemainingDistance, "NavAgent.GetRemainingDistance", store);
    ZY_SCRIPT_ACTION_OF(NavAgentAction, GetProjectedVelocity, "NavAgent.GetProjectedVelocity", velocity, magnitude);
    ZY_SCRIPT_ACTION_OF(NavAgentAction, GetCurrentOffMeshLinkData, "NavAgent.GetCurrentOffMeshLinkData", activated,
                        valid, startPos, endPos, linkType);
    ZY_SCRIPT_ACTION_OF(NavAgentAction, NavAgent::GetAngularVelocity, "NavAgent.GetAngularVelocity", responseTime,
                        store);

    // These queries take their origin from parameters and need no scene object, hence the plain
    // EveryFrameAction base.
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Raycast, "Raycast", origin, direction, distance, layerMask, hitDistance,
                        hitNormal, hitPoint, hitSceneObject);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Linecast, "Linecast", start, end, layerMask, hitDistance, hitNormal, hitPoint,
                        hitSceneObject);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, SphereCastAll, "SphereCastAll", origin, radius, direction, distance,
                        layerMask, hitSceneObjects);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, OverlapSphere, "OverlapSphere", origin, radius, layerMask, hitSceneObjects);
    ZY_SCRIPT_ACTION_OF(SceneObjectAction, IgnoreCollision, "IgnoreCollision", target, ignore);

    ZY_SCRIPT_NODE_BASE(PhysicsBodyAction, SceneObjectAction, "StateMachine.Action.PhysicsBody.PhysicsBodyAction");
    ZY_SCRIPT_NODE_BASE(PhysicsBodyOnceAction, SceneObjectOnceAction,
                        "StateMachine.Action.PhysicsBody.PhysicsBodyOnceAction");
    // First link of the fixed-step chain: everyFrame comes from FixedStepAction, sceneObject is
    // added here, and the rigidbody lookup joins in the next entry.
    ZY_SCRIPT_NODE_BASE(OnSceneObject<FixedStepAction>, FixedStepAction,
                        "StateMachine.Action.PhysicsBody.SceneObjectFixedAction", sceneObject);
    ZY_SCRIPT_NODE_BASE(PhysicsBodyFixedAction, OnSceneObject<FixedStepAction>,
                        "StateMachine.Action.PhysicsBody.PhysicsBodyFixedAction");
    // Forces, torques and velocity sit on the fixed-step base, while settings such as mass and
    // drag use the ordinary PhysicsBodyAction.
    ZY_SCRIPT_ACTION_OF(PhysicsBodyFixedAction, AddForce, "PhysicsBody.AddForce", force, mode);
    ZY_SCRIPT_ACTION_OF(PhysicsBodyFixedAction, AddRelativeForce, "PhysicsBody.AddRelativeForce", force, mode);
    ZY_SCRIPT_ACTION_OF(PhysicsBodyFixedAction, AddTorque, "PhysicsBody.AddTorque", torque, mode);
    ZY_SCRIPT_ACTION_OF(PhysicsBodyFixedAction, AddRelativeTorque, "PhysicsBody.AddRelativeTorque", torque, mode);
    ZY_SCRIPT_ACTION_OF(PhysicsBodyFixedAction, AddForceAtPosition, "PhysicsBody.AddForceAtPosition", force, position,
                        mode);
    ZY_SCRIPT_ACTION_OF(PhysicsBodyFixedAction, AddExplosionForce, "PhysicsBody.AddExplosionForce", explosionForce,
                        position, radius, upwardsModifier, mode);
    ZY_SCRIPT_ACTION_OF(PhysicsBodyFixedAction, SetVelocity, "PhysicsBody.SetVelocity", velocity);
    ZY_SCRIPT_ACTION_OF(PhysicsBodyAction, SetMass, "PhysicsBody.SetMass", mass);
    ZY_SCRIPT_ACTION_OF(PhysicsBodyAction, SetDrag, "PhysicsBody.SetDrag", drag);
    ZY_SCRIPT_ACTION_OF(PhysicsBodyAction, SetAngularDrag, "PhysicsBody.SetAngularDrag", angularDrag);
    ZY_SCRIPT_ACTION_OF(PhysicsBodyAction, SetKinematic, "PhysicsBody.SetKinematic", value);
    ZY_SCRIPT_ACTION_OF(PhysicsBodyAction, UseGravity, "PhysicsBody.UseGravity", useGravity);
    ZY_SCRIPT_ACTION_OF(PhysicsBodyOnceAction, Sleep, "PhysicsBody.Sleep");
    ZY_SCRIPT_ACTION_OF(PhysicsBodyOnceAction, WakeUp, "PhysicsBody.WakeUp");
    ZY_SCRIPT_ACTION_OF(PhysicsBodyAction, GetClosestPointOnBounds, "PhysicsBody.GetClosestPointOnBounds", position,
                        store);
    ZY_SCRIPT_ACTION_OF(PhysicsBodyAction, GetPointVelocity, "PhysicsBody.GetPointVelocity", worldPoint, store);
    // Run as a once action, which suits a node that rewrites its own target: repeated runs would
    // push the point further each time.
    ZY_SCRIPT_ACTION_OF(OnceAction, GetTrajectoryVelocity, "PhysicsBody.GetTrajectoryVelocity", start, target, time,
                        multiplier, store);
}

}  // namespace StateMachine::Action
