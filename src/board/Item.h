#pragma once

#include "board/Cell.h"
#include "board/Collectable.h"
#include "board/IItemBoard.h"
#include "board/ItemAbility.h"
#include "board/ItemConfig.h"
#include "board/ItemData.h"
#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/scene/VectorMath.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumvale {

class ItemCatalog;
class ItemRegistry;
struct ItemAbilityServices;

// Points in the board's world space are the engine's vectors.
using engine::Vector3;

// The services an item and its abilities are made with.
struct ItemServices {
    const ItemCatalog* catalog = nullptr;
    ItemRegistry* registry = nullptr;
    IItemBoard* board = nullptr;
    IItemInventory* inventory = nullptr;
    // The per-frame tick list the item joins while it is on the board.
    engine::FrameLoop* loop = nullptr;
    // What the abilities and the player actions work with (RegisterItemAbilities).
    const ItemAbilityServices* abilities = nullptr;
};

// The runtime object of one item: its record, its ordered abilities and the queries the board
// rules, hints and views ask of it.
class Item : public std::enable_shared_from_this<Item> {
public:
    // The cause attached to every change of a board cell; views pick their animation from it.
    struct Event {
        virtual ~Event() = default;
    };
    struct SpawnedFromScreenLoaded : Event { };
    struct SpawnedFromDroppedOntoBoard : Event {
        Vector3 EndDragPosition;
    };
    struct SpawnedFromProducer : Event {
        Cell ProducerCoordinates;
    };
    struct SpawnedFromMerge : Event { };
    struct SpawnedFromItemTransforming : Event { };
    struct SpawnedFromRemovedFromBubble : Event { };
    struct SpawnedFromInventory : Event { };
    struct SpawnedFromItemStack : Event {
        Vector3 StackPosition;
    };
    struct SpawnedFromDebugShop : Event { };
    struct SpawnedFromUndoSale : Event { };
    struct SpawnedFromChest : Event { };
    struct MovedBySwap : Event {
        Cell PreviousCoordinates;
    };
    struct DestroyedByMerge : Event { };
    struct DestroyedByOrderFulfilled : Event { };
    struct DestroyedByTransformingIntoAnotherItem : Event { };
    struct DestroyedByPoppingBubble : Event { };
    struct DestroyedByPlacedIntoInventory : Event { };
    struct DestroyedByCollected : Event { };
    struct DestroyedBySold : Event { };
    struct DestroyedByIsChestAndGotOpened : Event { };
    struct DestroyedByDebugFunction : Event { };

    using AbilityList = std::vector<std::unique_ptr<ItemAbility>>;
    using AbilityMaker = std::function<std::unique_ptr<ItemAbility>(Item&, std::shared_ptr<ItemAbilityData>)>;

    // Makes items with the scene's services. Each ability kind is made by its registered maker;
    // a kind without one gets the base ability, which answers every call with nothing.
    class Factory {
    public:
        explicit Factory(ItemServices services);

        std::shared_ptr<Item> Create(ItemData data) const;
        void RegisterAbility(std::string_view type, AbilityMaker maker);

        const ItemServices& Services() const { return shared_->services; }

    private:
        friend class Item;
        // Items keep this alive, so an item outliving the factory still has its services.
        struct Shared {
            ItemServices services;
            std::unordered_map<std::string, AbilityMaker> makers;
        };
        std::shared_ptr<Shared> shared_;
    };

    Item(ItemData data, const Factory& factory);
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    ItemData& Data() { return data_; }
    const ItemData& Data() const { return data_; }
    const std::string& Id() const { return id_; }
    const ItemServices& Services() const { return factory_->services; }
    // The abilities in record order.
    const AbilityList& Abilities() const { return *abilities_; }

    std::string TutorialId;

    ItemAbility* ActiveProducer = nullptr;
    ItemAbility* PassiveProducer = nullptr;
    ItemAbility* Lock = nullptr;
    ItemAbility* Immovable = nullptr;
    ItemAbility* BlockMerge = nullptr;
    ItemAbility* Bubble = nullptr;
    ItemAbility* Collectable = nullptr;
    ItemAbility* GiftBag = nullptr;
    ItemAbility* Unsellable = nullptr;
    ItemAbility* TutorialProducer = nullptr;

    engine::Event<> UnlockStarted;
    engine::Event<> UnlockSkipped;

    void RefreshAbilities();
    void AddAbilityOnTheTop(std::string_view abilityType);
    void RemoveAbility(std::string_view abilityType);

    // Joins and leaves the per-frame tick list.
    void OnCreate();
    void OnDestroy();

    // Ticks every ability with the item's cell; nothing when the board does not hold the item.
    void Tick();
    // Offers the tap to the abilities in order until one takes it.
    bool ProcessClick(Cell cell);

    void PutInInventory();
    void TakeFromInventory();
    void TakeFromStack();

    // Throws std::out_of_range for an id missing from the catalogue.
    const ItemConfig& Config() const;
    bool IsLockable() const;
    bool CanMerge(const Item& other) const;
    bool IsMergeable() const;
    bool IsChest() const { return Lock != nullptr; }
    bool IsActive() const { return !Immovable && !Bubble && !BlockMerge; }
    bool IsProducer() const { return ActiveProducer || PassiveProducer; }
    bool IsActiveProducer() const { return ActiveProducer != nullptr; }
    bool IsPassiveProducer() const { return PassiveProducer != nullptr; }
    bool IsCollectable() const { return Collectable != nullptr; }
    bool IsBubble() const { return Bubble != nullptr; }
    bool IsImmovable() const { return Immovable != nullptr; }
    bool IsGiftBag() const { return GiftBag != nullptr; }
    bool IsSellable() const;
    bool ActiveProducerHasCharge() const;
    bool PassiveProducerHasCharge() const;
    bool HasCharge() const { return ActiveProducerHasCharge() || PassiveProducerHasCharge(); }
    bool IsActiveProducerCharging() const;
    bool IsPassiveProducerCharging() const;
    bool IsCharging() const { return IsActiveProducerCharging() || IsPassiveProducerCharging(); }
    // Seconds until the earlier refill of the recharging producers; infinity when none recharges.
    float MinCooldown() const;

    // Player actions of the selection panel. The paid ones spend, log and act, or with too little
    // currency fire "out_of_currency" and open the shop on the tab of the missing resource.
    void StartUnlock();
    bool SkipUnlock();
    bool TrySkipCharge();
    bool TrySkipChargeForRewardedVideo();
    bool TryUnBubble();
    bool TryUnBubbleForRewardedVideo();
    bool UnlockImmovable();
    void SetRewardedVideoProbability(float probability);

    // Prices of the actions. ChargeSkipCost is meant while the item is charging; the player's first
    // producer skip is free.
    lumvale::Collectable ChargeSkipCost() const;
    CollectableConfig UnBubbleCost() const;
    CollectableConfig UnlockImmovableCost() const;
    lumvale::Collectable UnlockSkipCost() const;

    // The names of the paid steps, as their spending is logged and their pending record names them.
    static constexpr std::string_view ChestSkipAction = "chest_skip";
    static constexpr std::string_view ProducerSkipAction = "producer_skip";
    static constexpr std::string_view BubbleUnlockAction = "bubble_unlock";
    static constexpr std::string_view ItemUnlockAction = "item_unlock";
    // A paid step a kill cut short after the board was stored: charged now unless "player_data"
    // holds its grant; an unlock also opens the cells around and is discovered again. The board
    // calls it once it is loaded, with the item's cell.
    void SettlePendingSpend(Cell cell);

    // The information text of the item popup.
    std::string GetDescription() const;
    // "01h 02m 05s"; hours are not limited to a day.
    static std::string GetTimeStringFromSeconds(float seconds);

    // No item above this one in its line is unlocked yet. Throws for an item without a line.
    bool CheckIfItOnlyLastTier() const;

private:
    // A paid step whole under a kill: in one deferred save of "player_data" the price is spent,
    // `step` acts with the new balance, and the board is stored with the step and the price it owes
    // before "player_data" takes the spending and the grant's id. Gives the new balance.
    std::int32_t PayFor(
        const lumvale::Collectable& price, std::string_view action, const std::function<void(std::int32_t)>& step);
    // The marks that go into the write of a step's payment: the grant's id, and for the first
    // producer skip the free skip used and the Producer tutorial done.
    void RecordPayment(const ItemPendingSpend& owed);
    void DiscoverUnlocked();
    void SkipCharge(std::int32_t balance, const std::string& itemType, bool rewardedVideo);
    void UnBubble(std::int32_t balance, const std::string& itemType, bool rewardedVideo);
    void LogFunnelEventIfNeeded(const std::string& attribute, std::int32_t funnelCountLimit);
    void TriggerOutOfCurrencyAndOpenShop(
        const std::string& rewardType, const std::string& action, ResourceType resourceType, const std::string& button);
    void LogSpending(const lumvale::Collectable& price, const std::string& itemType, std::optional<bool> rewardedVideo,
        std::int32_t balance);
    const ItemAbilityServices& ActionServices() const;

    ItemData data_;
    std::string id_;
    std::shared_ptr<const Factory::Shared> factory_;
    std::shared_ptr<const AbilityList> abilities_;
    engine::FrameLoop::Registration tick_;
};

} // namespace lumvale
