/*
 * Draws all integers and floats from one shared xorshift128 state of four words. Each draw shifts
 * the words along by one, so equal seeds and equal calls give equal results, and a saved State can
 * be put back to replay a stream.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
Random::State g_State{123456789u, 362436069u, 521288629u, 88675123u};
}

void Random::InitState(uint32_t seed) {
    // Same seeding as a linear generator per word, so equal seeds give equal streams.
    g_State.x = seed;
    g_State.y = g_State.x * 1812433253u + 1u;
    g_State.z = g_State.y * 1812433253u + 1u;
    g_State.w = g_State.z * 1812433253u + 1u;
}

uint32_t Random::NextUInt() {
    uint32_t t = g_State.x ^ (g_State.x << 11);
    g_State.x = g_State.y;
    g_State.y = g_State.z;
    g_State.z = g_State.w;
    g_State.w = g_State.w ^ (g_State.w >> 19) ^ (t ^ (t >> 8));
    return g_State.w;
}

int Random::Range(int min, int maxExclusive) {
    // An empty range returns without a draw, so the stream does not advance.
    if (maxExclusive <= min) return min;
    // Widened first, as the difference may not fit an int: -2147483648 to 2147483647 spans
    // 4294967295.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + NextUInt() % span);
}

float Random::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Random::State Random::state() { return g_State; }
void Random::SetState(State s) { g_State = s; }

}  // namespace engine
