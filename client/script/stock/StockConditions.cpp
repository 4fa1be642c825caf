/*
 * Answers yes-or-no questions about parameters, scene objects, agents, animators, input, physics
 * and time, and registers the condition classes with the script node system. Validate() gives a
 * condition's answer; classes below EqualsCondition supply Test() and share one Validate() that
 * compares it with `equals`. Conditions that cache an object, a component or a deadline do so in
 * OnEnter, which therefore has to run before their Validate(). Parameters are read again at each
 * evaluation, so a changed threshold or name takes effect at once, while a cached reference stays
 * as it was at entry.
 */
#include "client/script/stock/StockConditions.h"

#include <cmath>

#include "client/script/EngineTools.h"
#include "client/script/NodeRegistry.h"
#include "client/script/stock/StockActions.h"
#include "engine/anim/Animator.h"
#include "engine/web/Network.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"

namespace StateMachine::Condition {
namespace {

// Gives null both for a missing parameter and for one whose value holds no object, so callers need
// only one test.
engine::GameObject* ObjectOf(const std::shared_ptr<ObjectParameter>& p) { return p ? p->Value().gameObject() : nullptr; }

// Equality, not a logical and: a false test against a false `equals` holds.
bool Equals(const std::shared_ptr<BoolParameter>& equals, bool test) { return test == Read(equals); }

}  // namespace

bool Compare(int32_t a, FloatComparer c, int32_t b) {
    switch (c) {
        case FloatComparer::Less: return a < b;
        case FloatComparer::Greater: return a > b;
        case FloatComparer::Equal: return a == b;
        case FloatComparer::NotEqual: return a != b;
        case FloatComparer::LessOrEqual: return a <= b;
        case FloatComparer::GreaterOrEqual: return a >= b;
    }
    // Reached only by a value outside the six enumerators, for instance one cast from a stray
    // integer; such a comparer never holds.
    return false;
}

// Only Equal and NotEqual use the tolerance. The four ordering cases compare exactly, so two
// values that differ by less than the tolerance can satisfy Equal and Less at the same time.
bool Compare(float a, FloatComparer c, float b) {
    switch (c) {
        case FloatComparer::Less: return a < b;
        case FloatComparer::Greater: return a > b;
        case FloatComparer::Equal: return engine::Mathf::Approximately(a, b);
        case FloatComparer::NotEqual: return !engine::Mathf::Approximately(a, b);
        case FloatComparer::LessOrEqual: return a <= b;
        case FloatComparer::GreaterOrEqual: return a >= b;
    }
    return false;
}

// With exactly equal operands neither comparer holds: 5 against 5 is false for Less and for
// Greater. The default comparer in the classes that use this is Less.
bool CompareLessGreater(float a, FloatComparer c, float b) {
    if (c == FloatComparer::Less) return a < b;
    if (c == FloatComparer::Greater) return a > b;
    return false;
}

// Because the inversion happens here, a Test() must report the plain fact. One that returns false
// for want of an object makes the condition hold when `equals` is false.
bool EqualsCondition::Validate() { return Equals(equals, Test()); }

bool CompareBool::Validate() { return Read(parameter) == Read(equals); }
bool CompareInt::Validate() { return Compare(Read(parameter), comparer, Read(value)); }
bool CompareFloat::Validate() { return Compare(Read(parameter), comparer, Read(value)); }

// Compares identity, not content: two distinct objects that look alike are different. Since the
// missing case returns before `equals` is read, `equals` = false means two present but different
// objects.
bool CompareObject::Validate() {
    const ObjectValue a = parameter ? parameter->Value() : ObjectValue();
    const ObjectValue b = value ? value->Value() : ObjectValue();
    if (!a || !b) return false;
    return (a.get() == b.get()) == Read(equals);
}

// A missing parameter and a parameter with an empty value both count as null. The value is looked
// up at each call, not cached at entry.
bool IsNull::Test() { return !(target && target->Value()); }
bool IsStringEqual::Test() { return Read(first) == Read(second); }
// An empty second text is found at position 0, so it is contained in every text, an empty one
// included. The search is case-sensitive.
bool ContainsString::Test() { return Read(first).find(Read(second)) != std::string::npos; }
bool IsStringStartWith::Test() { return Read(target).starts_with(Read(startWith)); }
bool IsStringEndWith::Test() { return Read(target).starts_with(Read(endsWith)); }
bool IsStringNullOrEmpty::Test() { return Read(target).empty(); }

// The object is resolved once per entry; pointing `target` at another object later has no effect
// until the next entry. Nothing here turns `enabled` back on.
void TargetCondition::OnEnter() {
    m_Target = ObjectOf(target);
    if (!m_Target.get()) enabled = false;
}

// In this and the next three tests the check of m_Target comes first so that && stops before the
// dereference. An empty reference gives false, which Validate() then compares with `equals`.
bool IsActive::Test() { return m_Target.get() && m_Target->activeSelf(); }
bool IsLayer::Test() { return m_Target.get() && m_Target->layer() == Read(layer); }
bool IsName::Test() { return m_Target.get() && m_Target->name() == Read(testString); }
bool IsTag::Test() { return m_Target.get() && m_Target->tag() == Read(tag); }

void HasComponent::OnEnter() {
    m_Target = ObjectOf(sceneObject);
    if (!m_Target.get()) enabled = false;
}

// The object is fixed at entry but the component is searched for at each call, so one added or
// removed in between is noticed.
bool HasComponent::Test() {
    engine::GameObject* go = m_Target.get();
    return go && Action::FindComponentByName(go, Read(component)) != nullptr;
}

// Only `first` is required. `second` may be absent because Validate() can measure to a position
// instead; nothing is cached, both objects are resolved again there.
void Distance::OnEnter() {
    if (!ObjectOf(first)) enabled = false;
}

// Measures from `first` to a reference point: the position of `second` if it resolves to an
// object, otherwise `secondPosition`. With `first` at (3,0,4) and the reference at (0,0,0) the
// distance is 5, so Less holds for a value of 6 and fails for 5.
bool Distance::Validate() {
    engine::GameObject* a = ObjectOf(first);
    if (!a) return false;
    engine::Vector3 reference = secondPosition ? secondPosition->Value() : engine::Vector3{};
    // A `second` that is set but yields no object leaves the fallback position in place and does
    // not fail the condition.
    if (second && !second->isNone)
        if (engine::GameObject* b = ObjectOf(second)) reference = b->transform()->position();
    return CompareLessGreater((a->transform()->position() - reference).magnitude(), comparer, Read(value));
}

void LineOfSight::OnEnter() {
    if (!ObjectOf(sceneObject) || !ObjectOf(target)) enabled = false;
}

// Two stages: the target must lie inside a view cone, then a line between the two objects must
// strike the target first. The cheap angle test runs before the physics query.
bool LineOfSight::Test() {
    engine::GameObject* self = ObjectOf(sceneObject);
    engine::GameObject* other = ObjectOf(target);
    if (!self || !other) return false;
    const engine::Vector3 from = self->transform()->position(), to = other->transform()->position();
    // The local +Z axis turned into world space is the viewing direction.
    const engine::Vector3 forward = self->transform()->rotation() * engine::Vector3{0, 0, 1};
    // `angle` is the full width of the cone, so half of it is allowed to either side. With 90 the
    // limit is 45: a target at 44 passes, one at exactly 45 does not. The offset plays no part in
    // this test.
    if (std::fabs(Action::UnsignedAngle(to - from, forward)) >= Read(angle) * 0.5f) return false;
    // The same offset is added to both ends, which shifts the line without changing its direction,
    // for example to lift it off the ground.
    const engine::Vector3 off = offset ? offset->Value() : engine::Vector3{};
    engine::RaycastHit hit;
    // A line that hits nothing counts as no sight, so the target itself needs a collider on a
    // layer in `layerMask`.
    if (!engine::Physics::Linecast(from + off, to + off, hit, layerMask)) return false;
    // Any other object struck first blocks the view.
    return hit.gameObject() == other;
}

// An object without a NavMeshAgent is treated like a missing object.
void AgentCondition::OnEnter() {
    engine::GameObject* go = ObjectOf(sceneObject);
    agent = go ? go->GetComponent<engine::NavMeshAgent>() : nullptr;
    if (!agent.get()) enabled = false;
}

bool HasPath::Test() { return agent.get() && agent->hasPath(); }
bool IsOnOffMeshLink::Test() { return agent.get() && agent->isOnOffMeshLink(); }

void GetRemainingDistance::OnEnter() {
    engine::GameObject* go = ObjectOf(sceneObject);
    agent = go ? go->GetComponent<engine::NavMeshAgent>() : nullptr;
    if (!agent.get()) enabled = false;
}

// There is no `equals` here, so an empty agent always gives false, unlike in HasPath and
// IsOnOffMeshLink, where the false result is still compared with `equals`.
bool GetRemainingDistance::Validate() {
    return agent.get() && CompareLessGreater(agent->remainingDistance(), comparer, Read(value));
}

bool GetAnyKeyDown::Validate() { return engine::Input::anyKeyDown(); }

// Gives the node a usable button before any script data sets one. GetButtonUp inherits this
// constructor and so starts with the same default.
GetButtonDown::GetButtonDown() {
    buttonName = engine::AssetObject::Create<StringParameter>();
    buttonName->value = "Fire1";
}
bool GetButtonDown::Validate() { return engine::Input::GetButtonDown(Read(buttonName)); }
bool GetButtonUp::Validate() { return engine::Input::GetButtonUp(Read(buttonName)); }
bool GetKeyDown::Validate() { return engine::Input::GetKeyDown(keyCode); }
bool GetKeyUp::Validate() { return engine::Input::GetKeyUp(keyCode); }
bool GetMouseButtonDown::Validate() { return engine::Input::GetMouseButtonDown(Read(button)); }
bool GetMouseButtonUp::Validate() { return engine::Input::GetMouseButtonUp(Read(button)); }

// With `equals` false this holds while the ray is clear. `layerMask` is a plain integer, not a
// parameter; its default of -1 has all bits set.
bool Raycast::Test() {
    return engine::Physics::Raycast(Read(origin), Read(direction), Read(distance), layerMask);
}
bool Linecast::Test() { return engine::Physics::Linecast(Read(start), Read(end), layerMask); }
bool CheckSphere::Test() { return engine::Physics::CheckSphere(Read(position), Read(radius), layerMask); }

// With a time of 2, entry at 10 sets the deadline to 12. Re-entry at 11 with `remember` keeps 12,
// without it moves to 13; re-entry at 13 finds the deadline passed and sets 15 either way.
void ExitTime::OnEnter() {
    const float now = engine::Time::time();
    // The flag keeps the initial exitTime of 0 from being taken for a deadline set by an earlier
    // entry.
    if (Read(remember) && m_HasExitTime && exitTime > now) return;
    exitTime = now + Read(time);
    m_HasExitTime = true;
}

// Strictly later: at exactly the deadline the condition does not hold yet.
bool ExitTime::Validate() { return engine::Time::time() > exitTime; }

void CanStreamedLevelBeLoaded::OnEnter() {
    if (Read(level).empty()) enabled = false;
}
// Asks whether the scene is registered under that name, not whether it is loaded.
bool CanStreamedLevelBeLoaded::Test() { return engine::SceneManager::IsRegistered(Read(level)); }

bool IsConnectedToInternet::Test() {
    return engine::Network::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

namespace EngineAnimator {

// Subclasses derive from StateCondition, not EqualsCondition, so each one applies its own `equals`
// or comparer in Validate().
void AnimatorCondition::OnEnter() {
    engine::GameObject* go = ObjectOf(target);
    animator = go ? go->GetComponent<engine::Animator>() : nullptr;
    if (!animator.get()) enabled = false;
}

// The null check stands outside the comparison, so without an animator the answer is false even
// when `equals` is false.
bool GetBool::Validate() {
    engine::Animator* a = animator.get();
    return a && a->GetBool(Read(parameter)) == Read(equals);
}
bool GetFloat::Validate() {
    engine::Animator* a = animator.get();
    return a && CompareLessGreater(a->GetFloat(Read(parameter)), comparer, Read(value));
}
// Both integers become floats to share CompareLessGreater; the conversion is exact for magnitudes
// up to 16777216.
bool GetInt::Validate() {
    engine::Animator* a = animator.get();
    return a && CompareLessGreater(static_cast<float>(a->GetInteger(Read(parameter))), comparer,
                                   static_cast<float>(Read(value)));
}
bool IsName::Validate() {
    engine::Animator* a = animator.get();
    return a && a->GetCurrentAnimatorStateInfo(Read(layer)).IsName(Read(state)) == Read(equals);
}
bool IsInTransition::Validate() {
    engine::Animator* a = animator.get();
    return a && a->IsInTransition(Read(layer)) == Read(equals);
}

// Repeats the fetch of AnimatorCondition because this class is not derived from it and names its
// object `sceneObject`.
void GetLayerWeight::OnEnter() {
    engine::GameObject* go = ObjectOf(sceneObject);
    animator = go ? go->GetComponent<engine::Animator>() : nullptr;
    if (!animator.get()) enabled = false;
}
bool GetLayerWeight::Validate() {
    engine::Animator* a = animator.get();
    return a && CompareLessGreater(a->GetLayerWeight(Read(layer)), comparer, Read(value));
}

}  // namespace EngineAnimator

// Each entry ties a class to its script name and lists the fields it adds itself; inherited fields
// are listed with the base. Bases come before the classes derived from them. A new authored field
// has to be added both to the class and to its entry here.
void RegisterStockConditions() {
    ZY_SCRIPT_NODE_BASE(EqualsCondition, StateCondition, "StateMachine.Condition.EqualsCondition", equals);
    ZY_SCRIPT_CONDITION(CompareBool, "CompareBool", parameter, equals);
    ZY_SCRIPT_CONDITION_OF(CompareBool, Condition::GetBool, "GetBool");
    ZY_SCRIPT_CONDITION(CompareInt, "CompareInt", parameter, comparer, value);
    ZY_SCRIPT_CONDITION_OF(CompareInt, Condition::GetInt, "GetInt");
    ZY_SCRIPT_CONDITION(CompareFloat, "CompareFloat", parameter, comparer, value);
    ZY_SCRIPT_CONDITION_OF(CompareFloat, Condition::GetFloat, "GetFloat");
    ZY_SCRIPT_CONDITION(CompareObject, "CompareObject", parameter, value, equals);
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, IsNull, "IsNull", target);
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, IsStringEqual, "IsStringEqual", first, second);
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, ContainsString, "ContainsString", first, second);
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, IsStringStartWith, "IsStringStartWith", target, startWith);
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, IsStringEndWith, "IsStringEndWith", target, endsWith);
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, IsStringNullOrEmpty, "IsStringNullOrEmpty", target);
    ZY_SCRIPT_NODE_BASE(TargetCondition, EqualsCondition, "StateMachine.Condition.TargetCondition", target);
    ZY_SCRIPT_CONDITION_OF(TargetCondition, IsActive, "IsActive");
    ZY_SCRIPT_CONDITION_OF(TargetCondition, IsLayer, "IsLayer", layer);
    ZY_SCRIPT_CONDITION_OF(TargetCondition, IsName, "IsName", testString);
    ZY_SCRIPT_CONDITION_OF(TargetCondition, IsTag, "IsTag", tag);
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, HasComponent, "HasComponent", sceneObject, component);
    ZY_SCRIPT_CONDITION(Distance, "Distance", first, second, secondPosition, comparer, value);
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, LineOfSight, "LineOfSight", sceneObject, target, angle, layerMask, offset);
    ZY_SCRIPT_NODE_BASE(AgentCondition, EqualsCondition, "StateMachine.Condition.AgentCondition", sceneObject);
    ZY_SCRIPT_CONDITION_OF(AgentCondition, HasPath, "HasPath");
    ZY_SCRIPT_CONDITION_OF(AgentCondition, IsOnOffMeshLink, "IsOnOffMeshLink");
    ZY_SCRIPT_CONDITION(GetRemainingDistance, "GetRemainingDistance", sceneObject, comparer, value);
    ZY_SCRIPT_CONDITION(GetAnyKeyDown, "GetAnyKeyDown");
    ZY_SCRIPT_CONDITION(GetButtonDown, "GetButtonDown", buttonName);
    ZY_SCRIPT_CONDITION_OF(GetButtonDown, GetButtonUp, "GetButtonUp");
    ZY_SCRIPT_CONDITION(GetKeyDown, "GetKeyDown", keyCode);
    ZY_SCRIPT_CONDITION_OF(GetKeyDown, GetKeyUp, "GetKeyUp");
    ZY_SCRIPT_CONDITION(GetMouseButtonDown, "GetMouseButtonDown", button);
    ZY_SCRIPT_CONDITION_OF(GetMouseButtonDown, GetMouseButtonUp, "GetMouseButtonUp");
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, Raycast, "Raycast", origin, direction, distance, layerMask);
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, Linecast, "Linecast", start, end, layerMask);
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, CheckSphere, "CheckSphere", position, radius, layerMask);
    // exitTime and m_HasExitTime are left out because they are running state set by OnEnter, not
    // authored data.
    ZY_SCRIPT_CONDITION(ExitTime, "ExitTime", time, remember);
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, CanStreamedLevelBeLoaded, "CanStreamedLevelBeLoaded", level);
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, IsConnectedToInternet, "IsConnectedToInternet");
    ZY_SCRIPT_CONDITION_OF(EqualsCondition, IsEditor, "IsEditor");
    ZY_SCRIPT_CONDITION(IsWebPlayer, "IsWebPlayer", equals);
    using namespace EngineAnimator;
    // The using directive stands this far down on purpose of lookup: placed above the earlier
    // entries, it would make the plain IsName there ambiguous.
    ZY_SCRIPT_NODE_BASE(AnimatorCondition, StateCondition, "StateMachine.Condition.EngineAnimator.AnimatorCondition",
                        target);
    // GetBool, GetFloat, GetInt and IsName exist in both namespaces, so they must be qualified
    // here. The prefix in the script name likewise keeps them apart from the parameter conditions.
    ZY_SCRIPT_CONDITION_OF(AnimatorCondition, EngineAnimator::GetBool, "EngineAnimator.GetBool", parameter, equals);
    ZY_SCRIPT_CONDITION_OF(AnimatorCondition, EngineAnimator::GetFloat, "EngineAnimator.GetFloat", parameter, comparer,
                           value);
    ZY_SCRIPT_CONDITION_OF(AnimatorCondition, EngineAnimator::GetInt, "EngineAnimator.GetInt", parameter, comparer,
                           value);
    ZY_SCRIPT_CONDITION_OF(AnimatorCondition, EngineAnimator::IsName, "EngineAnimator.IsName", layer, state, equals);
    ZY_SCRIPT_CONDITION_OF(AnimatorCondition, IsInTransition, "EngineAnimator.IsInTransition", layer, equals);
    ZY_SCRIPT_CONDITION(GetLayerWeight, "EngineAnimator.GetLayerWeight", sceneObject, layer, comparer, value);
}

}  // namespace StateMachine::Condition
