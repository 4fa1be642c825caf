/*
 * Checks a two-level dictionary in which an outer key leads to an inner map of values. Lookups
 * must not create entries, while GetOrNewValue does and hands out a reference that stays good as
 * others are added. Count adds up inner values, not outer keys, so an outer key with an empty
 * inner map exists without being counted.
 */
#include "client/store/core/PairDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A small record key: equal when both fields are.
struct BuffKey {
    int32_t m_RecommendID = 0;
    int32_t m_RewardBuffGroup = 0;
    bool operator==(const BuffKey&) const = default;
};
struct BuffKeyHash {
    size_t operator()(const BuffKey& k) const {
        // The first field fills the upper 32 bits and the second the lower: {5, 2} becomes 5 x
        // 2^32 + 2 = 21474836482. The cast to uint32_t keeps a negative group from extending its
        // sign over the upper half.
        return std::hash<int64_t>()((int64_t{k.m_RecommendID} << 32) ^ static_cast<uint32_t>(k.m_RewardBuffGroup));
    }
};

TEST(PairDictionaryTest, MissingKeysGiveTheDefaultAndChangeNothing) {
    PairDictionary<int32_t, int32_t, int32_t> d;
    d.UpdateOrNewValue(1, 10, 5);
    // 99 is a marker: a failed lookup must overwrite it with the default 0.
    int32_t out = 99;
    EXPECT_FALSE(d.TryGetValue(2, 10, out));  // missing outer key
    EXPECT_EQ(out, 0);
    out = 99;
    EXPECT_FALSE(d.TryGetValue(1, 11, out));  // missing inner key
    EXPECT_EQ(out, 0);
    // The failed lookup of 11 must not have inserted it, as operator[] on a standard map would.
    EXPECT_EQ(d.TryGetDict(1)->size(), 1u);
    EXPECT_EQ(d.Count(), 1);
    EXPECT_FALSE(d.RemoveValue(1, 11));
    EXPECT_FALSE(d.RemoveValue(3, 10));
    EXPECT_EQ(d.Count(), 1);
}

TEST(PairDictionaryTest, GetOrNewValueHandsOutTheStoredObject) {
    PairDictionary<int32_t, int32_t, std::vector<int32_t>> d;
    std::vector<int32_t>& list = d.GetOrNewValue(7, 1);
    EXPECT_EQ(d.Count(), 1);
    EXPECT_TRUE(d.ContainsKey1(7));
    list.push_back(42);
    EXPECT_EQ(&d.GetOrNewValue(7, 1), &list);
    ASSERT_NE(d.TryGetValue(7, 1), nullptr);
    EXPECT_EQ(*d.TryGetValue(7, 1), std::vector<int32_t>{42});
    // Another value under the same outer key leaves the first where it was.
    d.GetOrNewValue(7, 2);
    // The address is compared, not the content, because callers keep the reference while other
    // values are added.
    EXPECT_EQ(d.TryGetValue(7, 1), &list);
    EXPECT_EQ(d.Count(), 2);
}

TEST(PairDictionaryTest, RemovingTheLastValueDropsTheOuterKey) {
    PairDictionary<int32_t, std::string, int32_t> d;
    d.UpdateOrNewValue(1, "a", 1);
    d.UpdateOrNewValue(1, "b", 2);
    EXPECT_TRUE(d.RemoveValue(1, "a"));
    EXPECT_TRUE(d.ContainsKey1(1));
    EXPECT_TRUE(d.RemoveValue(1, "b"));
    EXPECT_FALSE(d.ContainsKey1(1));
    EXPECT_EQ(d.Count(), 0);
}

TEST(PairDictionaryTest, ReplaceInstallAndClear) {
    PairDictionary<int32_t, int32_t, int32_t> d;
    d.UpdateOrNewValue(1, 1, 10);
    d.UpdateOrNewValue(1, 1, 20);
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.GetValueOrDefault(1, 1), 20);
    // An empty inner map can be installed: the outer key is there, and Count stays at 1.
    d.UpdateOrNewDict(2, {});
    EXPECT_TRUE(d.ContainsKey1(2));
    EXPECT_EQ(d.Count(), 1);
    // Replaces the whole inner map, so the old pair (1, 1) goes and two new values remain.
    d.UpdateOrNewDict(1, {{5, 50}, {6, 60}});
    EXPECT_EQ(d.Count(), 2);
    EXPECT_FALSE(d.ContainsKeys(1, 1));
    d.RemoveDict(1);
    // Removing an outer key that is absent does nothing.
    d.RemoveDict(9);
    EXPECT_EQ(d.Count(), 0);
    d.UpdateOrNewValue(3, 3, 3);
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    // Key 2 still had its empty map when Count was 0, so this shows that Clear drops outer keys
    // too.
    EXPECT_FALSE(d.ContainsKey1(2));
    EXPECT_FALSE(d.ContainsKeys(3, 3));
}

TEST(PairDictionaryTest, RecordKeysWithEqualFieldsMeet) {
    PairDictionary<BuffKey, int32_t, int32_t, BuffKeyHash> d;
    d.UpdateOrNewValue(BuffKey{5, 2}, 100, 3);
    d.UpdateOrNewValue(BuffKey{5, 2}, 101, 4);
    d.UpdateOrNewValue(BuffKey{5, 3}, 100, 9);
    ASSERT_NE(d.TryGetDict(BuffKey{5, 2}), nullptr);
    EXPECT_EQ(d.TryGetDict(BuffKey{5, 2})->size(), 2u);
    int visited = 0;
    for (const auto& [key, inner] : d) visited += static_cast<int>(inner.size());
    // Two values under {5, 2} and one under {5, 3}.
    EXPECT_EQ(visited, 3);
}

}  // namespace
