// A frame with nothing new to do must not allocate: this binary counts every
// global allocation.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/CountAllocations.h"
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

}  // namespace
