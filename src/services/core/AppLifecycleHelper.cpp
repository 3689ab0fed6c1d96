/*
 * Keeps UTC stamps of the last pause and focus loss and derives durations from them on request. A
 * finished pause moves into a running total, while one still open is added on the fly.
 */
#include "services/core/AppLifecycleHelper.h"

#include "platform/core/FrameLoop.h"

namespace orvani {

namespace {

engine::DateTime UtcNow()
{
    return engine::FrameLoop::Current().GetClock().UtcNow();
}

float SecondsSince(const std::optional<engine::DateTime>& since)
{
    return since ? static_cast<float>((UtcNow() - *since).TotalSeconds()) : 0.0f;
}

} // namespace

float AppLifecycleHelper::TimeFromLastPause() const
{
    return SecondsSince(pauseDateTime_);
}

float AppLifecycleHelper::TotalPauseTime() const
{
    return totalPauseTime_ + TimeFromLastPause();
}

float AppLifecycleHelper::TimeFromLastUnfocus() const
{
    return SecondsSince(unfocusDateTime_);
}

void AppLifecycleHelper::OnApplicationPause(bool paused)
{
    // Measured before the stamp changes. Paused at 100 s and resumed at 130 s, this is 30;
    // clearing the stamp then keeps TotalPauseTime from counting those 30 twice.
    const float seconds = TimeFromLastPause();
    if (paused) {
        pauseDateTime_ = UtcNow();
    } else {
        pauseDateTime_.reset();
        totalPauseTime_ += seconds;
    }
    OnApplicationPauseEvent.Invoke(paused, seconds);
}

void AppLifecycleHelper::OnApplicationFocus(bool hasFocus)
{
    if (!hasFocus)
        unfocusDateTime_ = UtcNow();
    OnApplicationFocusEvent.Invoke(hasFocus);
}

} // namespace orvani
