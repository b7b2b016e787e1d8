#pragma once

#include <cstdint>

namespace dw {

// The game's one source of randomness: a shared xoshiro128** generator seeded through
// splitmix64. Every draw is defined bit for bit here (no standard distributions), so a seed
// replays the same sequence on every compiler and library version. Before the first InitState
// the generator runs from a fixed seed, so an unseeded run is reproducible too.
// Game thread only.
class Random {
  public:
    // Reseeds the shared generator; the same seed always gives the same sequence.
    static void InitState(uint64_t seed);

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);

    // A uniform float between the two bounds with both ends reachable. Reversed bounds give a
    // value between them as well; a NaN bound gives minInclusive.
    static float Range(float minInclusive, float maxInclusive);

    // A uniform float in [0, 1], both ends included (steps of 1 / (2^24 - 1)).
    static float Value();
};

}  // namespace dw
