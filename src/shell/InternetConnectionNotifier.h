#pragma once

#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Reachability.h"

#include <optional>

namespace lumvale {

// The device's network reachability, polled once a second; announces the first poll and every
// change.
class InternetConnectionNotifier {
public:
    static constexpr float CheckTimeout = 1.0f;

    // Registers the poll with the loop's tick list.
    void Init(engine::FrameLoop& tickList);
    void Tick();

    // True until a poll found the network unreachable.
    bool IsInternetReachable() const;

    engine::Event<bool> InternetReachabilityChanged;

private:
    std::optional<engine::NetworkReachability> currentNetworkStatus_;
    float timeSinceLastCheck_ = 0.0f;
    engine::FrameLoop* loop_ = nullptr;
    engine::FrameLoop::Registration tick_;
};

} // namespace lumvale
