#pragma once
// List utilities over the engine's one random source (upper bounds exclusive).
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

class ScriptExtension {
public:
    // For each position i below n, swaps it with a position drawn from i to the
    // end: the first n positions become a random selection in random order.
    template <class T>
    static void Shuffle(std::vector<T>& list, int n) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < n && i < count; ++i) {
            const int j = engine::Random::Range(i, count);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
    template <class T>
    static void ShuffleAll(std::vector<T>& list) {
        Shuffle(list, static_cast<int>(list.size()));
    }
    // Appends padSize copies of entries drawn from those present before the call;
    // an empty list stays empty.
    template <class T>
    static void PadSizeByRandomCopy(std::vector<T>& list, int padSize) {
        const int before = static_cast<int>(list.size());
        if (before == 0) return;
        list.reserve(list.size() + static_cast<size_t>(padSize > 0 ? padSize : 0));
        for (int i = 0; i < padSize; ++i) {
            T copy = list[static_cast<size_t>(engine::Random::Range(0, before))];
            list.push_back(std::move(copy));
        }
    }
};
