/*
 * Drives the fixture's frame loop by simulated seconds, by a condition, or by a condition against
 * real time. A step or limit left out falls back to the fixture's own values.
 */
#include "support/ProcessFixture.h"

#include <chrono>
#include <thread>

namespace testsupport {

void ProcessFixture::RunSeconds(double seconds, std::optional<double> dt)
{
    const double step = dt.value_or(frameSeconds_);
    // The step must be positive or the loop never ends. Time is rounded up to whole frames: 1
    // second in steps of 0.3 runs 4 frames.
    for (double t = 0; t < seconds; t += step)
        loop.RunFrames(1, step);
}

bool ProcessFixture::RunUntil(
    const std::function<bool()>& condition, std::optional<double> maxSeconds, std::optional<double> dt)
{
    const double step = dt.value_or(frameSeconds_);
    const double limit = maxSeconds.value_or(maxWaitSeconds_);
    for (double t = 0; t <= limit; t += step) {
        if (condition())
            return true;
        loop.RunFrames(1, step);
    }
    return condition();
}

bool ProcessFixture::RunReal(const std::function<bool()>& condition, double seconds, double dt)
{
    // The deadline is real time, while each pass moves the loop by dt and sleeps about a
    // millisecond so other threads can work.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        loop.RunFrames(1, dt);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testsupport
