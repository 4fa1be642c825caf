/*
 * Declares actions that differ mainly in when they act. IKPassAction supplies the
 * inverse-kinematics timing, and ComponentAction combines such a timing base with a component type
 * to form the animator bases. Concrete classes then add their parameters and a DoAction.
 * ApplyRootMotion derives from StateAction directly, because it needs two components and its own
 * callback.
 */
#pragma once
// Stock actions on an animator's inverse kinematics, look-at, target matching,
// recording and avatar, on cameras' rendering settings, and the agent's root motion.
#include "client/script/stock/StockComponents.h"
#include "client/script/stock/StockMotion.h"
#include "engine/anim/Animator.h"

namespace StateMachine::Action {

// Acts in the animator's inverse-kinematics pass (entry only fetches).
class IKPassAction : public StateAction {
public:
    // Final, so a derived class puts its setup in Begin and cannot bypass the switch-off on
    // failure.
    void OnEnter() final;
    // The argument is ignored: DoAction runs once for every call, whatever number is passed.
    void OnIKPass(int) final { DoAction(); }

protected:
    // Returning false disables the action on entry.
    virtual bool Begin() { return true; }
    virtual void DoAction() = 0;
};

namespace EngineAnimator {

using AnimatorIKAction = ComponentAction<engine::Animator, IKPassAction>;
using AnimatorFrameAction = ComponentAction<engine::Animator, EntryFrameAction>;

class GetAvatar : public AnimatorAction {
public:
    std::shared_ptr<ObjectParameter> store;

protected:
    void DoAction() override;
};
class SetAvatar : public AnimatorOnceAction {
public:
    // A missing parameter or one without an asset results in a null avatar being set.
    std::shared_ptr<ObjectParameter> avatar;

protected:
    void DoAction() override;
};
class MatchTarget : public AnimatorFrameAction {
public:
    engine::AvatarTarget bodyPart = engine::AvatarTarget::Root;
    // matchRotation is in Euler angles; positionWeight weighs the position by axis.
    std::shared_ptr<Vector3Parameter> matchPosition, matchRotation, positionWeight;
    std::shared_ptr<FloatParameter> rotationWeight, startNormalizedTime, targetNormalizedTime;

protected:
    void DoAction() override;
};
class InterruptMatchTarget : public AnimatorOnceAction {
public:
    std::shared_ptr<BoolParameter> completeMatch;

protected:
    void DoAction() override;
};
class SetIKPosition : public AnimatorIKAction {
public:
    engine::AvatarIKGoal goal = engine::AvatarIKGoal::LeftFoot;
    // When this yields an object, its position replaces `position`.
    std::shared_ptr<ObjectParameter> target;
    std::shared_ptr<Vector3Parameter> position;

protected:
    void DoAction() override;
};
class SetIKRotation : public AnimatorIKAction {
public:
    engine::AvatarIKGoal goal = engine::AvatarIKGoal::LeftFoot;
    // Euler angles, converted to a quaternion in each pass.
    std::shared_ptr<Vector3Parameter> euler;

protected:
    void DoAction() override;
};
class SetIKPositionWeight : public AnimatorIKAction {
public:
    engine::AvatarIKGoal goal = engine::AvatarIKGoal::LeftFoot;
    std::shared_ptr<FloatParameter> value;

protected:
    void DoAction() override;
};
// Reuses the goal and value of its base and changes just which weight is set, so a field added to
// the base appears here too.
class SetIKRotationWeight : public SetIKPositionWeight {
protected:
    void DoAction() override;
};
class SetLookAtPosition : public AnimatorIKAction {
public:
    std::shared_ptr<ObjectParameter> target;
    std::shared_ptr<Vector3Parameter> position;

protected:
    void DoAction() override;
};
class SetLookAtWeight : public AnimatorIKAction {
public:
    std::shared_ptr<FloatParameter> weight, bodyWeight, headWeight, eyesWeight, clampWeight;

protected:
    void DoAction() override;
};
class StartRecording : public AnimatorOnceAction {
public:
    std::shared_ptr<IntParameter> frameCount;

protected:
    void DoAction() override;
};
class StopRecording : public AnimatorOnceAction {
public:
    // Both are outputs, written after the recording has been stopped.
    std::shared_ptr<FloatParameter> recorderStartTime, recorderStopTime;

protected:
    void DoAction() override;
};
class StartPlayback : public AnimatorOnceAction {
protected:
    void DoAction() override;
};
class StopPlayback : public AnimatorOnceAction {
protected:
    void DoAction() override;
};

}  // namespace EngineAnimator

namespace EngineCamera {
class SetRenderingPath : public CameraOnceAction {
public:
    // A plain number set with the node, not a parameter read at run time; it is handed to the
    // camera unchanged.
    int32_t renderingPath = -1;

protected:
    void DoAction() override;
};
class UseOcclusionCulling : public CameraOnceAction {
public:
    std::shared_ptr<BoolParameter> value;

protected:
    void DoAction() override;
};
}  // namespace EngineCamera

namespace NavAgent {
// Needs an animator beside the agent; acts in each root-motion step.
class ApplyRootMotion : public StateAction {
public:
    std::shared_ptr<ObjectParameter> sceneObject;
    // Read in every root-motion step, so a script can switch between root motion and the agent's
    // own turning while the state is current.
    std::shared_ptr<BoolParameter> value;
    // The agent and animator are filled by OnEnter from sceneObject and are not registered as
    // script fields.
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    void OnEnter() override;
    void OnRootMotion() override;
};
}  // namespace NavAgent

void RegisterStockRigActions();

}  // namespace StateMachine::Action
