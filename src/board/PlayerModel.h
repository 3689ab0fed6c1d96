#pragma once

#include "board/Collectable.h"
#include "board/IBoardPlayer.h"
#include "board/ILevelTable.h"
#include "board/IPlayerResources.h"
#include "board/ItemData.h"
#include "board/PlayerSave.h"
#include "board/RewardContents.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "shell/AdditionalAnalyticsEventData.h"
#include "shell/IEnergyReminders.h"
#include "shell/IFunnelAttributes.h"
#include "shell/IGameSave.h"
#include "shell/ISessionSummary.h"
#include "shell/IStoragePrefs.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumvale {

class ItemCatalog;
class ItemRegistry;
class ResourceController;

// The inventory settings of the "world" object that the slot count and price curve need.
struct InventorySlotSettings {
    std::int32_t DefaultSlotsCount = 0;
    float Midpoint = 0;
    float MaxCost = 0;
    float Steepness = 0;
};

// The player's persistent state: balances with caps, energy regeneration and its reminder,
// experience and level, reward claiming, the item stock, gifts, gated features, tutorial progress,
// unclaimed story-order rewards and inventory slots. Everything it changes saves "player_data".
class PlayerModel final : public IPlayerResources, public IBoardPlayer {
public:
    static constexpr const char* PlayerDataKey = "player_data";
    static constexpr std::int32_t EnergyNotificationThreshold = 30;

    // One balance. Additions cap at the largest 32-bit value, spending floors at 0.
    class Resource {
    public:
        explicit Resource(std::string name)
            : name_(std::move(name))
        { }

        engine::Event<std::int32_t, std::int32_t> Updated; // (new, old)

        std::int32_t Value() const { return value_; }
        // Raises Updated when the value differs.
        void SetValue(std::int32_t value);
        std::int32_t Add(std::int32_t delta);
        std::int32_t Spend(std::int32_t delta);
        bool CanSpend(std::int32_t delta) const;

    private:
        friend class PlayerModel;
        std::string name_;
        std::int32_t value_ = 0;
    };

    // The collaborators, owned by the layers that provide them and wired by the composition root.
    class IAnalytics {
    public:
        virtual ~IAnalytics() = default;
        // The transaction of one resource amount (screen, payload and the rest from the data).
        virtual void LogCollectable(const Collectable& collectable, const AdditionalAnalyticsEventData& data,
            const std::string& balance, bool spend)
            = 0;
        virtual void LogEnergyRefreshTransaction(const std::string& screenName, std::int32_t amount,
            const std::string& subtypeId, const std::string& balance)
            = 0;
        virtual void LogGiftBagItem(const AdditionalAnalyticsEventData& data, std::int32_t amount) = 0;
        virtual void LogBoardItemTransaction(
            const AdditionalAnalyticsEventData& data, std::int32_t amount, const std::string& itemId)
            = 0;
        virtual void LogUnlockExpert(
            const std::string& screenName, const std::string& expertId, const std::string& taskId)
            = 0;
        virtual void LogUserFunnel(const std::string& screenName, const std::string& step, double length,
            const std::map<std::string, std::string>& extraPayload)
            = 0;
        virtual void LogAdditionalUserFunnel(
            const std::string& screenName, const std::string& argumentType, const std::string& argumentValue)
            = 0;
        virtual void LogUserAcquisition(const std::string& eventName) = 0;
        virtual void LogLevelUp(const std::string& level, float progress) = 0;
        virtual void LogUnlock(const std::string& name) = 0;
        // Total play time in seconds, sent with every funnel step.
        virtual double FunnelTime() const = 0;
    };

    // Live-ops player attributes and triggers.
    class ILiveOps {
    public:
        virtual ~ILiveOps() = default;
        // Integer or float values, by the JSON number kind.
        virtual void SetAttribute(const std::string& name, const nlohmann::json& value) = 0;
        virtual void SetAttributes(const std::map<std::string, nlohmann::json>& values) = 0;
        virtual void Trigger(const std::string& name, const nlohmann::json& arguments) = 0;
    };

    class IExpertManager {
    public:
        virtual ~IExpertManager() = default;
        // Every expert of one step in one save.
        virtual void UnlockExperts(const std::vector<std::string>& expertIds) = 0;
    };

    class IBoardProducers {
    public:
        virtual ~IBoardProducers() = default;
        virtual void RefreshAllProducers() = 0;
    };

    class IInventorySettings {
    public:
        virtual ~IInventorySettings() = default;
        // None when the settings are missing or unreadable.
        virtual std::optional<InventorySlotSettings> SlotSettings() const = 0;
    };

    // The collaborators; each outlives the model. Only the energy reminders may be absent (no
    // notification manager installed), which leaves the reminder out.
    struct Services {
        const ItemCatalog& itemCatalog;
        ItemRegistry& itemRegistry;
        ResourceController& resourceController;
        const ILevelTable& levelTable;
        IExpertManager& expertManager;
        IGameSave& gameSave;
        IFunnelAttributes& funnelManager;
        IStoragePrefs& storagePrefs;
        ISessionSummary& sessionSummary;
        IBoardProducers& boardLogic;
        IInventorySettings& inventorySettings;
        IAnalytics& analytics;
        ILiveOps& liveOps;
        IEnergyReminders* energyReminders = nullptr;
    };

    // Holds the player's saves while a change the player sees as one step runs (a level-up, a claim,
    // a purchase) and writes "player_data" once when the outermost scope ends.
    class DeferredSave {
    public:
        explicit DeferredSave(PlayerModel& model);
        ~DeferredSave();
        DeferredSave(const DeferredSave&) = delete;
        DeferredSave& operator=(const DeferredSave&) = delete;

    private:
        PlayerModel& model_;
    };

    // How many grant ids of each kind the record keeps.
    static constexpr std::size_t AppliedGrantIdsKept = 100;

    explicit PlayerModel(const Services& services);
    PlayerModel(const PlayerModel&) = delete;
    PlayerModel& operator=(const PlayerModel&) = delete;

    engine::Event<bool, bool> ItemAddedToTheStack; // (onTheTop, immediate)
    engine::Event<> RewardClaimed;
    engine::Event<std::int32_t, std::int32_t> ReputationUpdated; // (new, old)
    engine::Event<std::int32_t, std::int32_t> LevelUpdated; // (new, old)
    engine::Event<std::string> GatedFeatureUnlocked;

    Resource Energy { "Energy" };
    Resource Coins { "Coins" };
    Resource Gems { "Gems" };

    // Life cycle.
    void Load();
    bool IsLoaded() const { return loaded_; }
    void Save();
    // Each frame: regenerates energy once the record is loaded.
    void Tick();
    const PlayerSave& Data() const { return playerSave_; }

    // IPlayerResources.
    std::int32_t GetResourceValue(ResourceType type) const override;
    std::int32_t AddResource(ResourceType type, std::int32_t amount) override;
    void SetResourceValue(ResourceType type, std::int32_t value) override;

    std::int32_t AddResource(const Collectable& collectable)
    {
        return AddResource(collectable.Type, collectable.Amount);
    }
    std::int32_t AddResource(const CollectableConfig& config) { return AddResource(config.Currency, config.Amount); }
    bool CanSpendResource(ResourceType type, std::int32_t amount) const override;
    bool CanSpendResource(const Collectable& c) const { return CanSpendResource(c.Type, c.Amount); }
    bool CanSpendResource(const CollectableConfig& c) const { return CanSpendResource(c.Currency, c.Amount); }
    std::int32_t SpendResource(ResourceType type, std::int32_t amount) override;
    std::int32_t SpendResource(const Collectable& c) { return SpendResource(c.Type, c.Amount); }
    std::int32_t SpendResource(const CollectableConfig& c) { return SpendResource(c.Currency, c.Amount); }

    // Energy.
    std::int32_t EnergyCapacity() const;
    std::int64_t EnergyTickInterval() const;
    bool IsEnergyFull() const;
    // Seconds until the next regenerated point, 0 to one interval.
    std::int64_t EnergyCooldown() const;
    float EnergyCooldownProgress() const;
    // Fills energy to capacity; the reward's analytics data, when given, is logged with it.
    void RefreshEnergy(const RewardContents* reward);

    // Experience and level.
    std::int32_t Reputation() const { return playerSave_.Reputation; }
    void SetReputation(std::int32_t value);
    std::int32_t Level() const { return playerSave_.Level; }
    void SetLevel(std::int32_t value);
    float ReputationProgress() const { return ReputationProgressFor(playerSave_.Reputation); }
    // The share of the current level's experience that an amount of reputation reaches, 0 to 1.
    float ReputationProgressFor(std::int32_t reputation) const;
    bool IsLastLevel() const;
    std::int32_t AddReputation(std::int32_t amount);
    // The level-up reward, or null while the level is not complete.
    std::shared_ptr<RewardContents> CompleteLevel();

    // Rewards.
    void ClaimReward(const RewardContents& reward, bool animate);
    void ClaimGiftBags(const RewardContents& reward);
    void RefreshAllProducers();

    // Markers.
    engine::DateTime LastSessionStartTime() const;
    void SetLastSessionStartTime(engine::DateTime value);
    std::int32_t CohortDay() const { return playerSave_.CohortDay; }
    void SetCohortDay(std::int32_t value);
    bool FreeProducerSkipDone() const { return playerSave_.FreeProducerSkipDone; }
    void SetFreeProducerSkipDone(bool value);
    std::int32_t GemsPurchased() const { return playerSave_.GemsPurchased; }
    void SetGemsPurchased(std::int32_t value) { playerSave_.GemsPurchased = value; }
    std::int32_t GemsPurchasedFlag() const { return playerSave_.GemsPurchasedFlag; }
    void SetGemsPurchasedFlag(std::int32_t value) { playerSave_.GemsPurchasedFlag = value; }

    // Grants made elsewhere (shop purchases, server rewards) recorded with the record they changed.
    bool HasAppliedShopPurchase(const std::string& purchaseId) const;
    void RecordShopPurchase(std::string purchaseId);
    bool HasConsumedServerReward(std::int64_t rewardId) const;
    void RecordServerReward(std::int64_t rewardId);
    // Grants owed by a record that another key holds (an order task's reward, a chest skip's price):
    // recorded in the deferred save that pays them, so the owing record's next load knows.
    bool HasAppliedGrant(const std::string& grantId) const;
    void RecordAppliedGrant(std::string grantId);
    // An album sticker's pay, by its item id, in the same write as the id; false when it was paid.
    bool HasPaidSticker(const std::string& itemId) const;
    bool ClaimStickerReward(std::string itemId, const RewardContents& reward, bool animate);
    // Finished postcards: the reward goes into the same write of "player_data" as the postcard's id,
    // so a restart finds it paid or unpaid, never half.
    bool HasPaidPostcardReward(const std::string& postcardId) const;
    void ClaimPostcardReward(const std::string& postcardId, const RewardContents& reward, bool animate);
    // Postcards counted as paid without paying (a record from before the list, a debug finish).
    void RecordPaidPostcards(const std::vector<std::string>& postcardIds);
    // The soft update's promised reward, by the id of its stored offer: paid in the same write as the
    // id, so a restart before the stored offer is cleared does not pay it again.
    bool HasPaidSoftUpdateReward(const std::string& offerId) const;
    void ClaimSoftUpdateReward(std::string offerId, const RewardContents& reward, bool animate);

    // Inventory slots.
    std::int32_t DefaultSlotsCount() const { return playerSave_.DefaultSlotsCount; }
    void SetDefaultSlotsCount(std::int32_t value);
    std::int32_t AdditionalSlots() const { return playerSave_.AdditionalSlots; }
    void SetAdditionalSlots(std::int32_t value);
    std::int32_t TotalSlotCount() const override;
    // max cost / (1 + e^(steepness * (midpoint - slotCount))), halves to even.
    static std::int32_t InventorySlotPrice(std::int32_t slotCount, const InventorySlotSettings& settings);
    std::int32_t InventorySlotPrice(std::int32_t slotCount) const;
    std::int32_t AdditionalSlotPrice() const { return InventorySlotPrice(playerSave_.AdditionalSlots); }

    // Item stock.
    std::int32_t ItemStockItemsCount() const { return static_cast<std::int32_t>(playerSave_.ItemStock.size()); }
    // Grouped by id, in order of first appearance.
    std::vector<std::pair<std::string, std::int32_t>> ItemStock() const;
    // How many records of that id the stock holds afterwards.
    std::int32_t AddStockedItem(ItemData record, bool onTheTop, bool immediate) override;
    std::optional<ItemData> PeekStockedItem() const;
    std::optional<ItemData> PopStockedItem();

    // Gifts.
    void AddGift(std::vector<std::string> giftItems, std::vector<std::string> giftExperts);
    bool HasGift() const { return playerSave_.GiftItems.has_value() || playerSave_.GiftExperts.has_value(); }
    // Clears the gift and holds its bag as pending in the same write; the experts are unlocked first.
    std::optional<ItemData> ClaimGift();
    // Puts the pending gift bag on top of the stack and clears it in one write; false when none.
    bool CollectGiftBag();
    const std::optional<std::vector<std::string>>& GiftItems() const { return playerSave_.GiftItems; }
    const std::optional<std::vector<std::string>>& GiftExperts() const { return playerSave_.GiftExperts; }

    // Gated features.
    bool IsGatedFeatureUnlocked(std::string_view feature) const { return playerSave_.IsGatedFeatureUnlocked(feature); }
    void UnlockGatedFeature(const std::string& feature);
    void UnlockGatedFeatures(const std::vector<std::string>& features);
    void LockGatedFeatures(const std::vector<std::string>& features);
    void SetGatedFeatureLiveOpsAttribute(std::string_view feature, bool unlocked);

    // Tutorials.
    bool IsTutorialCompleted(TutorialType kind);
    void CompleteTutorial(TutorialType kind);
    void CompleteTutorials(const std::vector<TutorialType>& kinds);
    std::int32_t GetTutorialStep(TutorialType kind);
    void SetTutorialStep(TutorialType kind, std::int32_t step);

    // Unclaimed story-order rewards: saved order records with "id" and "task_index".
    void PushUnclaimedOrderData(nlohmann::json orderData);
    bool HasUnclaimedRewardData() const { return !playerSave_.UnclaimedOrders.empty(); }
    // Oldest first.
    const std::vector<nlohmann::json>& UnclaimedOrderData() const { return playerSave_.UnclaimedOrders; }
    // The oldest record.
    std::optional<nlohmann::json> PopUnclaimedOrderData();
    // The record PopUnclaimedOrderData would take, left in place.
    std::optional<nlohmann::json> PeekUnclaimedOrderData() const;
    // The first record of the order whose task index is taskIndex + 1.
    std::optional<nlohmann::json> RetrieveOrderData(const std::string& orderId, std::int32_t taskIndex);

private:
    PlayerSave NewRecord() const;
    // Ends the steps a kill cut short after this record was written: the gift bag and the stickers.
    void FinishPendingSteps();
    void BuildBalances();
    void ResolveEnergyDelta();
    void OnEnergyUpdated(std::int32_t newValue, std::int32_t oldValue);
    void OnCoinsUpdated(std::int32_t newValue, std::int32_t oldValue);
    void OnGemsUpdated(std::int32_t newValue, std::int32_t oldValue);
    void ResolveGemsSpentUserAcquisitionEvent();
    std::optional<std::int32_t> LevelReputationEntry() const;
    std::optional<ItemData> MakeItemRecord(std::string_view id) const;
    std::optional<ItemData> MakeGiftBagRecord(std::vector<GiftBagItemConfig> content) const;
    void LogFunnelStepOnce(const std::string& attribute, const std::map<std::string, std::string>& extraPayload);
    // Rewrites only the "player_data" key.
    void WriteRecord();
    // Asks for a cloud upload, at the end of the outermost deferred save when one is open.
    void RequestUpload();
    Resource* Balance(ResourceType type);
    const Resource* Balance(ResourceType type) const;

    const Services services_;
    PlayerSave playerSave_;
    bool loaded_ = false;
    int saveDeferral_ = 0;
    bool savePending_ = false;
    bool uploadPending_ = false;
    std::vector<engine::Subscription> balanceHandlers_;
};

} // namespace lumvale
