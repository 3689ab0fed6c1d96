#pragma once

#include "platform/core/Task.h"

#include <functional>

namespace lumvale {

// What a reward sequence waits on before its ending: the interstitial advert being shown, if any.
// The action runs once it is over, and never when the scene began unloading first.
class IInterstitialWait {
public:
    virtual ~IInterstitialWait() = default;
    virtual engine::Task<> AwaitInterstitial(std::function<void()> onAwaitedCorrectly) = 0;
};

} // namespace lumvale
