// A frame with nothing new to do must not allocate, and a camera frame allocates no
// picture: this binary counts every global allocation and its bytes.
#include <gtest/gtest.h>

#include "engine/assets/Texture.h"
#include "engine/core/DeviceSettings.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/devices/WebCamTexture.h"
#include "tests/support/CountAllocations.h"
#include "tests/support/MediaFiles.h"
#include "tests/support/TestSupport.h"

namespace {

class Spinner : public engine::Behaviour {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
    void LateUpdate() override { ++updates; }
};

engine::Routine Waiting() {
    while (true) {
        co_await engine::NextFrame{};
        co_await engine::WaitForSeconds(0.5f);
        co_await engine::WaitForSecondsRealtime(0.25f);
    }
}

TEST(IdleFrameTest, SteadyFramesAllocateNothing) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    std::vector<Spinner*> spinners;
    for (int i = 0; i < 100; ++i) {
        auto* go = engine::GameObject::Create("s" + std::to_string(i));
        spinners.push_back(go->AddComponent<Spinner>());
    }
    // Routines with waits whose objects were made when they began.
    for (int i = 0; i < 10; ++i) spinners[static_cast<size_t>(i)]->StartRoutine(Waiting());
    spinners[0]->Invoke("far", 1000.0f, [] {});
    rt.Frames(5);
    const long before = zytest::AllocationCount();
    rt.Frames(100);
    EXPECT_EQ(zytest::AllocationCount() - before, 0);
    EXPECT_GT(spinners[0]->updates, 200);
}

// A picture-folder camera decodes each picture into the buffer the one before it
// left: once running, a new picture allocates far less than one picture's pixels.
TEST(CameraFrameAllocationTest, ANewPictureReusesTheLastOnesBuffer) {
    zytest::TempDir dir;
    zytest::TestRuntime rt(dir.path());
    const int W = 512, H = 512;
    const long long picture = static_cast<long long>(W) * H * 4;
    const std::string cam = dir.path() + "/cam";
    engine::Files::CreateDirectory(cam);
    for (int i = 0; i < 8; ++i) {
        std::vector<uint8_t> rgba(static_cast<size_t>(picture), static_cast<uint8_t>(20 * i));
        const std::vector<uint8_t> png = engine::Texture2D::EncodePNG(W, H, rgba.data());
        ASSERT_TRUE(engine::Files::WriteAllBytes(cam + "/" + std::to_string(i) + ".png", png.data(), png.size()));
    }
    engine::DeviceSettings::Set("camera.source", "files:" + cam);
    engine::DeviceSettings::Set("camera.fps", "30");
    {
        engine::WebCamTexture tex("cam");
        ASSERT_TRUE(tex.Play());
        rt.Frames(2);  // the first two pictures size both buffers
        ASSERT_EQ(tex.width(), W);
        for (int i = 2; i < 8; ++i) {
            const long long before = zytest::AllocatedBytes();
            rt.Frames(1);
            ASSERT_TRUE(tex.didUpdateThisFrame());
            EXPECT_EQ(tex.GetPixel(5, 5).r, 20 * i);
            EXPECT_LT(zytest::AllocatedBytes() - before, picture / 4) << "picture " << i;
        }
    }
    // A header claiming 16384x16384 (1 GB of pixels) allocates nothing of that size.
    const std::vector<uint8_t> huge = zytest::PngClaiming(16384, 16384);
    const long long before = zytest::AllocatedBytes();
    EXPECT_FALSE(engine::Texture2D::FromPNG("huge", huge.data(), huge.size()));
    EXPECT_LT(zytest::AllocatedBytes() - before, 1 << 20);
    engine::DeviceSettings::Clear();
}

}  // namespace
