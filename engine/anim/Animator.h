#pragma once
// The animator: runs a controller's state machine on its object and poses the
// object tree from the clips of the states it is in.
//
//   auto* anim = go->AddComponent<engine::Animator>();
//   anim->SetRuntimeAnimatorController(controller);   // every layer enters its default state
//   anim->SetTrigger("go");                           // transitions are checked in the next update
//   anim->Play("card_compose_ssr", 0, 0);             // that state from its start, posed at once
//   anim->GetCurrentAnimatorStateInfo(0).IsName("card_compose_ssr");
//   anim->SetEnabled(false);                          // a pause: pose, times and parameters stay
//
// Each frame (its Update, while enabled and active) every layer advances by the
// frame time (scaled, or unscaled with UpdateMode::UnscaledTime) times `speed`
// and its state's speed. A long frame is walked in pieces: a state runs up to
// the exit time of a transition that holds, the transition runs, the next
// state runs on with what is left, so the result does not depend on how the
// time was cut into frames. Transitions are checked any-state first, then the
// state's own, in order; the earliest that holds wins; the triggers it tests
// are used up. After the walk the tree is posed (layers in order, each over the
// ones below by its weight; properties no state animates go back to the values
// found when the animator bound), then the clip events passed this frame are
// called: once per pass of their clip, on every component of the animator's
// object whose registered type has a method of the event's function name.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationBinding.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct AnimatorStateInfo {
    int32_t fullPathHash = 0;
    int32_t shortNameHash = 0;
    int32_t tagHash = 0;
    float normalizedTime = 0;  // whole loops in the integer part; past 1 for a finished non-looping state
    float length = 0;          // seconds
    float speed = 1;
    float speedMultiplier = 1;
    bool loop = false;
    int32_t nameHash() const { return fullPathHash; }
    // Short name or "Layer.State".
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

// The hand and foot goals of inverse kinematics, and the body parts of target matching.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
enum class AvatarTarget { Root = 0, Body = 1, LeftFoot = 2, RightFoot = 3, LeftHand = 4, RightHand = 5 };
enum class AnimatorRecorderMode { Offline = 0, Playback = 1, Record = 2 };

// Components on an animator's object that take part in its passes: after each
// update the animator calls OnAnimatorIK once per layer, then OnAnimatorMove.
class IAnimatorPassHandler {
public:
    virtual ~IAnimatorPassHandler() = default;
    virtual void OnAnimatorIK(int /*layerIndex*/) {}
    virtual void OnAnimatorMove() {}
};

class Animator : public Behaviour {
public:
    enum class UpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    static int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return m_Controller; }
    // Parameters back to their defaults, every layer in its default state at time 0.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);
    bool hasController() const { return m_Controller != nullptr; }
    // The controller's clips (empty without one).
    const std::vector<std::shared_ptr<AnimationClip>>& animationClips() const;

    float speed() const { return m_Speed; }
    void SetSpeed(float s) { m_Speed = s; }
    UpdateMode updateMode() const { return m_UpdateMode; }
    void SetUpdateMode(UpdateMode m) { m_UpdateMode = m; }

    // --- parameters (unknown names and wrong types log a warning and do nothing) ---
    float GetFloat(std::string_view name) const { return ReadValue(StringToHash(name), name, kFloat).f; }
    float GetFloat(int32_t hash) const { return ReadValue(hash, {}, kFloat).f; }
    void SetFloat(std::string_view name, float value) { WriteValue(StringToHash(name), name, kFloat, value, 0, false); }
    void SetFloat(int32_t hash, float value) { WriteValue(hash, {}, kFloat, value, 0, false); }
    // Moves towards `value` with a critically damped spring of `dampTime` seconds over `deltaTime`.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    int32_t GetInteger(std::string_view name) const { return ReadValue(StringToHash(name), name, kInt).i; }
    int32_t GetInteger(int32_t hash) const { return ReadValue(hash, {}, kInt).i; }
    void SetInteger(std::string_view name, int32_t value) { WriteValue(StringToHash(name), name, kInt, 0, value, false); }
    void SetInteger(int32_t hash, int32_t value) { WriteValue(hash, {}, kInt, 0, value, false); }
    bool GetBool(std::string_view name) const { return ReadValue(StringToHash(name), name, kBool).b; }
    bool GetBool(int32_t hash) const { return ReadValue(hash, {}, kBool).b; }
    void SetBool(std::string_view name, bool value) { WriteValue(StringToHash(name), name, kBool, 0, 0, value); }
    void SetBool(int32_t hash, bool value) { WriteValue(hash, {}, kBool, 0, 0, value); }
    void SetTrigger(std::string_view name) { WriteValue(StringToHash(name), name, kTrigger, 0, 0, true); }
    void SetTrigger(int32_t hash) { WriteValue(hash, {}, kTrigger, 0, 0, true); }
    void ResetTrigger(std::string_view name) { WriteValue(StringToHash(name), name, kTrigger, 0, 0, false); }
    void ResetTrigger(int32_t hash) { WriteValue(hash, {}, kTrigger, 0, 0, false); }
    int parameterCount() const { return static_cast<int>(m_Values.size()); }

    // --- layers ---
    int layerCount() const { return static_cast<int>(m_Layers.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;  // -1 when none
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // layer 0 always weighs 1

    // --- states ---
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The destination of the running transition; all zero when none.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Progress of the running transition, 0 to 1.
    float GetTransitionProgress(int layer) const;
    bool HasState(int layer, int32_t stateHash) const;

    // Jumps to the state (layer -1: the first layer that has it), cancelling a
    // transition, at `normalizedTime`; kKeepTime keeps the time when the state is
    // already current, else starts it at 0. Posed at once; its events from then on.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int32_t stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Starts a transition to the state lasting `normalizedDuration` of the current
    // state's length; the destination starts at `normalizedTimeOffset` (kKeepTime: 0).
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFade(int32_t stateHash, float normalizedDuration, int layer = -1, float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float fixedTimeOffset = 0);

    // Advances by `deltaTime` seconds now (times `speed`), enabled or not.
    void Update(float deltaTime);
    // Finds the animated objects again (after the tree under it changed) and
    // takes their current values as the defaults.
    void Rebind();

    // The channels bound to a live target (for tests and tools).
    size_t boundChannelCount() const { return m_Bindings.boundChannelCount(); }

    // --- inverse kinematics and look-at: the goals the IK pass sets, kept for the
    // pose (the rigs here have no IK solver that bends limbs to them) ---
    void SetIKPosition(AvatarIKGoal goal, Vector3 p) { Goal(goal).position = p; }
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return m_Goals[GoalIndex(goal)].position; }
    void SetIKRotation(AvatarIKGoal goal, Quaternion q) { Goal(goal).rotation = q; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return m_Goals[GoalIndex(goal)].rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float w) { Goal(goal).positionWeight = Mathf::Clamp01(w); }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return m_Goals[GoalIndex(goal)].positionWeight; }
    void SetIKRotationWeight(AvatarIKGoal goal, float w) { Goal(goal).rotationWeight = Mathf::Clamp01(w); }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return m_Goals[GoalIndex(goal)].rotationWeight; }
    void SetLookAtPosition(Vector3 p) { m_LookAt = p; }
    Vector3 lookAtPosition() const { return m_LookAt; }
    struct LookAtWeights {
        float weight = 0, body = 0, head = 1, eyes = 0, clamp = 0.5f;
    };
    void SetLookAtWeight(float weight, float body = 0, float head = 1, float eyes = 0, float clamp = 0.5f) {
        m_LookAtWeights = {Mathf::Clamp01(weight), Mathf::Clamp01(body), Mathf::Clamp01(head), Mathf::Clamp01(eyes),
                           Mathf::Clamp01(clamp)};
    }
    const LookAtWeights& lookAtWeights() const { return m_LookAtWeights; }

    // --- target matching: over the window [start, end] of layer 0's normalized
    // time the object is brought to the position (each axis by its weight) and
    // the rotation (by its weight); the rigs here move the whole object ---
    void MatchTarget(Vector3 position, Quaternion rotation, AvatarTarget part, Vector3 positionWeight,
                     float rotationWeight, float startNormalizedTime, float targetNormalizedTime);
    // Stops matching; with `completeMatch` the object jumps to the target first.
    void InterruptMatchTarget(bool completeMatch = true);
    bool isMatchingTarget() const { return m_Match.active; }

    // --- recording: the recorder's mode and the times it covers ---
    void StartRecording(int frameCount);
    void StopRecording();
    void StartPlayback();
    void StopPlayback();
    AnimatorRecorderMode recorderMode() const { return m_RecorderMode; }
    float recorderStartTime() const { return m_RecorderStart; }
    float recorderStopTime() const { return m_RecorderStop; }

    // The avatar the controller animates (kept as set).
    const std::shared_ptr<Asset>& avatar() const { return m_Avatar; }
    void SetAvatar(std::shared_ptr<Asset> a) { m_Avatar = std::move(a); }
    // The root motion of the last update: the clips here carry none, so zero.
    Vector3 deltaPosition() const { return {}; }
    Quaternion deltaRotation() const { return Quaternion::identity(); }

    // Template fields.
    void SetControllerField(std::shared_ptr<AnimatorController> c) { SetRuntimeAnimatorController(std::move(c)); }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Value {
        float f = 0;
        int32_t i = 0;
        bool b = false;
        float velocity = 0;  // damped floats
    };
    struct Layer {
        int state = -1;
        double time = 0;  // seconds of state time
        bool entered = false;
        int next = -1;
        double nextTime = 0;
        bool nextEntered = false;
        double duration = 0;  // of the running transition, seconds
        double progress = 0;
        float weight = 1;
    };

    const AnimatorState* StateOf(int layer, int state) const;
    static constexpr AnimatorControllerParameterType kFloat = AnimatorControllerParameterType::Float,
                                                     kInt = AnimatorControllerParameterType::Int,
                                                     kBool = AnimatorControllerParameterType::Bool,
                                                     kTrigger = AnimatorControllerParameterType::Trigger;
    int FindParam(int32_t hash, std::string_view name, AnimatorControllerParameterType type) const;
    const Value& ReadValue(int32_t hash, std::string_view name, AnimatorControllerParameterType type) const;
    void WriteValue(int32_t hash, std::string_view name, AnimatorControllerParameterType type, float f, int32_t i, bool b);
    AnimatorStateInfo InfoOf(int layer, int state, double time) const;
    float StateSpeed(const AnimatorState& s) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    double ExitWait(int layer, const AnimatorTransition& t) const;
    void StartTransition(int layer, const AnimatorTransition& t);
    void AdvanceState(int layer, int state, double& time, bool& entered, double seconds);
    void StepLayer(int layer, double seconds);
    void EnsureBound();
    void Pose();
    void FireEvents();
    float ClipTime(const AnimatorState& s, double time) const;
    int LayerFor(int32_t stateHash, int layer, const char* op, std::string_view stateName) const;
    void PlayState(int32_t stateHash, int layer, float normalizedTime, std::string_view stateName);
    void CrossFadeState(int32_t stateHash, float normalizedDuration, int layer, float normalizedTimeOffset,
                        std::string_view stateName);

    std::shared_ptr<AnimatorController> m_Controller;
    float m_Speed = 1;
    UpdateMode m_UpdateMode = UpdateMode::Normal;
    std::vector<Value> m_Values;
    std::vector<Layer> m_Layers;
    std::vector<int> m_ClipSlots;  // per layer and state: the binding slot of its clip (flat)
    std::vector<size_t> m_LayerSlotStart;
    detail::AnimationBindings m_Bindings;
    std::vector<AnimationEvent> m_Fired;
    std::vector<Component*> m_Receivers;

private:
    struct IKGoal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0, rotationWeight = 0;
    };
    struct Match {
        bool active = false;
        Vector3 position, positionWeight;
        Quaternion rotation;
        float rotationWeight = 0, start = 0, end = 1;
        Vector3 fromPosition;
        Quaternion fromRotation;
        bool started = false;
    };
    static size_t GoalIndex(AvatarIKGoal g) { return static_cast<size_t>(g) & 3u; }
    IKGoal& Goal(AvatarIKGoal g) { return m_Goals[GoalIndex(g)]; }
    void StepMatch();
    void RunPasses();
    void ApplyMatch(float t);

    IKGoal m_Goals[4];
    Vector3 m_LookAt;
    LookAtWeights m_LookAtWeights;
    Match m_Match;
    AnimatorRecorderMode m_RecorderMode = AnimatorRecorderMode::Offline;
    float m_RecorderStart = -1, m_RecorderStop = -1;
    int m_RecordFrames = 0;
    std::shared_ptr<Asset> m_Avatar;
};

}  // namespace engine
