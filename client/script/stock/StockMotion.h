/*
 * Declares script nodes whose inputs and outputs are shared parameter objects. Apart from the
 * steering nodes, the work sits in an overridden DoAction, and the base class settles the timing:
 * once, per frame or per physics step. Entry hooks such as BeginObject refuse to start when
 * something needed is absent. AgentAction and BodyAction are templates over that timing base, so
 * one lookup on entry serves several schedules. Steering nodes use another pair of hooks, Setup on
 * entry and Step afterwards, and keep their progress in member fields.
 */
#pragma once
// Stock actions on transforms, character and agent movement and physics: reading
// and changing an object's pose, steering navigation agents, physics queries and
// pushing physics bodies. Forces and velocities repeat at the physics step.
#include <memory>
#include <vector>

#include "client/script/stock/StockObjects.h"
#include "engine/core/Math.h"

namespace engine {
// Forward declarations are enough because this header only names these types inside Ref and as
// pointers. A source file that calls their members has to include the full definitions.
class CharacterController;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace StateMachine::Action {

// The starting value differs by action: Rotate and Translate begin in Self, Move and SimpleMove in
// World.
enum class Space { World = 0, Self = 1 };

// Acts on entry; with `everyFrame` it repeats at each physics step instead of each frame.
class FixedStepAction : public StateAction {
public:
    // Left false, the action does its work on entry and does not repeat.
    bool everyFrame = false;
    // Final, as is OnFixedUpdate, so a subclass can shape the behaviour only through Begin and
    // DoAction and cannot break the timing.
    void OnEnter() final;
    // The flag everyFrame is not tested here, so an action meant to act once must have ended
    // before the first physics step reaches it.
    void OnFixedUpdate() final { DoAction(); }

protected:
    // Entry check for subclasses; the default accepts, so an action without preconditions need not
    // override it.
    virtual bool Begin() { return true; }
    // Has to bear being called again and again, since the same method serves the entry and the
    // repeats.
    virtual void DoAction() = 0;
};

// --- transforms -----------------------------------------------------------------

class GetPosition : public SceneObjectAction {
public:
    std::shared_ptr<Vector3Parameter> store;
    std::shared_ptr<FloatParameter> x, y, z;

protected:
    void DoAction() override;
};
class GetEulerAngles : public SceneObjectAction {
public:
    std::shared_ptr<Vector3Parameter> store;

protected:
    void DoAction() override;
};
class Forward : public SceneObjectAction {
public:
    std::shared_ptr<Vector3Parameter> store;

protected:
    void DoAction() override;
};
// Inherits from Forward to reuse its store parameter and replaces just the calculation. A cast or
// type test for Forward therefore also matches Up.
class Up : public Forward {
protected:
    void DoAction() override;
};
class TransformDirection : public SceneObjectAction {
public:
    std::shared_ptr<Vector3Parameter> direction, store;

protected:
    void DoAction() override;
};
class TransformPoint : public SceneObjectAction {
public:
    std::shared_ptr<Vector3Parameter> position, store;

protected:
    void DoAction() override;
};
class GetDirection : public SceneObjectAction {
public:
    std::shared_ptr<ObjectParameter> target;
    std::shared_ptr<Vector3Parameter> normalized, direction;
    std::shared_ptr<FloatParameter> magnitude, x, y, z;

protected:
    // Looks at the target on entry only. A target that goes away while the action repeats is not
    // caught by this check.
    bool BeginObject() override { return GameObjectOf(target) != nullptr; }
    void DoAction() override;
};
class GetPositionInRange : public SceneObjectAction {
public:
    std::shared_ptr<FloatParameter> range;
    std::shared_ptr<BoolParameter> setY;
    std::shared_ptr<Vector3Parameter> store;

protected:
    void DoAction() override;
};
class SetPosition : public SceneObjectAction {
public:
    std::shared_ptr<Vector3Parameter> position;
    std::shared_ptr<FloatParameter> smooth;

protected:
    void DoAction() override;
};
class SetEulerAngles : public SceneObjectAction {
public:
    std::shared_ptr<Vector3Parameter> eulerAngles;
    std::shared_ptr<FloatParameter> smooth;

protected:
    void DoAction() override;
};
class LookAt : public SceneObjectAction {
public:
    std::shared_ptr<ObjectParameter> target;
    std::shared_ptr<Vector3Parameter> worldUp;
    std::shared_ptr<BoolParameter> inY;
    LookAt();

protected:
    // Without a target object the entry check fails; worldUp and inY play no part in that
    // decision.
    bool BeginObject() override { return GameObjectOf(target) != nullptr; }
    void DoAction() override;
};
class LookAt2D : public SceneObjectAction {
public:
    std::shared_ptr<ObjectParameter> target;

protected:
    bool BeginObject() override { return GameObjectOf(target) != nullptr; }
    void DoAction() override;
};
class SmoothLookAt : public SceneObjectFrameAction {
public:
    std::shared_ptr<Vector3Parameter> position;
    std::shared_ptr<ObjectParameter> target;
    std::shared_ptr<FloatParameter> speed;
    std::shared_ptr<BoolParameter> inY;
    // Plain values rather than parameters: rotation state that lives in the node between frames,
    // so one instance cannot follow two objects at the same time.
    engine::Quaternion lastRotation, desiredRotation;

protected:
    bool BeginObject() override;
    void DoAction() override;
};
class Rotate : public SceneObjectFrameAction {
public:
    std::shared_ptr<Vector3Parameter> eulerAngles;
    // A plain enum field, not a parameter object, so it is fixed per node and cannot be bound to a
    // variable the way eulerAngles can.
    Space space = Space::Self;
    std::shared_ptr<BoolParameter> deltaTime;

protected:
    void DoAction() override;
};
class Translate : public SceneObjectFrameAction {
public:
    std::shared_ptr<Vector3Parameter> translation;
    Space space = Space::Self;
    std::shared_ptr<BoolParameter> deltaTime;

protected:
    void DoAction() override;
};
// The intensity falls by `decay` each frame, not each second.
class Shake : public SceneObjectFrameAction {
public:
    // Because the fall is per frame, duration depends on frame rate. An intensity of 0.3 with a
    // decay of 0.002 lasts about 150 frames, which is 2.5 seconds at 60 frames a second but 5
    // seconds at 30.
    std::shared_ptr<FloatParameter> intensity, decay;
    engine::Vector3 m_Position;
    engine::Quaternion m_Rotation;
    // Run-time numbers held apart from the intensity and decay parameters, so counting down here
    // need not alter a shared parameter.
    float m_Intensity = 0, m_Decay = 0;

protected:
    bool BeginObject() override;
    void DoAction() override;
};
namespace EngineTransform {
// Shares its class name with the agent version in NavAgent, so the enclosing namespace is what
// keeps the two apart. This one needs a target object as well as its own.
class GetAngularVelocity : public SceneObjectAction {
public:
    std::shared_ptr<ObjectParameter> target;
    std::shared_ptr<FloatParameter> responseTime, store;

protected:
    bool BeginObject() override { return GameObjectOf(target) != nullptr; }
    void DoAction() override;
};
}  // namespace EngineTransform

// The signed angle of the angular-velocity actions: radians about `up`.
float SignedAngleRadians(engine::Vector3 f, engine::Vector3 t, engine::Vector3 up);
engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t);
engine::Vector3 InsideUnitSphere();

// --- character controllers -------------------------------------------------------

class Move : public SceneObjectFrameAction {
public:
    std::shared_ptr<Vector3Parameter> direction;
    Space space = Space::World;
    std::shared_ptr<FloatParameter> speed;
    std::shared_ptr<BoolParameter> useGravity, jump;
    std::shared_ptr<FloatParameter> jumpSpeed;

protected:
    bool BeginObject() override;
    void DoAction() override;
    // Kept in the node so that the repeated DoAction can use the controller without searching for
    // it again.
    engine::Ref<engine::CharacterController> m_Controller;
};
// Has the direction, space and speed of Move but no gravity or jump parameters. The two classes
// are not related by inheritance, so a change to one does not reach the other.
class SimpleMove : public SceneObjectFrameAction {
public:
    std::shared_ptr<Vector3Parameter> direction;
    Space space = Space::World;
    std::shared_ptr<FloatParameter> speed;

protected:
    bool BeginObject() override;
    void DoAction() override;
    engine::Ref<engine::CharacterController> m_Controller;
};

// --- navigation agents ------------------------------------------------------------

namespace NavAgent {

// The navigation agent of `sceneObject`, fetched on entry (missing: off).
template <class Run>
class AgentAction : public OnSceneObject<Run> {
public:
    engine::Ref<engine::NavMeshAgent> agent;

protected:
    // A template member without a body in this header: it can be instantiated only where its
    // definition is visible or through an explicit instantiation.
    bool BeginObject() override;
    // Separate hook for extra entry checks. Overriding BeginObject instead would replace the step
    // that fetches the agent.
    virtual bool BeginAgent() { return true; }
    engine::NavMeshAgent* A() const { return agent.get(); }
};
using NavAgentAction = AgentAction<EveryFrameAction>;
using NavAgentOnceAction = AgentAction<OnceAction>;

// Acts on entry and every frame, never finishing.
class SteerAction : public StateAction {
public:
    // Declared again here because this class derives straight from StateAction and does not get
    // the object handling of OnSceneObject.
    std::shared_ptr<ObjectParameter> sceneObject;
    engine::Ref<engine::NavMeshAgent> agent;
    void OnEnter() final;
    // Final like OnEnter, so the steering nodes differ only in Setup and Step.
    void OnUpdate() final;

protected:
    virtual bool Setup() = 0;  // on entry, with the agent; false: off
    // Runs repeatedly for as long as the state is active, so it must cope with a goal that has
    // already been reached.
    virtual void Step() = 0;
    engine::GameObject* Obj() const;
};

class Seek : public SteerAction {
public:
    std::shared_ptr<ObjectParameter> target;
    std::shared_ptr<FloatParameter> speed, angularSpeed, stoppingDistance;
    // Survives from one step to the next, unlike the parameters, which may be changed from outside
    // between steps.
    engine::Vector3 m_LastPosition;
    Seek();

protected:
    bool Setup() override;
    void Step() override;
};
class Flee : public SteerAction {
public:
    std::shared_ptr<ObjectParameter> target;
    std::shared_ptr<FloatParameter> speed, angularSpeed, fleedDistance;
    Flee();

protected:
    bool Setup() override;
    void Step() override;
    // Not virtual and without parameters, so Setup and Step can share a single flee move.
    void FleeOnce();
};
class Wander : public SteerAction {
public:
    std::shared_ptr<Vector3Parameter> startPosition;
    std::shared_ptr<FloatParameter> speed, angularSpeed, threshold, wanderDistance, turnRate;
    Wander();

protected:
    bool Setup() override;
    void Step() override;
    // Returns the point instead of storing it. Being const, it cannot reassign the action's own
    // fields, so the caller decides what to do with the result.
    engine::Vector3 NextPoint() const;
};
class Patrol : public SteerAction {
public:
    std::shared_ptr<FloatParameter> speed, angularSpeed, threshold;
    std::shared_ptr<ObjectParameter> waypointRoot;
    // Holds positions by value, not the waypoint objects. Moving a waypoint after the list has
    // been filled does not move the stored point.
    std::vector<engine::Vector3> m_Waypoints;
    int m_Index = 0;
    Patrol();

protected:
    bool Setup() override;
    void Step() override;
};

class SetDestination : public NavAgentAction {
public:
    std::shared_ptr<Vector3Parameter> destination;
    std::shared_ptr<ObjectParameter> target;

protected:
    void DoAction() override;
};
class SetSpeed : public NavAgentAction {
public:
    std::shared_ptr<FloatParameter> speed;

protected:
    void DoAction() override;
};
class SetAngularSpeed : public NavAgentAction {
public:
    std::shared_ptr<FloatParameter> angularSpeed;

protected:
    void DoAction() override;
};
class SetUpdatePosition : public NavAgentAction {
public:
    std::shared_ptr<BoolParameter> value;

protected:
    void DoAction() override;
};
// Derives from SetUpdatePosition just to share the value parameter; the override means that the
// position setting is not touched through the inherited DoAction.
class SetUpdateRotation : public SetUpdatePosition {
protected:
    void DoAction() override;
};
class SetAutoTraverseOffMeshLink : public NavAgentOnceAction {
public:
    std::shared_ptr<BoolParameter> value;

protected:
    void DoAction() override;
};
// Built on the repeating base, whereas Resume acts once. A repeating Stop in the same state can
// therefore halt the agent again after a Resume.
class Stop : public NavAgentAction {
protected:
    void DoAction() override;
};
class Resume : public NavAgentOnceAction {
protected:
    void DoAction() override;
};
class CompleteOffMeshLink : public NavAgentOnceAction {
protected:
    void DoAction() override;
};
class GetVelocity : public NavAgentAction {
public:
    std::shared_ptr<Vector3Parameter> store;

protected:
    void DoAction() override;
};
// Reuses the store parameter of GetVelocity and swaps the value that is read.
class GetDesiredVelocity : public GetVelocity {
protected:
    void DoAction() override;
};
class GetRemainingDistance : public NavAgentAction {
public:
    std::shared_ptr<FloatParameter> store;

protected:
    void DoAction() override;
};
class GetProjectedVelocity : public NavAgentAction {
public:
    std::shared_ptr<Vector3Parameter> velocity;
    std::shared_ptr<FloatParameter> magnitude;

protected:
    void DoAction() override;
};
class GetCurrentOffMeshLinkData : public NavAgentAction {
public:
    std::shared_ptr<BoolParameter> activated, valid;
    std::shared_ptr<Vector3Parameter> startPos, endPos;
    std::shared_ptr<StringParameter> linkType;

protected:
    void DoAction() override;
};
class GetAngularVelocity : public NavAgentAction {
public:
    std::shared_ptr<FloatParameter> responseTime, store;

protected:
    void DoAction() override;
};

}  // namespace NavAgent

// --- physics --------------------------------------------------------------------

class Raycast : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> origin, direction;
    std::shared_ptr<FloatParameter> distance;
    // As a bit mask, -1 has all 32 bits set and so covers every layer. A mask for layer 8 alone
    // would be 1 << 8, or 256. It is a plain number, so it cannot be bound to a variable.
    int32_t layerMask = -1;
    std::shared_ptr<FloatParameter> hitDistance;
    std::shared_ptr<Vector3Parameter> hitNormal, hitPoint;
    std::shared_ptr<ObjectParameter> hitSceneObject;

protected:
    void DoAction() override;
};
// Takes two end points instead of a direction and a distance, so the length is implied: from
// (0,0,0) to (0,3,4) it is 5.
class Linecast : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> start, end;
    int32_t layerMask = -1;
    std::shared_ptr<FloatParameter> hitDistance;
    std::shared_ptr<Vector3Parameter> hitNormal, hitPoint;
    std::shared_ptr<ObjectParameter> hitSceneObject;

protected:
    void DoAction() override;
};
class SphereCastAll : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> origin;
    std::shared_ptr<FloatParameter> radius;
    std::shared_ptr<Vector3Parameter> direction;
    std::shared_ptr<FloatParameter> distance;
    int32_t layerMask = -1;
    // Gives back a list of objects alone; unlike Raycast there are no outputs for the distance,
    // normal or point of a hit.
    std::shared_ptr<ListParameter> hitSceneObjects;

protected:
    void DoAction() override;
};
// A sphere at rest: it has no direction or distance, which is what separates it from
// SphereCastAll.
class OverlapSphere : public EveryFrameAction {
public:
    std::shared_ptr<Vector3Parameter> origin;
    std::shared_ptr<FloatParameter> radius;
    int32_t layerMask = -1;
    std::shared_ptr<ListParameter> hitSceneObjects;

protected:
    void DoAction() override;
};
class IgnoreCollision : public SceneObjectAction {
public:
    std::shared_ptr<ObjectParameter> target;
    std::shared_ptr<BoolParameter> ignore;

protected:
    bool BeginObject() override;
    void DoAction() override;
};

namespace PhysicsBody {

// The physics body of `sceneObject`, fetched on entry (missing: off).
template <class Run>
class BodyAction : public OnSceneObject<Run> {
public:
    engine::Ref<engine::Rigidbody> body;

protected:
    bool BeginObject() override;
    engine::Rigidbody* B() const { return body.get(); }
};
using PhysicsBodyAction = BodyAction<EveryFrameAction>;
using PhysicsBodyOnceAction = BodyAction<OnceAction>;
using PhysicsBodyFixedAction = BodyAction<FixedStepAction>;

// Writes out a class that has public fields and a DoAction override. The fields travel through
// __VA_ARGS__ so that commas inside a declaration, as in "radius, upwardsModifier", survive. Sleep
// and WakeUp pass an empty last argument because they have no fields. DoAction is only declared,
// so a new entry also needs a definition.
#define ZY_BODY_ACTION_(NAME, BASE, ...) \
    class NAME : public BASE {              \
    public:                                 \
        __VA_ARGS__                         \
    protected:                              \
        void DoAction() override;           \
    };
// The base chosen in each entry sets its schedule. Pushes use the physics step because a force
// added per drawn frame would grow with the frame rate: 120 frames a second would push twice as
// often as 60. Mass, drag and the flags are plain settings, so they use the frame-based one.
ZY_BODY_ACTION_(AddForce, PhysicsBodyFixedAction, std::shared_ptr<Vector3Parameter> force; int32_t mode = 0;)
ZY_BODY_ACTION_(AddRelativeForce, PhysicsBodyFixedAction, std::shared_ptr<Vector3Parameter> force; int32_t mode = 0;)
ZY_BODY_ACTION_(AddTorque, PhysicsBodyFixedAction, std::shared_ptr<Vector3Parameter> torque; int32_t mode = 0;)
ZY_BODY_ACTION_(AddRelativeTorque, PhysicsBodyFixedAction, std::shared_ptr<Vector3Parameter> torque;
                int32_t mode = 0;)
ZY_BODY_ACTION_(AddForceAtPosition, PhysicsBodyFixedAction, std::shared_ptr<Vector3Parameter> force, position;
                int32_t mode = 0;)
ZY_BODY_ACTION_(AddExplosionForce, PhysicsBodyFixedAction, std::shared_ptr<FloatParameter> explosionForce;
                std::shared_ptr<Vector3Parameter> position; std::shared_ptr<FloatParameter> radius, upwardsModifier;
                int32_t mode = 0;)
ZY_BODY_ACTION_(SetVelocity, PhysicsBodyFixedAction, std::shared_ptr<Vector3Parameter> velocity;)
ZY_BODY_ACTION_(SetMass, PhysicsBodyAction, std::shared_ptr<FloatParameter> mass;)
ZY_BODY_ACTION_(SetDrag, PhysicsBodyAction, std::shared_ptr<FloatParameter> drag;)
ZY_BODY_ACTION_(SetAngularDrag, PhysicsBodyAction, std::shared_ptr<FloatParameter> angularDrag;)
ZY_BODY_ACTION_(SetKinematic, PhysicsBodyAction, std::shared_ptr<BoolParameter> value;)
ZY_BODY_ACTION_(UseGravity, PhysicsBodyAction, std::shared_ptr<BoolParameter> useGravity;)
ZY_BODY_ACTION_(Sleep, PhysicsBodyOnceAction, )
ZY_BODY_ACTION_(WakeUp, PhysicsBodyOnceAction, )
ZY_BODY_ACTION_(GetClosestPointOnBounds, PhysicsBodyAction, std::shared_ptr<Vector3Parameter> position, store;)
ZY_BODY_ACTION_(GetPointVelocity, PhysicsBodyAction, std::shared_ptr<Vector3Parameter> worldPoint, store;)
#undef ZY_BODY_ACTION_

// Moves `target` out by `multiplier` and stores the launch velocity that reaches it in `time`.
class GetTrajectoryVelocity : public OnceAction {
public:
    std::shared_ptr<Vector3Parameter> start, target;
    // With constant gravity and no drag, the velocity needed is distance / time, plus half of
    // gravity times time upwards. For a final target 10 units away on the level, 2 seconds and a
    // gravity of 9.81, that is 5 forwards and 9.81 up.
    std::shared_ptr<FloatParameter> time, multiplier;
    std::shared_ptr<Vector3Parameter> store;
    GetTrajectoryVelocity();

protected:
    void DoAction() override;
};

}  // namespace PhysicsBody

}  // namespace StateMachine::Action
