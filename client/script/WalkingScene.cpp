/*
 * Turns a click on the floor into a walk and keeps the camera beside the actor. ClickFloor hands
 * the hit point to StateMachineActor::MoveToTarget, which sets the agent's destination and the
 * walk animation; FixedUpdate later reads the same destination back from the agent to decide when
 * to go idle. SceneCameraFollow works out its x limits once, in Init, from WorldBoundsOf, and
 * applies them in every LateUpdate. The two New functions set the references the components depend
 * on, so a bare AddComponent leaves them without an actor.
 */
#include "client/script/WalkingScene.h"

#include <cmath>

#include "client/common/Points.h"
#include "engine/anim/Animator.h"
#include "engine/core/Bounds.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/template/TypeRegistry.h"

namespace StateMachine {

int32_t StateMachineActor::ANIM_ACTIONID() {
    static const int32_t hash = engine::Animator::StringToHash("ActionID");
    return hash;
}

// The agent's own turning is switched off because MoveToTarget sets the facing itself, and the two
// would otherwise compete for the transform. Either component may be absent; the users of both
// references check for null.
void StateMachineActor::Awake() {
    agent = GetComponent<engine::NavMeshAgent>();
    ac = GetComponent<engine::Animator>();
    if (engine::NavMeshAgent* a = agent.get()) a->updateRotation = false;
}

void StateMachineActor::MoveToTarget(engine::Vector3 target, float stopDistance) {
    engine::Animator* anim = ac.get();
    if (anim && anim->GetInteger(ANIM_ACTIONID()) != kWalk) anim->SetInteger(ANIM_ACTIONID(), kWalk);
    if (engine::NavMeshAgent* a = agent.get()) {
        // FixedUpdate reads this distance back from the agent, so it has to be set for each move,
        // or the previous move's value would decide the arrival.
        a->stoppingDistance = stopDistance;
        a->SetDestination(target);
    }
    if (!agent_rotate) return;
    engine::Transform* t = transform();
    const engine::Vector3 to = target - t->position();
    if (to.sqrMagnitude() <= 0) return;  // no direction to face
    engine::Quaternion look = engine::Quaternion::LookRotation(to, {0, 1, 0});
    // Keeps only the turn about the vertical axis, so a target above or below does not tilt the
    // actor. For a target at (0, 1, 1) from the actor, w is about 0.924 and y is 0; dividing by n
    // = 0.924 gives w = 1, an upright actor facing straight along z.
    look.x = 0;
    look.z = 0;
    const float n = std::sqrt(look.y * look.y + look.w * look.w);
    if (n <= 0) return;
    rotation = engine::Quaternion(0, look.y / n, 0, look.w / n);
    t->SetRotation(rotation);
}

// Only a walk is ended here: any other ActionID is left as it is.
void StateMachineActor::FixedUpdate() {
    engine::Animator* anim = ac.get();
    engine::NavMeshAgent* a = agent.get();
    if (!anim || !a) return;
    // An agent brakes to a halt a hair short of its end: without the tolerance a
    // stop at distance 0 would leave the walk playing for good.
    if (Vector3Extension::DistanceXZ(a->destination(), transform()->position()) <= a->stoppingDistance + kArrivalTolerance &&
        anim->GetInteger(ANIM_ACTIONID()) == kWalk)
        anim->SetInteger(ANIM_ACTIONID(), kIdle);
}

ClickFloor* ClickFloor::New(engine::GameObject* floor, engine::GameObject* actor) {
    auto* collider = floor->AddComponent<engine::MeshCollider>();
    if (auto* filter = floor->GetComponent<engine::MeshFilter>()) collider->SetSharedMesh(filter->sharedMesh());
    auto* c = floor->AddComponent<ClickFloor>();
    c->agent = actor;
    return c;
}

// The actor's controller is looked up on the first click and kept; an existing one is reused, so
// that two do not drive the same agent.
void ClickFloor::OnPointerClick(engine::PointerEventData& e) {
    engine::GameObject* actor = agent.get();
    if (!actor) return;
    if (!movectrl.get()) {
        auto* m = actor->GetComponent<StateMachineActor>();
        movectrl = m ? m : actor->AddComponent<StateMachineActor>();
    }
    // Prefers the point where the press began over the one under the pointer now, so a small slide
    // before release does not shift the target.
    const engine::RaycastResult& hit =
        e.pointerPressRaycast.isValid() ? e.pointerPressRaycast : e.pointerCurrentRaycast;
    movectrl->MoveToTarget(hit.worldPosition, 0);
}

// Without a mesh the result is a box of zero size at the renderer's position. Otherwise all eight
// corners are transformed, since under rotation any of them can be the outermost: a flat floor
// from -5 to 5 in x and z, turned 45 degrees about y, spans about -7.07 to 7.07 in x.
engine::Bounds WorldBoundsOf(const engine::MeshRenderer& renderer) {
    engine::Bounds out(renderer.transform()->position(), {});
    auto* filter = renderer.GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh()) return out;
    const engine::Bounds local = filter->sharedMesh()->bounds();
    const engine::Matrix4x4 m = renderer.transform()->localToWorldMatrix();
    const engine::Vector3 lo = local.min(), hi = local.max();
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the corner: i = 5 takes hi.x, lo.y and hi.z.
        const engine::Vector3 p = m.MultiplyPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
        if (first) {
            out = engine::Bounds(p, {});
            first = false;
        } else {
            out.Encapsulate(p);
        }
    }
    return out;
}

SceneCameraFollow* SceneCameraFollow::New(engine::GameObject* camera, engine::GameObject* actor,
                                          engine::GameObject* floor) {
    auto* f = camera->AddComponent<SceneCameraFollow>();
    f->agent = actor;
    f->BackGround = floor->GetComponent<engine::MeshRenderer>();
    // Init needs BackGround, so it can only run after the references above are set.
    f->Init();
    return f;
}

// The limits are not refreshed afterwards, so call this again if the view or the floor changes.
void SceneCameraFollow::Init() {
    curr_camera = GetComponent<engine::Camera>();
    engine::Camera* cam = curr_camera.get();
    engine::MeshRenderer* floor = BackGround.get();
    if (!cam || !floor) return;
    const engine::Bounds b = WorldBoundsOf(*floor);
    const float d = b.max().z - cam->transform()->position().z;
    const float right = cam->ViewportToWorldPoint({1, 1, d}).x;
    const float left = cam->ViewportToWorldPoint({0, 0, d}).x;
    const float half = (right - left) * 0.5f;
    // Half the visible width is taken off each side so that the view's edge, not its centre, stops
    // at the floor's edge. With a floor 20 wide centred on 0 and a view 8 wide, the limits are -6
    // and 6.
    MaxLeft = b.center.x - b.size().x * 0.5f + half;
    MaxRight = b.center.x + b.size().x * 0.5f - half;
}

void SceneCameraFollow::LateUpdate() {
    engine::Camera* cam = curr_camera.get();
    engine::GameObject* actor = agent.get();
    if (!cam || !actor) return;
    float x = actor->transform()->position().x;
    if (x > MaxRight) x = MaxRight;
    if (x < MaxLeft) x = MaxLeft;
    engine::Transform* t = cam->transform();
    const engine::Vector3 p = t->position();
    t->SetPosition({x, p.y, p.z});
}

void RegisterWalkingSceneTypes() {
    using engine::TypeRegistry;
    if (TypeRegistry::Of<StateMachineActor>()) return;
    TypeRegistry::Register<StateMachineActor>("StateMachineActor")
        .Field("agent_rotate", &StateMachineActor::agent_rotate)
        .Method("FO", &StateMachineActor::FO)
        .Method("FI", &StateMachineActor::FI)
        .Method("SS", &StateMachineActor::SS)
        .Method("Move", &StateMachineActor::Move)
        .Method("Hit", &StateMachineActor::Hit)
        .Method("SF", &StateMachineActor::SF)
        .Method("WS", &StateMachineActor::WS)
        .Method("WE", &StateMachineActor::WE)
        .Method("SE", &StateMachineActor::SE);
    TypeRegistry::Register<ClickFloor>("ClickFloor");
    TypeRegistry::Register<SceneCameraFollow>("SceneCameraFollow")
        .Field("MaxLeft", &SceneCameraFollow::MaxLeft)
        .Field("MaxRight", &SceneCameraFollow::MaxRight);
}

}  // namespace StateMachine
