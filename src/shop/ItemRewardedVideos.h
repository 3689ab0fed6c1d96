#pragma once

#include "hud/IItemRewardedVideos.h"
#include "shop/AdStatsSave.h"
#include "shop/RewardVideoShowDeterminers.h"

#include <memory>

namespace lumvale {

// The selection panel's rewarded videos over the item determiners, the game's ads manager and the
// watched counts of one scene. A video that ends after the scene went reports to nobody.
class ItemRewardedVideos final : public IItemRewardedVideos {
public:
    ItemRewardedVideos(const ProducerItemRewardedVideoShowDeterminer::Factory& producers,
        const BubbledItemRewardedVideoShowDeterminer::Factory& bubbles, AdStatsSave& adStats);
    ~ItemRewardedVideos() override;
    ItemRewardedVideos(const ItemRewardedVideos&) = delete;
    ItemRewardedVideos& operator=(const ItemRewardedVideos&) = delete;

    bool CanShowProducerVideo(const std::shared_ptr<Item>& item, int& state) override;
    bool CanShowBubbleVideo(const std::shared_ptr<Item>& item, int& state) override;
    void ShowRewardedVideo(
        const std::string& placement, const std::string& itemId, std::function<void(bool)> completed) override;
    void OnRewardedVideoWatched(const std::string& type, const std::string& placement) override;
    engine::Event<>& VideoUnavailable() override { return videoUnavailable_; }

private:
    const ProducerItemRewardedVideoShowDeterminer::Factory& producers_;
    const BubbledItemRewardedVideoShowDeterminer::Factory& bubbles_;
    AdStatsSave& adStats_;
    engine::Event<> videoUnavailable_;
    engine::Subscription failedToDisplay_;
    engine::Subscription expired_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace lumvale
