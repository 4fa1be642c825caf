// List utilities on the engine's random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "client/tables/ScriptExtension.h"
#include "engine/core/Random.h"

namespace {

// Checks the in-place shuffles and the random padding of a list. The random source is seeded
// first, so each run sees the same draws. Shuffles are compared after sorting, because only the
// contents are fixed and not the order.
TEST(ScriptExtensionTest, ShuffleSelectsAndPadsCopy) {
    engine::Random::InitState(3);
    std::vector<int> v{1, 2, 3, 4, 5};
    // With 0 the list keeps its order.
    ScriptExtension::Shuffle(v, 0);
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5}));
    ScriptExtension::Shuffle(v, 2);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));  // a permutation
    ScriptExtension::ShuffleAll(v);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, sorted);

    std::vector<int> pad{7, 8};
    ScriptExtension::PadSizeByRandomCopy(pad, 3);
    // The 3 is how many elements are added, not the final size: 2 + 3 = 5. The originals stay in
    // front.
    ASSERT_EQ(pad.size(), 5u);
    EXPECT_EQ(pad[0], 7);
    EXPECT_EQ(pad[1], 8);
    for (size_t i = 2; i < pad.size(); ++i) EXPECT_TRUE(pad[i] == 7 || pad[i] == 8);
    std::vector<int> empty;
    ScriptExtension::PadSizeByRandomCopy(empty, 3);  // nothing to copy from
    EXPECT_TRUE(empty.empty());
}

TEST(ScriptExtensionTest, ShuffleDrawsFromThePositionToTheEnd) {
    // Every arrangement of three comes out of many shuffles: the draw covers i..end.
    engine::Random::InitState(11);
    std::vector<std::vector<int>> seen;
    for (int k = 0; k < 200; ++k) {
        std::vector<int> v{0, 1, 2};
        ScriptExtension::ShuffleAll(v);
        if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
    }
    // Three elements have 3! = 6 arrangements, and 200 shuffles leave ample room for each to turn
    // up.
    EXPECT_EQ(seen.size(), 6u);
}

}  // namespace
