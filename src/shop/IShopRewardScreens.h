#pragma once

#include "progression/RewardConfig.h"

namespace lumvale {

// The reward sequence the shop shows after a grant; the shop screens implement it.
class IShopRewardScreens {
public:
    virtual ~IShopRewardScreens() = default;
    // Pushed animated, once per granted record (each bundle entry and the bundle itself).
    virtual void PushShopRewardScreen(const RewardConfig& reward) = 0;
};

} // namespace lumvale
