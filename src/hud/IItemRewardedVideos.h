#pragma once

#include "platform/core/Event.h"

#include <functional>
#include <memory>
#include <string>

namespace lumvale {

class Item;

// The selection panel's rewarded videos: the offer rules for an item, the advert itself and the
// count of a watched one. The shop provides them.
class IItemRewardedVideos {
public:
    virtual ~IItemRewardedVideos() = default;

    // A fresh answer of the item's offer rules; state is the caller's last pattern of passing rules.
    virtual bool CanShowProducerVideo(const std::shared_ptr<Item>& item, int& state) = 0;
    virtual bool CanShowBubbleVideo(const std::shared_ptr<Item>& item, int& state) = 0;
    // completed(rewarded) runs once when the advert ends, at once when none can play, and never
    // after the scene that asked has gone.
    virtual void ShowRewardedVideo(
        const std::string& placement, const std::string& itemId, std::function<void(bool)> completed)
        = 0;
    // Counts a paid-out video of the placement type and logs it under the analytics placement.
    virtual void OnRewardedVideoWatched(const std::string& type, const std::string& placement) = 0;
    // A started video could not be displayed, or the loaded one expired.
    virtual engine::Event<>& VideoUnavailable() = 0;
};

} // namespace lumvale
