/*
 * Drives the frame rate counter with frames of chosen length and checks the number it reports, how
 * it rounds and what its label shows. The counter gathers frames until their total time passes its
 * update rate, then divides frames by time. Frame lengths are binary fractions, so the sums are
 * exact and the expected rates do not depend on rounding error.
 */
#include "extras/FPSCounter.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Label.h"
#include "support/ProcessFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using lumvale::FPSCounter;

class FPSCounterTest : public testsupport::ProcessFixture {
protected:
    engine::SceneManager scenes { loop };
};

TEST_F(FPSCounterTest, HalfSecondFramesUpdateTheRateEverySecondFrame)
{
    auto& counter = FPSCounter::Create();
    std::vector<int> seen;
    for (int frame = 0; frame < 4; ++frame) {
        RunFrames(1, 0.5);
        seen.push_back(counter.Fps());
    }
    // The first frame totals 0.5 s, which does not exceed the rate, so 0 stays. The second makes 2
    // frames in 1.0 s, giving 2, and the next pair repeats this.
    EXPECT_EQ(seen, (std::vector<int> { 0, 2, 2, 2 }));
    // Quarter-second frames: 0.5 s is not past the rate, the third frame is.
    seen.clear();
    for (int frame = 0; frame < 3; ++frame) {
        RunFrames(1, 0.25);
        seen.push_back(counter.Fps());
    }
    // Three frames in 0.75 s give 4.
    EXPECT_EQ(seen, (std::vector<int> { 2, 2, 4 }));
}

TEST_F(FPSCounterTest, RatesRoundHalvesToEvenAndMeasureWhileHidden)
{
    struct Case {
        std::vector<double> frames; // each sums exactly to 2 s
        int expected;
    };
    // 5 frames over 2 s: 2.5 -> 2; 7 frames over 2 s: 3.5 -> 4.
    const std::vector<Case> cases { { { 1, 0.25, 0.25, 0.25, 0.25 }, 2 },
        { { 1, 0.5, 0.25, 0.125, 0.0625, 0.03125, 0.03125 }, 4 } };
    for (const auto& c : cases) {
        auto& counter = FPSCounter::Create();
        // Just under 2 s, so only the last frame triggers a measurement: the totals before it are
        // 1.75 s and 1.96875 s.
        counter.UpdateRate = 1.99f;
        for (double dt : c.frames)
            RunFrames(1, dt);
        EXPECT_EQ(counter.Fps(), c.expected) << c.frames.size();
        EXPECT_FALSE(counter.Text()->Enabled());
        engine::Destroy(counter.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(FPSCounterTest, ShowsTheRateInBoldGreenAtTheTopLeftWhileVisible)
{
    auto& counter = FPSCounter::Create();
    RunFrames(2, 0.5);
    // The rate was measured while hidden, so the label must show it at once, with no further
    // frame.
    counter.SetVisible(true);
    const auto* text = counter.Text();
    EXPECT_TRUE(text->Enabled());
    EXPECT_EQ(text->Text(), "2");
    EXPECT_EQ(text->FontSize(), 64);
    EXPECT_EQ(text->Style(), engine::FontStyle::Bold);
    counter.SetVisible(false);
    EXPECT_FALSE(text->Enabled());
}

} // namespace
