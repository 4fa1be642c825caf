#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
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

}  // namespace
