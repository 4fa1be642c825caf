#pragma once
// The walking scene: the player taps the floor, the bound actor walks there with
// its walk animation, and the camera follows it sideways within the floor's
// extent. The script action BindMainHero puts the three together.
#include <cstdint>
#include <string>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Animator;
class Camera;
class MeshRenderer;
class NavMeshAgent;
}  // namespace engine

namespace StateMachine {

// On the actor: walks its navigation agent to a point and plays the walk
// ("ActionID" 302) until it arrives ("ActionID" 1).
class StateMachineActor : public engine::Behaviour {
public:
    static constexpr int32_t kWalk = 302;
    static constexpr int32_t kIdle = 1;
    static constexpr float kArrivalTolerance = 1e-3f;
    static int32_t ANIM_ACTIONID();  // the animator key of "ActionID"

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> ac;
    bool agent_rotate = true;
    engine::Quaternion rotation;

    StateMachineActor() { UseFixedUpdate(); }

    void MoveToTarget(engine::Vector3 target, float stopDistance);

    // Receivers of the walk clips' animation events: nothing to do.
    void Move(float) {}
    void FO() {}
    void FI() {}
    void SS() {}
    void Hit(int32_t) {}
    void SF(std::string) {}
    void WS(std::string) {}
    void WE(std::string) {}
    void SE(std::string) {}

protected:
    void Awake() override;
    // Arrival is checked at the physics step, after the agent has moved.
    void FixedUpdate() override;
};

// On the floor: a pointer click walks the actor to where the click hit it.
class ClickFloor : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> agent;
    engine::Ref<StateMachineActor> movectrl;

    // Adds a mesh collider (over the floor's mesh) and the component to the floor.
    static ClickFloor* New(engine::GameObject* floor, engine::GameObject* actor);
    void OnPointerClick(engine::PointerEventData& e) override;
};

// On the camera: follows the actor's x, kept within the floor's extent.
class SceneCameraFollow : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> agent;
    engine::Ref<engine::MeshRenderer> BackGround;
    engine::Ref<engine::Camera> curr_camera;
    float MaxLeft = 0, MaxRight = 0;

    static SceneCameraFollow* New(engine::GameObject* camera, engine::GameObject* actor, engine::GameObject* floor);
    void Init();

protected:
    void LateUpdate() override;
};

// The floor renderer's world box (its mesh's box through its transform).
engine::Bounds WorldBoundsOf(const engine::MeshRenderer& renderer);

void RegisterWalkingSceneTypes();

}  // namespace StateMachine
