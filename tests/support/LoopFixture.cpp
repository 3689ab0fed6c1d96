/*
 * Steps the loop one frame at a time, testing the condition before each frame and once after the
 * last.
 */
#include "support/LoopFixture.h"

namespace testsupport {

bool ManualLoop::RunUntil(const std::function<bool()>& condition, int maxFrames, double dt)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        loop.RunFrames(1, dt);
    }
    return condition();
}

} // namespace testsupport
