/*
 * Checks ResampleForPitch on 16-bit interleaved samples by comparing its output with sines
 * computed directly, and with short inputs worked out by hand. Raising the pitch shortens the
 * sound and lowering it lengthens it, with linear interpolation between source frames. No audio
 * device is involved.
 */
#include "platform/audio/Resample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace engine {
namespace {

// Frames in one sine cycle; at pitch 2 the expected cycle is 100 / 2 = 50 frames.
constexpr int Period = 100;
constexpr double Amplitude = 30000;

std::vector<std::int16_t> Sine(int frames, double period)
{
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i)
        samples.push_back(
            static_cast<std::int16_t>(std::lround(Amplitude * std::sin(2 * std::numbers::pi * i / period))));
    return samples;
}

TEST(ResampleForPitch, LastsLengthOverPitchAndRaisesEveryToneByPitch)
{
    const auto source = Sine(1000, Period);
    for (const float pitch : { 2.0f, 0.5f, 1.25f, 0.9f, 1.1f }) {
        const auto out = ResampleForPitch(source, 1, pitch);
        EXPECT_EQ(out.size(), static_cast<std::size_t>(std::lround(1000 / pitch))) << pitch;
        const auto expected = Sine(static_cast<int>(out.size()), Period / pitch);
        // the last source frame has no neighbour to glide to, so the tail holds it
        const auto checked = static_cast<std::size_t>((1000 - 1) / pitch);
        // A straight line between neighbouring frames misses this sine by at most about 30000 * (2
        // * pi / 100)^2 / 8 = 15, so 40 also leaves room for rounding.
        for (std::size_t i = 0; i < checked; ++i)
            ASSERT_NEAR(out[i], expected[i], 40) << "pitch " << pitch << " frame " << i;
    }
}

TEST(ResampleForPitch, PitchTwoKeepsEveryOtherFrameExactly)
{
    const auto source = Sine(1000, Period);
    const auto out = ResampleForPitch(source, 1, 2.0f);
    ASSERT_EQ(out.size(), 500u);
    for (std::size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], source[2 * i]) << i;
}

TEST(ResampleForPitch, InterpolatesEachChannelOnItsOwn)
{
    // Two frames: left 0 and 100, right 1000 and -1000. Output frame 1 lies at source position 0.5
    // and becomes 50 and 0; frame 3 lies past the last source frame and repeats it.
    const std::vector<std::int16_t> stereo { 0, 1000, 100, -1000 };
    EXPECT_EQ(
        ResampleForPitch(stereo, 2, 0.5f), (std::vector<std::int16_t> { 0, 1000, 50, 0, 100, -1000, 100, -1000 }));
}

TEST(ResampleForPitch, EdgeCases)
{
    const std::vector<std::int16_t> three { 10, 20, 30 };
    // 3 / 100 rounds to zero frames, so the minimum of one applies.
    EXPECT_EQ(ResampleForPitch(three, 1, 100.0f), (std::vector<std::int16_t> { 10 })) << "never shorter than one frame";
    EXPECT_TRUE(ResampleForPitch({}, 1, 2.0f).empty());
    EXPECT_TRUE(ResampleForPitch(three, 1, 0.0f).empty());
    EXPECT_TRUE(ResampleForPitch(three, 1, -1.0f).empty());
    EXPECT_EQ(ResampleForPitch(std::vector<std::int16_t> { 1, 2, 3, 4, 5 }, 2, 1.0f),
        (std::vector<std::int16_t> { 1, 2, 3, 4 }))
        << "a partial frame is dropped";
}

} // namespace
} // namespace engine
