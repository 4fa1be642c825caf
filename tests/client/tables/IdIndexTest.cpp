// The id index against the standard map it replaced: the same answers for runs of
// consecutive ids, scattered and negative ids, repeats and ids never added.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <unordered_map>
#include <vector>

#include "client/tables/QueryIdIndex.h"

namespace {

// Gives the same ids to QueryIdIndex and to std::unordered_map and expects equal answers on
// insertion, size and lookup. Each list of ids runs twice, once growing from empty and once with
// its capacity reserved. The second test covers the smallest int32_t, which the index refuses as
// an id, and lookups made before the first insertion.
TEST(QueryIdIndexTest, AnswersAsAStandardMapWhateverTheIds) {
    // The fixed seed gives the same ids and probes on every run, so a failure can be repeated.
    std::mt19937 random(20261219);
    const std::vector<std::vector<int32_t>> cases = [&] {
        std::vector<std::vector<int32_t>> c;
        std::vector<int32_t> run, spaced, scattered, repeats;
        for (int32_t i = 1; i <= 5000; ++i) run.push_back(i);
        for (int32_t i = 0; i < 3000; ++i) spaced.push_back(i * 1024);  // same low bits everywhere
        for (int i = 0; i < 3000; ++i) scattered.push_back(static_cast<int32_t>(random()));
        // Ids from -150 to 149: 2000 draws from 300 values must repeat.
        for (int i = 0; i < 2000; ++i) repeats.push_back(static_cast<int32_t>(random() % 300) - 150);
        c.push_back(run);
        c.push_back(spaced);
        c.push_back(scattered);
        c.push_back(repeats);
        // One above the minimum is the lowest id the index accepts.
        c.push_back({std::numeric_limits<int32_t>::max(), -1, 0, std::numeric_limits<int32_t>::min() + 1});
        return c;
    }();
    for (size_t k = 0; k < cases.size(); ++k) {
        for (bool reserve : {false, true}) {
            SCOPED_TRACE(testing::Message() << "case " << k << (reserve ? " reserved" : " grown"));
            QueryIdIndex<int> index;
            std::unordered_map<int32_t, int> want;
            if (reserve) index.reserve(cases[k].size());
            for (size_t i = 0; i < cases[k].size(); ++i) {
                const int32_t id = cases[k][i];
                // The stored value is the position in the list, so a repeat that overwrote the
                // first entry would show a later position.
                const auto [slot, added] = index.try_emplace(id, static_cast<int>(i));
                ASSERT_EQ(added, want.try_emplace(id, static_cast<int>(i)).second);
                ASSERT_NE(slot, index.end());
                EXPECT_EQ(slot->first, id);
                EXPECT_EQ(slot->second, want.at(id));  // a repeat keeps the first value
            }
            EXPECT_EQ(index.size(), want.size());
            for (const auto& [id, value] : want) {
                const auto it = index.find(id);
                ASSERT_NE(it, index.end());
                EXPECT_EQ(it->second, value);
            }
            for (int i = 0; i < 2000; ++i) {
                // Probes span the whole int32_t range and may hit a stored id, so the map decides
                // what to expect.
                const int32_t probe = static_cast<int32_t>(random());
                EXPECT_EQ(index.find(probe) != index.end(), want.count(probe) == 1);
            }
        }
    }
}

TEST(QueryIdIndexTest, TheEmptyMarkerIsNeverStoredNorFound) {
    QueryIdIndex<int> index;
    EXPECT_EQ(index.find(5), index.end());  // nothing allocated yet
    EXPECT_EQ(index.find(std::numeric_limits<int32_t>::min()), index.end());
    // The refused insertion reports false, as a repeat does, and leaves the index empty.
    EXPECT_FALSE(index.try_emplace(std::numeric_limits<int32_t>::min(), 1).second);
    EXPECT_TRUE(index.empty());
    EXPECT_TRUE(index.try_emplace(5, 2).second);
    EXPECT_EQ(index.find(std::numeric_limits<int32_t>::min()), index.end());
    EXPECT_EQ(index.find(5)->second, 2);
}

}  // namespace
