// Components come from size-class slabs: same-size components lie together, freed
// ones are reused, large and over-aligned ones still get what they need.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/TestSupport.h"

using namespace engine;

// The sanitizer builds leave components to the global heap, which watches them.
#if defined(__SANITIZE_ADDRESS__)
#define ZY_TEST_POOLED 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZY_TEST_POOLED 0
#endif
#endif
#ifndef ZY_TEST_POOLED
#define ZY_TEST_POOLED 1
#endif

namespace {

// A size no other component in this binary has.
class Odd : public Behaviour {
public:
    char bytes[700 - sizeof(Behaviour)] = {};
};
class Large : public Behaviour {
public:
    char bytes[4096] = {};
};
class alignas(64) Aligned : public Behaviour {
public:
    int value = 7;
};

class ComponentHeapTest : public zytest::EngineTest {};

uintptr_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST_F(ComponentHeapTest, SameSizeComponentsLieTogetherAndFreedOnesAreReused) {
    GameObject* go = GameObject::Create("heap");
    std::vector<Odd*> made;
    for (int i = 0; i < 60; ++i) made.push_back(go->AddComponent<Odd>());
    auto fill = [](Odd* o, int i) {
        o->bytes[0] = static_cast<char>(i);
        o->bytes[sizeof(o->bytes) - 1] = static_cast<char>(i + 1);
    };
    for (size_t i = 0; i < made.size(); ++i) fill(made[i], static_cast<int>(i));
#if ZY_TEST_POOLED
    // 60 of them fill under one slab of 64 KiB and a bit: their addresses span under two slabs.
    auto [lo, hi] = std::minmax_element(made.begin(), made.end(),
                                        [](Odd* a, Odd* b) { return Address(a) < Address(b); });
    EXPECT_LT(Address(*hi) - Address(*lo), 2u * 64 * 1024);
    const uintptr_t gone = Address(made[10]);
    DestroyImmediate(made[10]);
    made[10] = go->AddComponent<Odd>();
    EXPECT_EQ(Address(made[10]), gone);
    fill(made[10], 10);
#endif
    // No two overlap.
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->bytes[0], static_cast<char>(i));
        EXPECT_EQ(made[i]->bytes[sizeof(made[i]->bytes) - 1], static_cast<char>(i + 1));
    }
}

TEST_F(ComponentHeapTest, LargeAndOverAlignedComponentsWork) {
    GameObject* go = GameObject::Create("heap");
    std::vector<Aligned*> aligned;
    for (int i = 0; i < 20; ++i) aligned.push_back(go->AddComponent<Aligned>());
    for (Aligned* a : aligned) {
        EXPECT_EQ(Address(a) % 64, 0u);
        EXPECT_EQ(a->value, 7);
    }
    Large* large = go->AddComponent<Large>();
    large->bytes[4095] = 9;
    EXPECT_EQ(go->GetComponent<Large>()->bytes[4095], 9);
    Destroy(go);
    Frames(1);
}

}  // namespace
