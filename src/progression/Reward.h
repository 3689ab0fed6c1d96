#pragma once

#include "board/IPlayerResources.h"
#include "board/RewardContents.h"
#include "platform/core/Event.h"
#include "platform/scene/VectorMath.h"
#include "progression/RewardConfig.h"
#include "progression/RewardFlight.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// A runtime reward: its records sorted into resources, items, experts, gift bags and refresh flags,
// and the flight of its bursts to the top bar and the item stack. Claiming it is the player model's.
class Reward final : public RewardContents {
public:
    // What reached its target: the copy's index within its burst and the burst's copy count.
    struct FlyingItemData {
        FlyingItemData(std::int32_t index, std::int32_t count)
            : FlyingItemIndex(index)
            , FlyingItemCount(count)
        { }
        virtual ~FlyingItemData() = default;
        std::int32_t FlyingItemIndex;
        std::int32_t FlyingItemCount;
    };
    struct FlyingCollectableItemData final : FlyingItemData {
        FlyingCollectableItemData(std::int32_t index, std::int32_t count, Collectable collectable)
            : FlyingItemData(index, count)
            , Collectable(collectable)
        { }
        lumvale::Collectable Collectable; // the resource of the burst with its whole amount
    };
    struct FlyingBoardItemData final : FlyingItemData {
        FlyingBoardItemData(std::int32_t index, std::int32_t count, std::string itemId)
            : FlyingItemData(index, count)
            , ItemId(std::move(itemId))
        { }
        std::string ItemId;
    };

    // Makes rewards with the scene's view collaborators.
    class Factory {
    public:
        Factory(const IItemCollectionConfig& itemCollection, IFlyingItemBurstFactory& burstFactory,
            const IPlayerResources& playerModel)
            : itemCollection_(itemCollection)
            , burstFactory_(burstFactory)
            , playerModel_(playerModel)
        { }

        std::shared_ptr<Reward> Create(std::vector<RewardConfig> rewardConfigs) const;
        // An absent list gives an empty reward.
        std::shared_ptr<Reward> Create(const std::optional<std::vector<RewardConfig>>& rewardConfigs) const;

    private:
        const IItemCollectionConfig& itemCollection_;
        IFlyingItemBurstFactory& burstFactory_;
        const IPlayerResources& playerModel_;
    };

    Reward(std::vector<RewardConfig> rewardConfigs, const IItemCollectionConfig& itemCollection,
        IFlyingItemBurstFactory& burstFactory, const IPlayerResources& playerModel);
    Reward(const Reward&) = delete;
    Reward& operator=(const Reward&) = delete;

    // Raised for every flying copy of every reward that reaches its target.
    static engine::Event<const Reward&, const FlyingItemData&>& SingleItemReachedDestination();
    // Raised once when every burst of this reward has finished.
    engine::Event<const Reward&> ItemsFlightComplete;

    const std::vector<RewardConfig>& RewardConfigs() const { return rewardConfigs_; }

    // One start position per burst; a shorter list starts the remaining bursts at its last position.
    void SpawnFlyingItems(const std::vector<engine::Vector3>& startPositions);
    void SpawnFlyingItems(engine::Vector3 startPosition) { SpawnFlyingItems(std::vector { startPosition }); }

    // The most copies one burst flies, however large the amount.
    static constexpr std::int32_t MaxFlyingCopies = 10;
    // Copies a resource burst flies: half the amount, 1 to MaxFlyingCopies.
    static std::int32_t FlyingCopies(std::int32_t amount);

private:
    struct Burst {
        std::shared_ptr<IFlyingItemBurst> view;
        engine::Subscription arrived;
        engine::Subscription finished;
    };

    void Launch(const std::string& visualItemId, std::int32_t copies, engine::Vector3 from, FlightTarget to,
        std::function<void(std::int32_t)> onArrived);
    void OnBurstComplete();

    std::vector<RewardConfig> rewardConfigs_;
    const IItemCollectionConfig& itemCollection_;
    IFlyingItemBurstFactory& burstFactory_;
    const IPlayerResources& playerModel_;
    std::int32_t rewardItemCount_ = 0;
    std::int32_t rewardItemBurstCompleteCount_ = 0;
    std::vector<Burst> bursts_;
};

} // namespace lumvale
