/*
 * Checks the value helpers behind animation: keyed curves, SmoothDamp and colour gradients. Each
 * test builds its input in place and compares evaluated points with numbers worked out by hand, so
 * no loop or scene is needed.
 */
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Gradient.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimationCurve, HermiteSegmentsFollowTheirTangents)
{
    // The line rises 4 over 2 s, a slope of 2, so 0.5 gives 1 and 1.5 gives 3.
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(linear.Evaluate(1.5f), 3);
    const AnimationCurve eased = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(eased.Evaluate(0.5f), 0.5f);
    EXPECT_NEAR(eased.Evaluate(0.25f), 0.15625f, 1e-6f); // 3t^2 - 2t^3
    // Ends hold their values outside the keys.
    EXPECT_FLOAT_EQ(eased.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(eased.Evaluate(3), 1);
    // Keys given out of order are sorted; a walk backwards after a forward walk still finds its segment.
    const AnimationCurve three { { 2, 0, 0, 0 }, { 0, 0, 0, 0 }, { 1, 1, 0, 0 } };
    // The tangents are flat, so halfway between two keys the value is the mean of 1 and 0. Going
    // from 1.5 back to 0.5 checks that evaluation does not depend on earlier calls.
    EXPECT_FLOAT_EQ(three.Evaluate(1.5f), 0.5f);
    EXPECT_FLOAT_EQ(three.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(three.Evaluate(1), 1);
}

TEST(AnimationCurve, JsonWithoutTangentsGetsSmoothOnes)
{
    AnimationCurve curve = nlohmann::json::parse(R"([{"time":0,"value":0},{"time":1,"value":1},{"time":2,"value":0}])")
                               .get<AnimationCurve>();
    ASSERT_EQ(curve.Keys().size(), 3u);
    // The neighbours of the middle key are both 0, so the slopes +1 and -1 cancel out.
    EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, 0); // a peak is flat
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
    const nlohmann::json back = curve;
    EXPECT_EQ(back.get<AnimationCurve>().Keys().size(), 3u);
}

TEST(SmoothDamp, ReachesTheTargetWithoutOvershooting)
{
    float position = 0, velocity = 0;
    float previous = position;
    for (int frame = 0; frame < 120; ++frame) {
        // velocity is passed by reference and carries the motion from one call to the next; it has
        // to be kept between frames.
        position = SmoothDamp(position, 10, velocity, 0.3f, 1.0f / 60);
        EXPECT_LE(position, 10);
        EXPECT_GE(position, previous);
        previous = position;
    }
    // 120 frames are 2 s, more than six times the smoothing time.
    EXPECT_NEAR(position, 10, 0.01f);
    // About smoothTime to cover most of the way.
    float p = 0, v = 0;
    // 18 frames at 1/60 s are exactly the smoothing time of 0.3 s.
    for (int frame = 0; frame < 18; ++frame)
        p = SmoothDamp(p, 1, v, 0.3f, 1.0f / 60);
    EXPECT_GT(p, 0.5f);
    EXPECT_LT(p, 0.9f);
}

TEST(Gradient, BlendsColourAndAlphaKeysSeparately)
{
    const Gradient gradient({ { 0, Color { 1, 0, 0, 1 } }, { 1, Color { 0, 0, 1, 1 } } }, { { 0, 1 }, { 0.5f, 0 } });
    const Color mid = gradient.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    // The alpha comes from the alpha keys alone: both colour keys have alpha 1, yet the result is
    // 0.
    EXPECT_FLOAT_EQ(mid.a, 0);
    EXPECT_FLOAT_EQ(gradient.Evaluate(0.25f).a, 0.5f);
    // A gradient without keys evaluates to white.
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

} // namespace
} // namespace engine
