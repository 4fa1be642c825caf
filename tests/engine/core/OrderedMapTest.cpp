#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/OrderedMap.h"

namespace {

using engine::OrderedMap;
using Map = OrderedMap<int, std::string>;

std::vector<int> Keys(const Map& m) {
    std::vector<int> keys;
    for (const auto& [k, v] : m) keys.push_back(k);
    return keys;
}

// The order, the lookups and At agree with the keys expected.
void ExpectHolds(const Map& m, const std::vector<int>& keys) {
    EXPECT_EQ(Keys(m), keys);
    ASSERT_EQ(m.size(), keys.size());
    EXPECT_EQ(m.empty(), keys.empty());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(m.At(i).first, keys[i]);
        ASSERT_NE(m.Find(keys[i]), nullptr) << keys[i];
        EXPECT_EQ(*m.Find(keys[i]), "v" + std::to_string(keys[i]));
        EXPECT_TRUE(m.Contains(keys[i]));
    }
}

Map Filled(int n) {
    Map m;
    for (int i = 0; i < n; ++i) m.Set(i, "v" + std::to_string(i));
    return m;
}

TEST(OrderedMapTest, RemovalKeepsTheOrderAndEveryLookup) {
    struct Case {
        const char* what;
        std::vector<int> removed;
        std::vector<int> left;
    } cases[] = {
        {"the first", {0}, {1, 2, 3, 4, 5}},
        {"the last", {5}, {0, 1, 2, 3, 4}},
        {"the middle", {2, 3}, {0, 1, 4, 5}},
        {"most, packing the rest", {0, 1, 3, 4}, {2, 5}},
        {"from the back", {5, 4, 3}, {0, 1, 2}},
        {"every one", {3, 0, 5, 1, 4, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Map m = Filled(6);
        for (int k : c.removed) {
            EXPECT_TRUE(m.Remove(k));
            EXPECT_FALSE(m.Contains(k));
            EXPECT_EQ(m.Find(k), nullptr);
        }
        ExpectHolds(m, c.left);
    }
}

TEST(OrderedMapTest, AbsentAndRepeatedRemovalsChangeNothing) {
    Map m = Filled(4);
    EXPECT_FALSE(m.Remove(9));
    EXPECT_TRUE(m.Remove(1));
    EXPECT_FALSE(m.Remove(1));
    ExpectHolds(m, {0, 2, 3});
    Map empty;
    EXPECT_FALSE(empty.Remove(0));
    ExpectHolds(empty, {});
}

TEST(OrderedMapTest, AKeyAddedAgainGoesToTheEndAndDuplicatesKeepTheirPlace) {
    Map m = Filled(5);
    m.Remove(1);
    m.Remove(3);
    m.Set(1, "v1");                    // back, at the end
    EXPECT_FALSE(m.TryAdd(2, "other"));  // a duplicate is refused
    m.Set(0, "v0");                    // a replaced entry keeps its place
    m[7] = "v7";
    ExpectHolds(m, {0, 2, 4, 1, 7});
    m.Clear();
    ExpectHolds(m, {});
    m.Set(3, "v3");
    ExpectHolds(m, {3});
}

TEST(OrderedMapTest, IteratorsWalkBothWaysOverRemovedSlots) {
    Map m = Filled(8);
    for (int k : {0, 2, 3, 7}) m.Remove(k);
    std::vector<int> back;
    for (auto it = m.end(); it != m.begin();) back.push_back((--it)->first);
    EXPECT_EQ(back, (std::vector<int>{6, 5, 4, 1}));
    for (auto& [k, v] : m) v += "!";
    const Map& view = m;
    EXPECT_EQ(view.begin()->second, "v1!");
    EXPECT_EQ(std::distance(view.begin(), view.end()), 4);
}

TEST(OrderedMapTest, AHundredThousandRemovalsKeepEveryLookup) {
    // Every other key from the front, then the rest from the middle out: quadratic
    // removal would shift the whole list each time.
    constexpr int kN = 100000;
    OrderedMap<int, std::unique_ptr<int>> m;
    for (int i = 0; i < kN; ++i) m.Set(i, std::make_unique<int>(i));
    for (int i = 0; i < kN; i += 2) ASSERT_TRUE(m.Remove(i));
    ASSERT_EQ(m.size(), static_cast<size_t>(kN / 2));
    int expect = 1;
    for (const auto& [k, v] : m) {
        ASSERT_EQ(k, expect);
        ASSERT_EQ(*v, expect);
        expect += 2;
    }
    for (int i = 1; i < kN; i += 2) ASSERT_EQ(*(*m.Find(i)), i);
    for (int i = 1; i < kN; i += 2) ASSERT_TRUE(m.Remove(i));
    EXPECT_TRUE(m.empty());
}

// Sizes around the few slots a map walks before it builds its index (and around the
// slots a map holds in itself), through sets, replacements, removals, re-adds, packs
// and clears; the model is a list. The larger ones grow the index through its rehashes
// and shift its runs on removal.
template <class M>
void ExpectActsAsAPlainList() {
    for (int keys : {1, 3, 4, 5, 8, 9, 12, 40, 700, 5000}) {
        SCOPED_TRACE(keys);
        M m;
        if (keys > 9 && keys % 2 == 0) m.reserve(static_cast<size_t>(keys));  // its index made at once
        std::vector<std::pair<int, int>> model;
        uint32_t seed = 3;
        for (int step = 0; step < std::max(3000, keys * 6); ++step) {
            seed = seed * 1664525u + 1013904223u;
            const int key = static_cast<int>((seed >> 8) % static_cast<uint32_t>(keys));
            auto it = std::find_if(model.begin(), model.end(), [key](const auto& e) { return e.first == key; });
            switch ((seed >> 20) % 4) {
                case 0:
                case 1:
                    m.Set(key, step);
                    if (it != model.end()) it->second = step;
                    else model.emplace_back(key, step);
                    break;
                case 2:
                    ASSERT_EQ(m.Remove(key), it != model.end());
                    if (it != model.end()) model.erase(it);
                    break;
                default:
                    if (step % 500 == 3) {
                        m.Clear();
                        model.clear();
                    }
                    break;
            }
            ASSERT_EQ(m.size(), model.size()) << step;
        }
        std::vector<std::pair<int, int>> held(m.begin(), m.end());
        EXPECT_EQ(held, model);
        for (int k = -1; k <= keys; ++k) {
            auto it = std::find_if(model.begin(), model.end(), [k](const auto& e) { return e.first == k; });
            const int* v = m.Find(k);
            ASSERT_EQ(v != nullptr, it != model.end()) << k;
            if (v) {
                EXPECT_EQ(*v, it->second);
            }
            EXPECT_EQ(m.Contains(k), it != model.end());
        }
        for (size_t i = 0; i < model.size(); ++i) EXPECT_EQ(m.At(i), model[i]);
        const M copy = m;  // a copy holds the same, in order
        EXPECT_EQ((std::vector<std::pair<int, int>>(copy.begin(), copy.end())), model);
    }
}

TEST(OrderedMapTest, SmallAndGrownMapsGiveTheSameOrderAndLookupsAsAPlainList) {
    ExpectActsAsAPlainList<OrderedMap<int, int>>();
    ExpectActsAsAPlainList<OrderedMap<int, int, std::hash<int>, 4>>();
}

TEST(OrderedMapTest, AMapWithSlotsInItselfMovesCopiesAndOutgrowsThem) {
    using Inline = OrderedMap<int, std::string, std::hash<int>, 4>;
    auto keys = [](const Inline& m) {
        std::vector<int> out;
        for (const auto& [k, v] : m) out.push_back(k);
        return out;
    };
    Inline small;
    for (int k : {7, 3, 9}) small.Set(k, "v" + std::to_string(k));
    Inline copy = small;
    copy.Set(3, "changed");
    EXPECT_EQ(*small.Find(3), "v3");  // the copy's slots are its own
    Inline taken = std::move(small);
    EXPECT_EQ(keys(taken), (std::vector<int>{7, 3, 9}));
    EXPECT_TRUE(small.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is what is tested
    EXPECT_EQ(small.Find(7), nullptr);
    small.Set(1, "v1");
    EXPECT_EQ(keys(small), (std::vector<int>{1}));
    // Past its own slots, then back under them by removals: order and values kept.
    for (int k : {4, 12, 5, 20, 8, 30}) taken.Set(k, "v" + std::to_string(k));
    EXPECT_EQ(keys(taken), (std::vector<int>{7, 3, 9, 4, 12, 5, 20, 8, 30}));
    for (int k : {3, 12, 20, 8, 30, 7}) EXPECT_TRUE(taken.Remove(k));
    EXPECT_EQ(keys(taken), (std::vector<int>{9, 4, 5}));
    EXPECT_EQ(*taken.Find(5), "v5");
    EXPECT_EQ(taken.At(2).second, "v5");
    EXPECT_THROW(taken.At(3), std::out_of_range);
    Inline grown = std::move(taken);
    EXPECT_EQ(keys(grown), (std::vector<int>{9, 4, 5}));
    // Slots held outside the map are copied, not shared, both ways of copying.
    Inline twin = grown;
    twin.Set(4, "changed");
    twin.Set(40, "v40");
    EXPECT_EQ(*grown.Find(4), "v4");
    EXPECT_EQ(grown.Find(40), nullptr);
    Inline assigned;
    assigned.Set(1, "v1");
    assigned = twin;
    twin.Remove(9);
    EXPECT_EQ(keys(assigned), (std::vector<int>{9, 4, 5, 40}));
    EXPECT_EQ(*assigned.Find(4), "changed");
    EXPECT_TRUE(taken.empty());  // NOLINT(bugprone-use-after-move)
    taken.Set(2, "v2");
    EXPECT_EQ(*taken.Find(2), "v2");
}

TEST(OrderedMapTest, AMapMovedFromIsEmptyAndUsable) {
    Map grown;
    for (int k = 0; k < 100; ++k) grown.Set(k, "v" + std::to_string(k));
    Map taken = std::move(grown);
    EXPECT_EQ(taken.size(), 100u);
    EXPECT_EQ(*taken.Find(42), "v42");
    ExpectHolds(grown, {});  // NOLINT(bugprone-use-after-move): the moved-from state is what is tested
    EXPECT_FALSE(grown.Remove(3));
    for (int k : {5, 1, 30, 7, 2, 9, 11, 40, 6, 8}) grown.Set(k, "v" + std::to_string(k));
    ExpectHolds(grown, {5, 1, 30, 7, 2, 9, 11, 40, 6, 8});
    Map again;
    again.Set(1, "v1");
    again = std::move(taken);
    EXPECT_EQ(again.size(), 100u);
    ExpectHolds(taken, {});  // NOLINT(bugprone-use-after-move)
}

}  // namespace
