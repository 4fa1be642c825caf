/*
 * Checks that screen clicks find 3D colliders through the camera's raycaster, and what can keep
 * them from doing so. A world point is projected to the screen, queued as a click and handled in
 * the next frame, where the event system casts back into the scene and calls the handlers on the
 * object hit. Both scene objects write to one log, so an entry shows which of them got the click
 * and an empty log shows that neither did.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// Where clicks and presses landed on its object, as the event system reports them.
class Clickable : public Behaviour, public IPointerClickHandler, public IPointerDownHandler {
public:
    // Has to be set before a click can land, since the handlers use it without a check.
    std::vector<std::string>* log = nullptr;
    Vector3 lastPoint, lastNormal;
    void OnPointerClick(PointerEventData& e) override {
        log->push_back(gameObject()->name() + ".click");
        // Taken from the raycast stored for the press, not from a new one at release.
        lastPoint = e.pointerPressRaycast.worldPosition;
        lastNormal = e.pointerPressRaycast.worldNormal;
    }
    void OnPointerDown(PointerEventData&) override { log->push_back(gameObject()->name() + ".down"); }
};

// The camera sits at (0, 10, -10), pitched 45 degrees, so its axis passes through the origin. The
// floor's top is at y 0 and spans -10 to 10 in x and z; the crate stands on it from x 2 to 4, y 0
// to 2 and z -1 to 1.
class PhysicsRaycasterTest : public zytest::EngineTest {
protected:
    void SetUp() override {
        zytest::EngineTest::SetUp();
        GameObject* camGo = GameObject::Create("camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 10, -10});
        camGo->transform()->SetRotation(Quaternion::Euler(45, 0, 0));  // looking down at the origin
        cam = camGo->AddComponent<Camera>();
        raycaster = camGo->AddComponent<PhysicsRaycaster>();
        floor = GameObject::Create("floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        floor->AddComponent<Clickable>()->log = &log;
        crate = GameObject::Create("crate");
        crate->transform()->SetPosition({3, 1, 0});
        crate->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        crate->AddComponent<Clickable>()->log = &log;
    }
    // Drops the depth, so a click means the whole ray through that pixel and lands on the first
    // thing along it, which need not be the given point. Needs a living camera.
    Vector2 ScreenOf(Vector3 world) {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The queued click is handled within the one frame that follows, press and release together,
    // so the log can be checked on return.
    void Click(Vector3 world) {
        Input::QueueClick(ScreenOf(world));
        Frames(1);
    }
    Camera* cam = nullptr;
    PhysicsRaycaster* raycaster = nullptr;
    GameObject* floor = nullptr;
    GameObject* crate = nullptr;
    std::vector<std::string> log;
};

TEST_F(PhysicsRaycasterTest, ClicksReachCollidersThroughTheCamera) {
    Click({-2, 0, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"floor.down", "floor.click"}));
    auto* floorClick = floor->GetComponent<Clickable>();
    EXPECT_NEAR(floorClick->lastPoint.x, -2, 0.01f);
    EXPECT_NEAR(floorClick->lastPoint.y, 0, 0.01f);
    EXPECT_NEAR(floorClick->lastPoint.z, 1, 0.01f);
    EXPECT_NEAR(floorClick->lastNormal.y, 1, 1e-3f);
    // The crate stands in front of the floor behind it.
    log.clear();
    // The point is on the floor behind the crate. The ray from the camera comes down to y 2 at
    // about x 2.4 and z -0.8, which is on the crate's top, so the crate is hit first.
    Click({3, 0, 1.5f});
    EXPECT_EQ(log, (std::vector<std::string>{"crate.down", "crate.click"}));
    // Outside every collider: nothing.
    log.clear();
    // At the floor's far edge, z 10, the line from the camera to this point is still 6 units up,
    // so it passes over.
    Click({0, 0, 40});
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsRaycasterTest, MasksCanvasesAndTheRaycasterDecide) {
    // Layers the raycaster or the camera leaves out are not hit.
    crate->SetLayer(9);
    raycaster->SetEventMask(~(1 << 9));
    // Aims at the crate's upper front edge. With the crate masked out the ray goes on to the floor
    // at about (3.75, 0, 1.25).
    Click({3, 2, -1});
    EXPECT_EQ(log, (std::vector<std::string>{"floor.down", "floor.click"}));
    log.clear();
    raycaster->SetEventMask(-1);
    cam->SetCullingMask(~1);  // no default layer: the floor
    Click({-2, 0, 1});
    EXPECT_TRUE(log.empty());
    // Puts the mask back so that the canvas alone decides the next result.
    cam->SetCullingMask(-1);

    // A canvas over the point takes it first.
    GameObject* canvasGo = GameObject::Create("canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<GraphicRaycaster>();
    GameObject* panel = GameObject::Create("panel", canvasGo);
    auto* rt = panel->AddComponent<RectTransform>();
    // Large enough to cover the clicked point wherever the camera projects it.
    rt->SetSizeDelta({100000, 100000});
    panel->AddComponent<Image>();
    Frames(1);
    Click({-2, 0, 1});
    // The log was empty before this click, and the panel has no click handler of its own: it still
    // keeps the click from the floor.
    EXPECT_TRUE(log.empty());
    panel->SetActive(false);
    Click({-2, 0, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"floor.down", "floor.click"}));

    // No raycaster, no scene hits.
    log.clear();
    raycaster->SetEnabled(false);
    Click({-2, 0, 1});
    EXPECT_TRUE(log.empty());
    raycaster->SetEnabled(true);
    // Computed while the camera exists, because its object is destroyed next; Click would read the
    // camera again and cannot be used after that.
    const Vector2 point = ScreenOf({-2, 0, 1});
    Destroy(raycaster->gameObject());
    Frames(1);
    Input::QueueClick(point);
    Frames(1);
    EXPECT_TRUE(log.empty());
}

}  // namespace
