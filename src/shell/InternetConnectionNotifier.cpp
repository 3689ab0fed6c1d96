/*
 * Adds up frame times and, once a second or more has gathered, compares the device's reachability
 * with the last one seen. A first or changed status is stored before the event fires, so listeners
 * asking IsInternetReachable get the new answer.
 */
#include "shell/InternetConnectionNotifier.h"

namespace lumvale {

void InternetConnectionNotifier::Init(engine::FrameLoop& tickList)
{
    loop_ = &tickList;
    tick_ = tickList.AddTick([this] { Tick(); });
}

void InternetConnectionNotifier::Tick()
{
    const float delta = loop_ ? loop_->GetClock().DeltaTime() : 0.0f;
    timeSinceLastCheck_ += delta;
    if (timeSinceLastCheck_ < CheckTimeout)
        return;
    const auto status = engine::Reachability::Current().Get();
    if (!currentNetworkStatus_ || *currentNetworkStatus_ != status) {
        currentNetworkStatus_ = status;
        InternetReachabilityChanged.Invoke(IsInternetReachable());
    }
    // Starts again from zero instead of subtracting the timeout, so one 2.5-second frame causes a
    // single poll, with no catch-up polls after it.
    timeSinceLastCheck_ = 0.0f;
}

bool InternetConnectionNotifier::IsInternetReachable() const
{
    return !currentNetworkStatus_ || *currentNetworkStatus_ != engine::NetworkReachability::NotReachable;
}

} // namespace lumvale
