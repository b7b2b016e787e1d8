#include "platform/random.h"

#include <cmath>

namespace dw {
namespace {

constexpr uint64_t kDefaultSeed = 0x5eed0fd00e5a7c4bULL;

struct Generator {
    uint32_t s[4];
};

uint64_t SplitMix64(uint64_t& x) {
    x += 0x9e3779b97f4a7c15ULL;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

Generator Seeded(uint64_t seed) {
    Generator g{};
    uint64_t x = seed;
    uint64_t a = SplitMix64(x);
    uint64_t b = SplitMix64(x);
    g.s[0] = static_cast<uint32_t>(a);
    g.s[1] = static_cast<uint32_t>(a >> 32);
    g.s[2] = static_cast<uint32_t>(b);
    g.s[3] = static_cast<uint32_t>(b >> 32);
    // xoshiro must never hold the all-zero state; splitmix64 makes it practically impossible,
    // this makes it certain.
    if ((g.s[0] | g.s[1] | g.s[2] | g.s[3]) == 0) g.s[0] = 1;
    return g;
}

Generator& Shared() {
    static Generator g = Seeded(kDefaultSeed);
    return g;
}

uint32_t Rotl(uint32_t v, int k) {
    return (v << k) | (v >> (32 - k));
}

uint32_t Next() {
    uint32_t* s = Shared().s;
    const uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

// Uniform in [0, bound) for bound >= 1, by rejection so that no value is favoured.
uint32_t Below(uint64_t bound) {
    if (bound > 0xffffffffULL) return Next();  // the whole 32-bit range
    const uint32_t b = static_cast<uint32_t>(bound);
    const uint32_t threshold = static_cast<uint32_t>(-b) % b;  // 2^32 mod b
    for (;;) {
        const uint32_t r = Next();
        if (r >= threshold) return r % b;
    }
}

}  // namespace

void Random::InitState(uint64_t seed) {
    Shared() = Seeded(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) -
                                                static_cast<int64_t>(minInclusive));
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(Below(span)));
}

float Random::Value() {
    constexpr uint32_t kSteps = (1u << 24) - 1;  // exact in a float, so 0 and 1 both occur
    return static_cast<float>(Next() >> 8) / static_cast<float>(kSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float v = Value();
    if (std::isnan(minInclusive) || std::isnan(maxInclusive)) return minInclusive;
    if (v == 0.0f) return minInclusive;
    if (v == 1.0f) return maxInclusive;
    // Weighted sum rather than min + (max - min) * v: no overflow for bounds far apart.
    float r = minInclusive * (1.0f - v) + maxInclusive * v;
    if (std::isnan(r)) return minInclusive;  // opposite infinities
    const float lo = std::fmin(minInclusive, maxInclusive);
    const float hi = std::fmax(minInclusive, maxInclusive);
    if (r < lo) r = lo;
    if (r > hi) r = hi;
    return r;
}

}  // namespace dw
