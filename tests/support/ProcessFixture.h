#pragma once

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Paths.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace testsupport {

// A fresh process as the services see it: its own data folder and log capture, and a manual clock
// whose frame loop is current. The step and the longest wait are the fixture's own,
// as the services under test time their retries differently.
class ProcessFixture : public ::testing::Test {
protected:
    explicit ProcessFixture(double frameSeconds = 1.0 / 60.0, double maxWaitSeconds = 600)
        : frameSeconds_(frameSeconds)
        , maxWaitSeconds_(maxWaitSeconds)
    { }

    void RunFrames(int n, double dt = 1.0 / 60.0) { loop.RunFrames(n, dt); }
    void RunSeconds(double seconds, std::optional<double> dt = {});
    // Frames on the manual clock until the condition holds; false when maxSeconds pass first.
    bool RunUntil(
        const std::function<bool()>& condition, std::optional<double> maxSeconds = {}, std::optional<double> dt = {});
    // Frames of dt while real time passes, for a peer on another thread such as the loopback server;
    // false when the condition still does not hold after seconds.
    bool RunReal(const std::function<bool()>& condition, double seconds = 20, double dt = 0.01);

    TempDir data;
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    LogCapture log;
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent currentLoop { loop };

private:
    double frameSeconds_;
    double maxWaitSeconds_;
};

} // namespace testsupport
