/*
 * Carries out script actions on an animator, a camera or a navigation agent. The component actions
 * get their target from C() and do nothing when it is null, while parameters are read at the
 * moment of acting. Inverse-kinematics actions run from OnIKPass, and ApplyRootMotion runs from
 * OnRootMotion after OnEnter has fetched its two components. Registration at the end describes the
 * class hierarchy as well as the actions, so that inherited fields are listed on the base that
 * owns them.
 */
#include "client/script/stock/StockRig.h"

#include "client/script/NodeRegistry.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

namespace StateMachine::Action {

// A Begin that returns false switches the action off through `enabled`; otherwise entry does no
// work beyond what Begin did.
void IKPassAction::OnEnter() {
    if (!Begin()) enabled = false;
}

namespace EngineAnimator {

void GetAvatar::DoAction() {
    // An animator without an avatar stores an empty object, so store does not keep an older
    // result.
    if (C()) Write(store, C()->avatar() ? ObjectValue(C()->avatar()) : ObjectValue());
}
void SetAvatar::DoAction() {
    // A missing avatar parameter passes nullptr to the animator instead of leaving its avatar as
    // it was.
    if (C()) C()->SetAvatar(avatar ? avatar->Value().asset() : nullptr);
}
void MatchTarget::DoAction() {
    if (!C()) return;
    // matchRotation holds Euler angles and is turned into the quaternion the animator takes;
    // positionWeight is a vector, while rotationWeight is a single number.
    C()->MatchTarget(Read(matchPosition), engine::Quaternion::Euler(Read(matchRotation)), bodyPart, Read(positionWeight),
                     Read(rotationWeight), Read(startNormalizedTime), Read(targetNormalizedTime));
}
void InterruptMatchTarget::DoAction() {
    if (C()) C()->InterruptMatchTarget(Read(completeMatch));
}
void SetIKPosition::DoAction() {
    if (!C()) return;
    // The target is looked up in every pass, so the goal follows it as it moves. When there is no
    // target object, position is used.
    engine::GameObject* t = GameObjectOf(target);
    C()->SetIKPosition(goal, t ? t->transform()->position() : Read(position));
}
void SetIKRotation::DoAction() {
    if (C()) C()->SetIKRotation(goal, engine::Quaternion::Euler(Read(euler)));
}
void SetIKPositionWeight::DoAction() {
    if (C()) C()->SetIKPositionWeight(goal, Read(value));
}
void SetIKRotationWeight::DoAction() {
    if (C()) C()->SetIKRotationWeight(goal, Read(value));
}
void SetLookAtPosition::DoAction() {
    if (!C()) return;
    // As in SetIKPosition, a target object takes precedence over position and is looked up anew in
    // every pass.
    engine::GameObject* t = GameObjectOf(target);
    C()->SetLookAtPosition(t ? t->transform()->position() : Read(position));
}
void SetLookAtWeight::DoAction() {
    if (C())
        C()->SetLookAtWeight(Read(weight), Read(bodyWeight), Read(headWeight), Read(eyesWeight), Read(clampWeight));
}
void StartRecording::DoAction() {
    if (C()) C()->StartRecording(Read(frameCount));
}
void StopRecording::DoAction() {
    if (!C()) return;
    // Recording is stopped before the two times are read, so the stored values are those the
    // animator reports once it has ended.
    C()->StopRecording();
    Write(recorderStartTime, C()->recorderStartTime());
    Write(recorderStopTime, C()->recorderStopTime());
}
void StartPlayback::DoAction() {
    if (C()) C()->StartPlayback();
}
void StopPlayback::DoAction() {
    if (C()) C()->StopPlayback();
}

}  // namespace EngineAnimator

namespace EngineCamera {
void SetRenderingPath::DoAction() {
    if (C()) C()->renderingPath = renderingPath;
}
void UseOcclusionCulling::DoAction() {
    if (C()) C()->useOcclusionCulling = Read(value);
}
}  // namespace EngineCamera

namespace NavAgent {

// Both components must be on the same object. If the object or either component is missing, the
// action is switched off.
void ApplyRootMotion::OnEnter() {
    engine::GameObject* go = GameObjectOf(sceneObject);
    agent = go ? go->GetComponent<engine::NavMeshAgent>() : nullptr;
    animator = go ? go->GetComponent<engine::Animator>() : nullptr;
    if (!agent.get() || !animator.get()) enabled = false;
}

void ApplyRootMotion::OnRootMotion() {
    engine::NavMeshAgent* a = agent.get();
    engine::Animator* anim = animator.get();
    // The references were filled on entry, so they are tested again before use in this later step.
    if (!a || !anim) return;
    const bool on = Read(value);
    // The agent's own turning is switched off while root motion drives the rotation, or the two
    // would compete. A false value gives turning back to the agent and leaves its velocity alone.
    a->updateRotation = !on;
    if (!on) return;
    engine::Transform* t = a->transform();
    // The delta stands on the left, so it is applied on top of the present rotation; quaternion
    // products depend on order.
    t->SetRotation(anim->deltaRotation() * t->rotation());
    const float dt = engine::Time::deltaTime();
    // The step's movement is divided by its duration to give a velocity: 0.05 units in 0.02
    // seconds becomes 2.5 units per second. With a zero delta time the division is skipped and the
    // velocity stays as last set.
    if (dt > 0) a->SetVelocity(anim->deltaPosition() * (1.0f / dt));
}

}  // namespace NavAgent

// Base nodes are registered ahead of the actions that name them as their base. A field such as
// sceneObject is listed once, on the base.
void RegisterStockRigActions() {
    using namespace EngineAnimator;
    ZY_SCRIPT_NODE_BASE(IKPassAction, StateAction, "StateMachine.Action.IKPassAction");
    ZY_SCRIPT_NODE_BASE(AnimatorIKAction, IKPassAction, "StateMachine.Action.EngineAnimator.AnimatorIKAction", sceneObject);
    ZY_SCRIPT_NODE_BASE(OnSceneObject<EntryFrameAction>, EntryFrameAction, "StateMachine.Action.SceneObjectEntryFrameAction",
                        sceneObject);
    ZY_SCRIPT_NODE_BASE(AnimatorFrameAction, OnSceneObject<EntryFrameAction>,
                        "StateMachine.Action.EngineAnimator.AnimatorFrameAction");
    ZY_SCRIPT_ACTION_OF(AnimatorAction, GetAvatar, "EngineAnimator.GetAvatar", store);
    ZY_SCRIPT_ACTION_OF(AnimatorOnceAction, SetAvatar, "EngineAnimator.SetAvatar", avatar);
    ZY_SCRIPT_ACTION_OF(AnimatorFrameAction, EngineAnimator::MatchTarget, "EngineAnimator.MatchTarget", bodyPart,
                        matchPosition, matchRotation, positionWeight, rotationWeight, startNormalizedTime,
                        targetNormalizedTime);
    ZY_SCRIPT_ACTION_OF(AnimatorOnceAction, EngineAnimator::InterruptMatchTarget, "EngineAnimator.InterruptMatchTarget",
                        completeMatch);
    ZY_SCRIPT_ACTION_OF(AnimatorIKAction, SetIKPosition, "EngineAnimator.SetIKPosition", goal, target, position);
    ZY_SCRIPT_ACTION_OF(AnimatorIKAction, SetIKRotation, "EngineAnimator.SetIKRotation", goal, euler);
    ZY_SCRIPT_ACTION_OF(AnimatorIKAction, SetIKPositionWeight, "EngineAnimator.SetIKPositionWeight", goal, value);
    // No fields are listed because goal and value come from the SetIKPositionWeight node, just as
    // the C++ class inherits them.
    ZY_SCRIPT_ACTION_OF(SetIKPositionWeight, SetIKRotationWeight, "EngineAnimator.SetIKRotationWeight");
    ZY_SCRIPT_ACTION_OF(AnimatorIKAction, SetLookAtPosition, "EngineAnimator.SetLookAtPosition", target, position);
    ZY_SCRIPT_ACTION_OF(AnimatorIKAction, SetLookAtWeight, "EngineAnimator.SetLookAtWeight", weight, bodyWeight,
                        headWeight, eyesWeight, clampWeight);
    ZY_SCRIPT_ACTION_OF(AnimatorOnceAction, EngineAnimator::StartRecording, "EngineAnimator.StartRecording", frameCount);
    ZY_SCRIPT_ACTION_OF(AnimatorOnceAction, EngineAnimator::StopRecording, "EngineAnimator.StopRecording",
                        recorderStartTime, recorderStopTime);
    ZY_SCRIPT_ACTION_OF(AnimatorOnceAction, EngineAnimator::StartPlayback, "EngineAnimator.StartPlayback");
    ZY_SCRIPT_ACTION_OF(AnimatorOnceAction, EngineAnimator::StopPlayback, "EngineAnimator.StopPlayback");
    ZY_SCRIPT_ACTION_OF(EngineCamera::CameraOnceAction, EngineCamera::SetRenderingPath, "EngineCamera.SetRenderingPath",
                        renderingPath);
    ZY_SCRIPT_ACTION_OF(EngineCamera::CameraOnceAction, EngineCamera::UseOcclusionCulling,
                        "EngineCamera.UseOcclusionCulling", value);
    ZY_SCRIPT_ACTION(NavAgent::ApplyRootMotion, "NavAgent.ApplyRootMotion", sceneObject, value);
}

}  // namespace StateMachine::Action
