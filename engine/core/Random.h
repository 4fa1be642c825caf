#pragma once
// The one seedable random source of the client (xorshift128). Tests seed it.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static uint32_t NextUInt();
    // [min, max) for integers; min when max <= min.
    static int Range(int min, int maxExclusive);
    // [min, max] for floats.
    static float Range(float min, float max);
    // [0, 1]
    static float value();

    template <class T>
    static void Shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(Range(0, static_cast<int>(i)));
            std::swap(v[i - 1], v[j]);
        }
    }

    struct State {
        uint32_t x, y, z, w;
    };
    static State state();
    static void SetState(State s);
};

}  // namespace engine
