/*
 * Checks picking by weight against draws fixed in advance, then the seeding and ranges of
 * MergeRandom. Pick() wraps one scripted draw and a weight list, calls RandomIndexByWeight and
 * returns the index, so a case table can state the expected element for each draw. The MergeRandom
 * test has no script: it sets the fixture's clock to a chosen millisecond and compares the values
 * drawn.
 */
#include "BoardTestSupport.h"
#include "board/LumvaleEnumerableExtensions.h"
#include "board/MergeRandom.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

using namespace lumvale;
using LumvaleEnumerableExtensions::RandomElementByWeight;
using LumvaleEnumerableExtensions::RandomIndexByWeight;

namespace {

// Hands out the scripted draws in order and counts them.
struct ScriptedGenerator {
    // front() on an empty deque is undefined, so a test must script at least as many draws as the
    // code under test takes.
    std::deque<double> draws;
    int taken = 0;
    double NextDouble()
    {
        ++taken;
        double r = draws.front();
        draws.pop_front();
        return r;
    }
};

struct Weighted {
    const char* id;
    float weight;
};

std::optional<std::size_t> Pick(const std::vector<Weighted>& elements, double r, bool clamped = false)
{
    ScriptedGenerator generator { { r } };
    auto index = RandomIndexByWeight(
        std::span<const Weighted>(elements), [](const Weighted& w) { return w.weight; }, generator, clamped);
    // The empty-list case passes through here too: a pick that finds nothing still uses up one
    // draw.
    EXPECT_EQ(generator.taken, 1);
    return index;
}

TEST(WeightedPickTest, PicksByRunningSumWithOneDrawPerPick)
{
    const std::vector<Weighted> thirtySeventy { { "a", 30 }, { "b", 70 } };
    const std::vector<Weighted> zeros { { "a", 0 }, { "b", 0 } };
    // The weights sum to 10, so a draw of 0.51 gives the threshold 5.1; the running sums 0, 5, 5,
    // 10 first reach it at index 3. A draw of 0 is already met by "a", although "a" weighs
    // nothing.
    const std::vector<Weighted> zeroFirst { { "a", 0 }, { "b", 5 }, { "c", 0 }, { "d", 5 } };
    const std::vector<Weighted> halves { { "a", 0.5f }, { "b", 0.5f } };
    struct Case {
        const std::vector<Weighted>* elements;
        double r;
        bool clamped;
        std::optional<std::size_t> picked;
    };
    const Case cases[] = {
        { &thirtySeventy, 0.0, false, 0 }, { &thirtySeventy, 0.29, false, 0 },
        { &thirtySeventy, 0.3, false, 0 }, // a threshold equal to a running sum picks that element
        { &thirtySeventy, 0.31, false, 1 }, { &thirtySeventy, 0.999, false, 1 }, { &zeros, 0.0, false, 0 },
        { &zeros, 0.7, false, 0 }, { &zeroFirst, 0.0, false, 0 }, { &zeroFirst, 0.25, false, 1 },
        { &zeroFirst, 0.5, false, 1 }, // "c" weighs 0 and "b" already covers the threshold
        { &zeroFirst, 0.51, false, 3 }, { &halves, 0.6, true, 1 },
        { &thirtySeventy, 0.5, true, 0 }, // clamped: the draw itself is the threshold
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pick(*c.elements, c.r, c.clamped), c.picked) << c.r;
}

TEST(WeightedPickTest, EmptySequenceAndOverrunGiveNothing)
{
    EXPECT_EQ(Pick({}, 0.5), std::nullopt);
    // Weights said to sum to 1 that do not: the walk can end without a match.
    EXPECT_EQ(Pick({ { "a", 0.2f } }, 0.5, true), std::nullopt);

    const std::vector<Weighted> one { { "only", 1 } };
    ScriptedGenerator generator { { 0.9 } };
    const auto* picked = RandomElementByWeight(
        std::span<const Weighted>(one), [](const Weighted& w) { return w.weight; }, generator, false);
    ASSERT_TRUE(picked);
    EXPECT_STREQ(picked->id, "only");
}

TEST(MergeRandomTest, EachCompositionStartsAFreshGeneratorSeededByTheMillisecond)
{
    boardtest::ClockAndLoop time;
    time.clock.SetUtcNow(engine::DateTime::FromUnixMilliseconds(1'767'225'600'417));
    MergeRandom first;
    const double a = MergeRandom::Current().NextDouble();
    // Current() now answers from this newer instance. With the clock unmoved it has the same seed
    // and repeats the first draw.
    MergeRandom again;
    EXPECT_EQ(MergeRandom::Current().NextDouble(), a);
    for (int i = 0; i < 1000; ++i) {
        const double r = MergeRandom::Current().NextDouble();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ASSERT_GE(MergeRandom::Current().Next(), 0);
    }
    // One millisecond more is enough for a different seed, hence a different first draw.
    time.clock.SetUtcNow(engine::DateTime::FromUnixMilliseconds(1'767'225'600'418));
    MergeRandom other;
    EXPECT_NE(MergeRandom::Current().NextDouble(), a);
}

} // namespace
