#pragma once
// The stock condition library: tests of parameters, texts, scene objects,
// navigation agents, animators, input, physics queries, the clock and the
// application, placed on transitions by script authors. A condition that needs
// an object or a component fetches it on entry; when it is missing the
// condition switches itself off for the rest of that running copy (a switched
// off condition no longer holds its transition back). `equals` is the expected
// outcome: false inverts the test.
#include <memory>
#include <string>

#include "client/script/Nodes.h"
#include "client/script/Parameters.h"
#include "engine/core/Ref.h"
#include "engine/ui/Input.h"

namespace engine {
class Animator;
class GameObject;
class NavMeshAgent;
}  // namespace engine

namespace StateMachine::Condition {

enum class FloatComparer { Less = 0, Greater = 1, Equal = 2, NotEqual = 3, LessOrEqual = 4, GreaterOrEqual = 5 };

// All six comparisons; for floats Equal is approximate and NotEqual its negation.
bool Compare(int32_t a, FloatComparer c, int32_t b);
bool Compare(float a, FloatComparer c, float b);
// Only Less and Greater; any other comparer never holds.
bool CompareLessGreater(float a, FloatComparer c, float b);

// Holds when Test() == equals.
class EqualsCondition : public StateCondition {
public:
    std::shared_ptr<BoolParameter> equals;
    bool Validate() override;

protected:
    virtual bool Test() = 0;
};

// --- parameters and texts -------------------------------------------------------

class CompareBool : public StateCondition {
public:
    std::shared_ptr<BoolParameter> parameter, equals;
    bool Validate() override;
};
class CompareInt : public StateCondition {
public:
    std::shared_ptr<IntParameter> parameter;
    FloatComparer comparer = FloatComparer::Less;
    std::shared_ptr<IntParameter> value;
    bool Validate() override;
};
class CompareFloat : public StateCondition {
public:
    std::shared_ptr<FloatParameter> parameter;
    FloatComparer comparer = FloatComparer::Less;
    std::shared_ptr<FloatParameter> value;
    bool Validate() override;
};
// The same tests under their other names.
class GetBool : public CompareBool {};
class GetInt : public CompareInt {};
class GetFloat : public CompareFloat {};
// False when either side is missing, whatever `equals` says.
class CompareObject : public StateCondition {
public:
    std::shared_ptr<ObjectParameter> parameter, value;
    std::shared_ptr<BoolParameter> equals;
    bool Validate() override;
};
class IsNull : public EqualsCondition {
public:
    std::shared_ptr<ObjectParameter> target;

protected:
    bool Test() override;
};
class IsStringEqual : public EqualsCondition {
public:
    std::shared_ptr<StringParameter> first, second;

protected:
    bool Test() override;
};
class ContainsString : public EqualsCondition {
public:
    std::shared_ptr<StringParameter> first, second;

protected:
    bool Test() override;
};
class IsStringStartWith : public EqualsCondition {
public:
    std::shared_ptr<StringParameter> target, startWith;

protected:
    bool Test() override;
};
// A prefix test, as IsStringStartWith: authored scripts rely on it.
class IsStringEndWith : public EqualsCondition {
public:
    std::shared_ptr<StringParameter> target, endsWith;

protected:
    bool Test() override;
};
class IsStringNullOrEmpty : public EqualsCondition {
public:
    std::shared_ptr<StringParameter> target;

protected:
    bool Test() override;
};

// --- scene objects --------------------------------------------------------------

// Fetches the object of `target` on entry (missing: switched off).
class TargetCondition : public EqualsCondition {
public:
    std::shared_ptr<ObjectParameter> target;
    void OnEnter() override;

protected:
    engine::Ref<engine::GameObject> m_Target;
};
class IsActive : public TargetCondition {
protected:
    bool Test() override;
};
class IsLayer : public TargetCondition {
public:
    std::shared_ptr<IntParameter> layer;

protected:
    bool Test() override;
};
class IsName : public TargetCondition {
public:
    std::shared_ptr<StringParameter> testString;

protected:
    bool Test() override;
};
class IsTag : public TargetCondition {
public:
    std::shared_ptr<StringParameter> tag;

protected:
    bool Test() override;
};
// The type is found by name through the engine's type registry only.
class HasComponent : public EqualsCondition {
public:
    std::shared_ptr<ObjectParameter> sceneObject;
    std::shared_ptr<StringParameter> component;
    void OnEnter() override;

protected:
    bool Test() override;
    engine::Ref<engine::GameObject> m_Target;
};
class Distance : public StateCondition {
public:
    std::shared_ptr<ObjectParameter> first, second;
    std::shared_ptr<Vector3Parameter> secondPosition;
    FloatComparer comparer = FloatComparer::Less;
    std::shared_ptr<FloatParameter> value;
    void OnEnter() override;
    bool Validate() override;
};
class LineOfSight : public EqualsCondition {
public:
    std::shared_ptr<ObjectParameter> sceneObject, target;
    std::shared_ptr<FloatParameter> angle;
    int32_t layerMask = -1;
    std::shared_ptr<Vector3Parameter> offset;
    void OnEnter() override;

protected:
    bool Test() override;
};

// --- navigation agents ----------------------------------------------------------

class AgentCondition : public EqualsCondition {
public:
    std::shared_ptr<ObjectParameter> sceneObject;
    engine::Ref<engine::NavMeshAgent> agent;
    void OnEnter() override;
};
class HasPath : public AgentCondition {
protected:
    bool Test() override;
};
class IsOnOffMeshLink : public AgentCondition {
protected:
    bool Test() override;
};
class GetRemainingDistance : public StateCondition {
public:
    std::shared_ptr<ObjectParameter> sceneObject;
    FloatComparer comparer = FloatComparer::Less;
    std::shared_ptr<FloatParameter> value;
    engine::Ref<engine::NavMeshAgent> agent;
    void OnEnter() override;
    bool Validate() override;
};

// --- input (this frame) ---------------------------------------------------------

class GetAnyKeyDown : public StateCondition {
public:
    bool Validate() override;
};
class GetButtonDown : public StateCondition {
public:
    GetButtonDown();
    std::shared_ptr<StringParameter> buttonName;
    bool Validate() override;
};
class GetButtonUp : public GetButtonDown {
public:
    bool Validate() override;
};
class GetKeyDown : public StateCondition {
public:
    engine::KeyCode keyCode = engine::KeyCode::None;
    bool Validate() override;
};
class GetKeyUp : public GetKeyDown {
public:
    bool Validate() override;
};
class GetMouseButtonDown : public StateCondition {
public:
    std::shared_ptr<IntParameter> button;
    bool Validate() override;
};
class GetMouseButtonUp : public GetMouseButtonDown {
public:
    bool Validate() override;
};

// --- physics queries ------------------------------------------------------------

class Raycast : public EqualsCondition {
public:
    std::shared_ptr<Vector3Parameter> origin, direction;
    std::shared_ptr<FloatParameter> distance;
    int32_t layerMask = -1;

protected:
    bool Test() override;
};
class Linecast : public EqualsCondition {
public:
    std::shared_ptr<Vector3Parameter> start, end;
    int32_t layerMask = -1;

protected:
    bool Test() override;
};
class CheckSphere : public EqualsCondition {
public:
    std::shared_ptr<Vector3Parameter> position;
    std::shared_ptr<FloatParameter> radius;
    int32_t layerMask = -1;

protected:
    bool Test() override;
};

// --- time and application -------------------------------------------------------

// Holds once the scaled clock has passed entry + time; with `remember` a
// re-entry before the deadline keeps the first deadline.
class ExitTime : public StateCondition {
public:
    std::shared_ptr<FloatParameter> time;
    std::shared_ptr<BoolParameter> remember;
    float exitTime = 0;
    bool m_HasExitTime = false;
    void OnEnter() override;
    bool Validate() override;
};
class CanStreamedLevelBeLoaded : public EqualsCondition {
public:
    std::shared_ptr<StringParameter> level;
    void OnEnter() override;

protected:
    bool Test() override;
};
// Reachable over a local-area network only; carrier data alone counts as not connected.
class IsConnectedToInternet : public EqualsCondition {
protected:
    bool Test() override;
};
class IsEditor : public EqualsCondition {
protected:
    bool Test() override { return false; }
};
class IsWebPlayer : public StateCondition {
public:
    std::shared_ptr<BoolParameter> equals;
    bool Validate() override { return false; }
};

// --- animators ------------------------------------------------------------------

namespace EngineAnimator {

// The animator of `target`, fetched on entry (missing object or animator: off).
class AnimatorCondition : public StateCondition {
public:
    std::shared_ptr<ObjectParameter> target;
    engine::Ref<engine::Animator> animator;
    void OnEnter() override;
};
class GetBool : public AnimatorCondition {
public:
    std::shared_ptr<StringParameter> parameter;
    std::shared_ptr<BoolParameter> equals;
    bool Validate() override;
};
class GetFloat : public AnimatorCondition {
public:
    std::shared_ptr<StringParameter> parameter;
    FloatComparer comparer = FloatComparer::Less;
    std::shared_ptr<FloatParameter> value;
    bool Validate() override;
};
class GetInt : public AnimatorCondition {
public:
    std::shared_ptr<StringParameter> parameter;
    FloatComparer comparer = FloatComparer::Less;
    std::shared_ptr<IntParameter> value;
    bool Validate() override;
};
class IsName : public AnimatorCondition {
public:
    std::shared_ptr<IntParameter> layer;
    std::shared_ptr<StringParameter> state;
    std::shared_ptr<BoolParameter> equals;
    bool Validate() override;
};
class IsInTransition : public AnimatorCondition {
public:
    std::shared_ptr<IntParameter> layer;
    std::shared_ptr<BoolParameter> equals;
    bool Validate() override;
};
// The animator of `sceneObject`.
class GetLayerWeight : public StateCondition {
public:
    std::shared_ptr<ObjectParameter> sceneObject;
    std::shared_ptr<IntParameter> layer;
    FloatComparer comparer = FloatComparer::Less;
    std::shared_ptr<FloatParameter> value;
    engine::Ref<engine::Animator> animator;
    void OnEnter() override;
    bool Validate() override;
};

}  // namespace EngineAnimator

void RegisterStockConditions();

}  // namespace StateMachine::Condition
