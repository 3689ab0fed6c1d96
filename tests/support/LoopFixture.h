#pragma once

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"

#include <functional>

#include <gtest/gtest.h>

namespace testsupport {

// A manual clock with a frame loop installed as FrameLoop::Current() while it lives.
struct ManualLoop {
    static constexpr double FrameSeconds = 1.0 / 60.0;

    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };

    void RunFrames(int n, double dt = FrameSeconds) { loop.RunFrames(n, dt); }
    // Runs frames until the condition holds; false when it still does not after maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600, double dt = FrameSeconds);
};

// gtest fixture over ManualLoop: TEST_F(MyTest, ...) { RunFrames(3); }
class LoopFixture : public ::testing::Test, public ManualLoop { };

} // namespace testsupport
