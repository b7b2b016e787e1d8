/*
 * Checks the seeded random generator: equal seeds replay equal sequences, known seeds give pinned
 * numbers, and results stay within their bounds. Integer ranges leave out the upper bound, whereas
 * float ranges include both ends. The generator is one static state that draws advance, so a test
 * that depends on particular numbers seeds it first and keeps the order of its calls.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace dw {
namespace {

// Seeds whose first Value() is exactly 0 and exactly 1 (found by search once): they prove both
// ends of the float ranges are reachable without drawing millions of numbers.
constexpr uint64_t kSeedFirstValueZero = 3054910;
constexpr uint64_t kSeedFirstValueOne = 19333426;

TEST(RandomTest, SameSeedReplaysTheSameMixedSequence) {
    // Mixes three kinds of draw, 150 numbers in all, so the replay also covers how they take turns
    // on the shared state. The integers lie within -100 to 99 and convert to float without loss.
    auto draw = [] {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(static_cast<float>(Random::Range(-100, 100)));
            out.push_back(Random::Range(0.5f, 2.5f));
            out.push_back(Random::Value());
        }
        return out;
    };
    Random::InitState(1234);
    const std::vector<float> first = draw();
    Random::InitState(1234);
    EXPECT_EQ(draw(), first);
    Random::InitState(1235);
    EXPECT_NE(draw(), first);
}

// Pinned outputs: a change here would silently change every replay and determinism hash.
TEST(RandomTest, SequenceIsPinnedAcrossBuilds) {
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000000), 835114);
    EXPECT_EQ(Random::Range(0, 1000000), 204688);
    EXPECT_EQ(Random::Range(0, 1000000), 111135);
    EXPECT_EQ(Random::Range(0, 1000000), 295270);
    // Hexadecimal literals pin the exact bits; this one is about 0.65. The value also depends on
    // the four integer draws before it.
    EXPECT_EQ(Random::Value(), 0x1.4cd7c6p-1f);
    EXPECT_EQ(Random::Value(), 0x1.308922p-1f);
}

struct IntRangeCase {
    const char* name;
    int min;
    int max;
};

TEST(RandomTest, IntRangeStaysInsideAndCoversSmallRanges) {
    // The upper bound is excluded, so 7 to 8 can give only 7. The widest and near-max cases would
    // expose overflow in computing the span or adding the offset.
    const IntRangeCase cases[] = {
        {"single value", 7, 8}, {"negative", -10, -5},        {"around zero", -3, 3},
        {"zero to two", 0, 2},  {"widest", INT_MIN, INT_MAX}, {"near max", INT_MAX - 3, INT_MAX},
    };
    Random::InitState(7);
    for (const IntRangeCase& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min) << c.name;
            ASSERT_LT(v, c.max) << c.name;
            seen.insert(v);
        }
        // Computed in long long because the widest span, 4294967295, does not fit an int.
        const long long span = static_cast<long long>(c.max) - c.min;
        // Full coverage is asked of small spans only. The largest of these has 6 values, so with
        // 2000 draws a missing one points to an error and not to bad luck.
        if (span <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span)
                << c.name << ": a value never came";
        }
    }
}

TEST(RandomTest, EmptyOrReversedIntRangeGivesMin) {
    const IntRangeCase cases[] = {
        {"empty", 5, 5}, {"reversed", 5, 3}, {"negative reversed", -1, -9}};
    // No seed is needed, because the result must be min whatever the state: 5 to 3 gives 5, and -1
    // to -9 gives -1.
    for (const IntRangeCase& c : cases) {
        EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.name;
    }
}

TEST(RandomTest, IntRangeIsRoughlyUniform) {
    Random::InitState(99);
    int counts[6] = {};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) ++counts[Random::Range(0, 6)];
    // Expects 10000 hits per value, give or take 1000. The standard deviation is about 91, so
    // ordinary scatter stays far inside the limit.
    for (int c : counts) EXPECT_NEAR(c, draws / 6, draws / 60);
}

struct FloatEndCase {
    const char* name;
    float min;
    float max;
};

TEST(RandomTest, FloatRangeReachesBothEndsExactly) {
    // These bounds are hard to hit exactly: 0.1f and 0.7f are rounded values, so min plus the
    // difference may miss max, and the distance between the far-apart bounds overflows a float.
    // For the reversed pair, a first draw of 0 must still give min, 3, and a draw of 1 must give
    // max, -2.
    const FloatEndCase cases[] = {
        {"unit", 0.0f, 1.0f},
        {"negative to positive", -1.5f, 4.25f},
        {"inexact bounds", 0.1f, 0.7f},
        {"reversed", 3.0f, -2.0f},
        {"far apart", -3.0e38f, 3.0e38f},
    };
    for (const FloatEndCase& c : cases) {
        // Seeds again before each draw, since the special value is only the first one after
        // seeding.
        Random::InitState(kSeedFirstValueZero);
        EXPECT_EQ(Random::Range(c.min, c.max), c.min) << c.name;
        Random::InitState(kSeedFirstValueOne);
        EXPECT_EQ(Random::Range(c.min, c.max), c.max) << c.name;
    }
    Random::InitState(kSeedFirstValueZero);
    EXPECT_EQ(Random::Value(), 0.0f);
    Random::InitState(kSeedFirstValueOne);
    EXPECT_EQ(Random::Value(), 1.0f);
}

TEST(RandomTest, FloatRangeStaysBetweenBounds) {
    const FloatEndCase cases[] = {
        {"unit", 0.0f, 1.0f},  {"negative", -8.0f, -7.5f},       {"reversed", 3.0f, -2.0f},
        {"equal", 2.5f, 2.5f}, {"far apart", -3.0e38f, 3.0e38f},
    };
    Random::InitState(5);
    for (const FloatEndCase& c : cases) {
        // Sorts the bounds so that the reversed case can use the same checks.
        const float lo = c.min < c.max ? c.min : c.max;
        const float hi = c.min < c.max ? c.max : c.min;
        // A double, because adding 5000 values near 3e38 could overflow a float. The mean may be
        // off by 5 percent of the span, roughly twelve standard deviations for an even spread; the
        // extra 1e-6 gives the case of equal bounds a tolerance above zero.
        double sum = 0;
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::Range(c.min, c.max);
            ASSERT_GE(v, lo) << c.name;
            ASSERT_LE(v, hi) << c.name;
            sum += v;
        }
        // The mean sits near the middle: the draw is spread over the range, not stuck at an end.
        EXPECT_NEAR(sum / 5000, (static_cast<double>(lo) + hi) / 2,
                    (static_cast<double>(hi) - lo) * 0.05 + 1e-6)
            << c.name;
    }
}

}  // namespace
}  // namespace dw
