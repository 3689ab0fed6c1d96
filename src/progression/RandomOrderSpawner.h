#pragma once

#include "board/ItemRegistry.h"
#include "platform/core/Event.h"
#include "progression/OrderRecords.h"
#include "progression/QuestAnalytics.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

class Order;
class PostcardAlbum;

// What the spawner asks of the experts.
class IRandomOrderExperts {
public:
    virtual ~IRandomOrderExperts() = default;
    virtual bool IsUnlocked(const std::string& expertId) const = 0;
    // The position of the expert's highest completed config; none for an expert the player does
    // not have.
    virtual std::optional<std::int32_t> GetOrderIndex(const std::string& expertId) const = 0;
};

// The draws behind order chances and picks.
class IOrderRandom {
public:
    virtual ~IOrderRandom() = default;
    // In [0, 1].
    virtual float Value() = 0;
    // In [minInclusive, maxExclusive).
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

// The process-wide random source.
class SharedOrderRandom final : public IOrderRandom {
public:
    float Value() override;
    int Range(int minInclusive, int maxExclusive) override;
};

// Brings the experts' random orders into the album: an unlocked expert's first order, orders for
// prioritised experts, and otherwise a chance roll within two caps after each completed order and
// at each session start. One active random order per expert.
class RandomOrderSpawner {
public:
    static constexpr const char* RandomOrderSubGame = "random_order";

    // Subscribes the end of each completed order's reward sequence (the album's OrderCompleted).
    RandomOrderSpawner(PostcardAlbum& album, const IRandomOrderExperts& experts, ItemRegistry& itemRegistry,
        IQuestAnalytics& analytics, IOrderRandom& random);
    RandomOrderSpawner(const RandomOrderSpawner&) = delete;
    RandomOrderSpawner& operator=(const RandomOrderSpawner&) = delete;

    // Active random orders plus the current story orders.
    std::int32_t TotalOrderCount() const;
    // Both caps allow equality and are tested before adding.
    bool CanAddRandomOrder() const;
    float GetRandomOrderChance(const Order& order) const;
    // True when at least one order was added.
    bool TryAddNextRandomOrder(float chance, bool calledFromPopUp);
    // The config of the next random order, none without a candidate. Points into the current
    // postcard's configuration.
    const OrderConfig* GetNextRandomOrder();
    const OrderConfig* GetNextOrderConfig(std::vector<const OrderConfig*> expertOrders, const std::string& expertId);
    // Makes, starts, saves and announces a random order of the config.
    Order& AddRandomOrder(const OrderConfig& orderConfig, bool calledFromPopUp);

    // Handlers wired by the composition root: a game session started, an expert was unlocked.
    void OnSessionStarted(bool firstSessionToday);
    void OnExpertUnlocked(const std::string& expertId);
    // The reward sequence of a completed order ended.
    void OnOrderCompleted(const Order& order);

private:
    bool AddPrioritizedOrders(bool calledFromPopUp);
    bool HasActiveOrder(const std::string& expertId) const;
    bool IsCurrentPostcardCompleted() const;

    PostcardAlbum& album_;
    const IRandomOrderExperts& experts_;
    ItemRegistry& itemRegistry_;
    IQuestAnalytics& analytics_;
    IOrderRandom& random_;
    engine::Subscription orderCompleted_;
};

} // namespace lumvale
