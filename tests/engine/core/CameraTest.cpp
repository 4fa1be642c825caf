#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::Camera;
using engine::GameObject;

class CameraTest : public zytest::EngineTest {};

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* plain = GameObject::Create("Plain");
    plain->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);  // no tag
    GameObject* a = GameObject::Create("A");
    a->SetTag("MainCamera");
    auto* ca = a->AddComponent<Camera>();
    GameObject* b = GameObject::Create("B");
    b->SetTag("MainCamera");
    auto* cb = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), ca);
    ca->SetEnabled(false);
    EXPECT_EQ(Camera::main(), cb);
    b->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, PixelSizesFollowTheViewportWithinTheScreen) {
    engine::Screen::SetResolution(1000, 2000);
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    EXPECT_EQ(cam->pixelWidth(), 1000);
    EXPECT_EQ(cam->pixelHeight(), 2000);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.5f);
    cam->SetRect({0.25f, 0.5f, 0.5f, 0.25f});
    EXPECT_EQ(cam->pixelRect(), (engine::Rect{250, 1000, 500, 500}));
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    cam->SetRect({0, 0, 1, 1.5f});  // kept as set, cut at the screen's edge
    EXPECT_FLOAT_EQ(cam->rect().height, 1.5f);
    EXPECT_EQ(cam->pixelHeight(), 2000);
    cam->SetRect({0, 0, 0, 0});
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
}

// World to viewport and screen, and back, for both projections; the hint window
// places its marks over 3D targets with this.
TEST_F(CameraTest, ProjectionMapsWorldPointsToTheViewportAndScreenAndBack) {
    engine::Screen::SetResolution(720, 1280);
    GameObject* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<Camera>();
    go->transform()->SetPosition({10, 20, -10});
    struct Case {
        bool ortho;
        engine::Vector3 world;
        engine::Vector3 viewport;
    };
    // Orthographic size 5: half the height is 5 units, half the width 5 x 720 / 1280.
    const float hw = 5.0f * 720.0f / 1280.0f;
    // Field of view 90: at distance 10 the half height is 10.
    const float pw = 10.0f * 720.0f / 1280.0f;
    const Case cases[] = {
        {true, {10, 20, 0}, {0.5f, 0.5f, 10}},
        {true, {10 + hw, 25, 0}, {1, 1, 10}},
        {true, {10 - hw / 2, 17.5f, 5}, {0.25f, 0.25f, 15}},
        {false, {10, 20, 0}, {0.5f, 0.5f, 10}},
        {false, {10 + pw, 30, 0}, {1, 1, 10}},
        {false, {10 - pw, 10, 0}, {0, 0, 10}},
        {false, {10 + pw, 30, 10}, {0.75f, 0.75f, 20}},  // twice as far: half as far out
    };
    for (const Case& c : cases) {
        cam->SetOrthographic(c.ortho);
        cam->SetOrthographicSize(5);
        cam->SetFieldOfView(90);
        const engine::Vector3 v = cam->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f) << c.ortho << " " << c.world.x;
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f) << c.ortho << " " << c.world.y;
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
        const engine::Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.viewport.x * 720, 1e-2f);
        EXPECT_NEAR(s.y, c.viewport.y * 1280, 1e-2f);
        const engine::Vector3 back = cam->ViewportToWorldPoint(v);
        EXPECT_NEAR(back.x, c.world.x, 1e-3f);
        EXPECT_NEAR(back.y, c.world.y, 1e-3f);
        EXPECT_NEAR(back.z, c.world.z, 1e-3f);
    }
    // A viewport rect shifts the screen point; a turned camera projects in its own axes.
    cam->SetOrthographic(true);
    cam->SetRect({0.5f, 0, 0.5f, 1});
    const engine::Vector3 s = cam->WorldToScreenPoint({10, 20, 0});
    EXPECT_NEAR(s.x, 540, 1e-2f);
    EXPECT_NEAR(s.y, 640, 1e-2f);
    cam->SetRect({0, 0, 1, 1});
    go->transform()->SetRotation(engine::Quaternion::Euler({0, 90, 0}));  // looks along +x
    const engine::Vector3 v = cam->WorldToViewportPoint({20, 20, -10});
    EXPECT_NEAR(v.x, 0.5f, 1e-4f);
    EXPECT_NEAR(v.z, 10, 1e-4f);
}

}  // namespace
