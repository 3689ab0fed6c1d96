/*
 * Stamps the current time together with the pause total, then subtracts the pause growth since the
 * stamp when asked for running time only.
 */
#include "services/core/DateTimeWithPause.h"

#include "platform/core/FrameLoop.h"
#include "services/core/AppLifecycleHelper.h"
#include "services/core/SDK.h"

namespace orvani {

namespace {

float TotalPauseTimeNow()
{
    const auto* helper = SDK::LifecycleHelper();
    return helper ? helper->TotalPauseTime() : 0.0f;
}

} // namespace

DateTimeWithPause DateTimeWithPause::UtcNow()
{
    return { engine::FrameLoop::Current().GetClock().UtcNow(), TotalPauseTimeNow() };
}

float DateTimeWithPause::SecondsPassed(bool includePauseTime) const
{
    const auto seconds = static_cast<float>((engine::FrameLoop::Current().GetClock().UtcNow() - Date).TotalSeconds());
    if (includePauseTime)
        return seconds;
    // With 100 s elapsed and a pause total grown from 20 to 50, this gives 100 - (50 - 20) = 70.
    return seconds - (TotalPauseTimeNow() - Pause);
}

} // namespace orvani
