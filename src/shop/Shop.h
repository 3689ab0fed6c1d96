#pragma once

#include "board/Inventory.h"
#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "board/PlayerModel.h"
#include "board/ResourceController.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "progression/PostcardAlbum.h"
#include "progression/PostcardServices.h"
#include "progression/Reward.h"
#include "services/server/RewardsManager.h"
#include "shop/BundleCatalog.h"
#include "shop/IShopAnalytics.h"
#include "shop/IShopCatalogServer.h"
#include "shop/IShopRewardScreens.h"
#include "shop/PurchaseResult.h"
#include "shop/ShopBundleProduct.h"
#include "shop/ShopCatalog.h"
#include "shop/ShopData.h"
#include "shop/ShopProduct.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// The in-game shop: item products chosen from the orders' needs, energy, piggy bank, energy chest,
// coins and gems packs and one bundle offer, with their refresh timers; purchases for coins, gems
// or free; and the grant of server rewards. Its state is the cloud key "shop". One per scene, main
// thread only.
//
// A purchase is paid and granted in one durable step: "shop" is written with the purchase and a
// pending grant, then "player_data" once with the price, the reward and the purchase id. A pending
// grant that "player_data" lacks at the next load is applied then; one it holds is dropped.
class Shop {
public:
    static constexpr const char* ShopKey = "shop";
    static constexpr const char* EnergyPlacement = "energy";
    // Frame seconds a caller waits for a catalog fetch before it hears of a failure; the fetch goes
    // on, and a later caller waits for the same one.
    static constexpr double FetchWaitLimit = 15.0;

    // All required, except randomIndex (the process-wide random source when empty).
    struct Services {
        PlayerModel* playerModel = nullptr;
        const Inventory* inventory = nullptr;
        const ItemRegistry* itemRegistry = nullptr;
        const ItemCatalog* itemCatalog = nullptr;
        ResourceController* resourceController = nullptr;
        const PostcardAlbum* postcardAlbum = nullptr;
        const IPostcardConfigs* postcardConfigs = nullptr;
        const Reward::Factory* rewardFactory = nullptr;
        IGameSave* gameSave = nullptr;
        IShopCatalogServer* catalogServer = nullptr;
        orvani::RewardsManager* rewardsManager = nullptr;
        IShopRewardScreens* rewardScreens = nullptr;
        IShopAnalytics* analytics = nullptr;
        const engine::Clock* clock = nullptr;
        std::function<int(int count)> randomIndex;
    };

    Shop() = default;
    Shop(const Shop&) = delete;
    Shop& operator=(const Shop&) = delete;
    ~Shop();

    // Keeps the collaborators and takes the local time as the shop's now. Throws
    // std::invalid_argument naming the first one missing.
    void Initialize(const Services& services);
    // Subscribes to the server rewards; Dispose unsubscribes.
    void Initialize();
    void Dispose();

    // Loads or creates the record, applies pending grants, builds the packs and the bundle, grants
    // the server rewards that came early and starts a catalog fetch.
    void Load(ShopCatalog::Source source);
    void SetSource(ShopCatalog::Source source);
    // Writes "shop" and asks for an upload.
    void Save();
    // Each frame; the refresh check runs once a second of frame time.
    void Tick();

    bool IsLoaded() const { return loadingTask_.IsCompleted(); }
    engine::Task<bool> LoadingTask() const { return loadingTask_.GetTask(); }
    const ShopData& Data() const { return data_; }
    const ShopCatalog& Catalog() const { return *catalog_; }
    const std::optional<std::vector<ShopProduct>>& ItemProducts() const { return data_.ItemProducts; }
    std::optional<std::vector<ShopProduct>>& ItemProducts() { return data_.ItemProducts; }
    std::optional<ShopProduct>& EnergyProduct() { return data_.EnergyProducts; }
    std::optional<ShopProduct>& PiggyBankProduct() { return data_.PiggyBankProducts; }
    std::optional<ShopProduct>& EnergyChestProduct() { return data_.EnergyChestProducts; }
    std::optional<std::vector<ShopProduct>>& CoinsProducts() { return coinsProducts_; }
    std::optional<std::vector<ShopProduct>>& GemsProducts() { return gemsProducts_; }
    const std::shared_ptr<ShopBundleProduct>& BundleProduct() const { return bundleProduct_; }
    bool IsEnergyFree() const { return data_.EnergyPurchaseTime.empty(); }

    // Local date-times; the earliest date-time where the record or the catalog gives none.
    engine::DateTime ItemProductsNextRefreshTime() const;
    engine::DateTime EnergyNextRefreshTime() const;
    engine::DateTime PiggyBankNextRefreshTime() const;
    engine::DateTime EnergyChestNextRefreshTime() const;
    engine::DateTime BundleNextRefreshTime() const;

    // Refreshes.
    void RefreshItemProducts();
    void RefreshEnergyProduct(bool resetNumberOfPurchases);
    void RefreshPiggyBankProduct();
    void RefreshEnergyChestProduct();
    void RefreshCoinsProducts();
    void RefreshGemsProducts();
    void RefreshBundleProduct(bool forceRefresh);
    // Free until the first energy purchase ever, then base × multiplier^(paid purchases today).
    ShopPriceConfig GetEnergyCost(const ShopProductConfig& config) const;

    // One fetch at a time: a caller while one runs gets that fetch's result, or false once
    // FetchWaitLimit passed without one.
    engine::Task<bool> FetchRemoteCatalog();

    // Purchases.
    PurchaseResult PurchaseProduct(ShopProduct& product);
    PurchaseResult PurchaseBundle(ShopBundleProduct& bundle);
    static bool IsProductInStock(const ShopProduct& product);
    ShopProduct GetRewardedVideoEnergyProduct() const;
    // Grants one record with animation and shows it; the caller holds the player's save scope.
    void ProcessReward(const RewardConfig& reward, const std::optional<AdditionalAnalyticsEventData>& context);

    // Server rewards.
    void OnRewardReceived(const orvani::UserReward& userReward);
    void ConsumeReward(const orvani::UserReward& userReward);

    void SetSourceValues(std::string source, std::string button);
    void ClearSourceValues();

    engine::Event<const std::vector<ShopProduct>&> ItemProductsRefreshed;
    engine::Event<const ShopProduct&> EnergyProductRefreshed;
    engine::Event<const std::optional<std::vector<ShopProduct>>&> CoinsProductsRefreshed;
    engine::Event<const std::optional<std::vector<ShopProduct>>&> GemsProductsRefreshed;
    engine::Event<const ShopProduct&> PiggyBankProductRefreshed;
    engine::Event<const ShopProduct&> EnergyChestProductRefreshed;
    // Null when there is no offer.
    engine::Event<const ShopBundleProduct*> BundleProductRefreshed;
    engine::Event<> FetchingFailed;
    engine::Event<const BaseShopProduct&, PurchaseResult> PurchaseCompleted;

private:
    // Holds the record's writes while a purchase is assembled.
    class DeferredShopSave;

    // The record's stored times, parsed once when they change.
    struct ParsedTimes {
        engine::DateTime itemProductsRefreshed;
        engine::DateTime energyPurchase;
        engine::DateTime piggyBankRefreshed;
        engine::DateTime energyChestRefreshed;
        engine::DateTime bundleRefreshed;
    };

    // Loading.
    void LoadRecord();
    void ParseTimes();
    void ApplyPendingGrants();
    void GrantQueuedRewards();
    void RefreshCheck();
    engine::Task<> FetchRoutine(std::shared_ptr<engine::TaskCompletionSource<bool>> pending);

    // Refresh helpers.
    std::optional<std::vector<ShopProduct>> BuildPacks(const std::optional<std::vector<ShopProductConfig>>& list) const;
    std::optional<ShopProductConfig> ChooseBundle(const std::vector<ShopProductConfig>& bundles);
    BundlePlayerState PlayerState() const;
    int RandomIndex(int count) const;
    bool IsLiveOpsSource() const;
    void SetTime(std::string& text, engine::DateTime& parsed, engine::DateTime value);

    // Purchase helpers.
    std::optional<PurchaseResult> CheckPrice(const ShopPriceConfig& price) const;
    bool CheckRewardItems(const RewardConfig& reward) const;
    std::string NewPurchaseId() const;
    void ProcessPurchasedProduct(ShopProduct& product, ShopPendingGrant& grant);
    void ProcessPurchasedBundle(ShopBundleProduct& bundle, ShopPendingGrant& grant);
    // The durable step: "shop" with the pending grant, then "player_data" with everything.
    void CommitPurchase(ShopPendingGrant grant, const std::optional<AdditionalAnalyticsEventData>& context);
    void ApplyGrant(const ShopPendingGrant& grant, const std::optional<AdditionalAnalyticsEventData>& context);
    void ResolveGemsPurchasedUserAcquisitionEvent();
    PurchaseResult Finish(const BaseShopProduct& product, PurchaseResult result);
    PurchaseResult Refuse(const BaseShopProduct& product, PurchaseResult result);

    Services services_;
    std::unique_ptr<ShopCatalog> catalog_;
    ShopData data_;
    ParsedTimes times_;
    bool recordLoaded_ = false;
    std::optional<std::vector<ShopProduct>> coinsProducts_;
    std::optional<std::vector<ShopProduct>> gemsProducts_;
    std::shared_ptr<ShopBundleProduct> bundleProduct_;
    engine::DateTime now_;
    double accumulator_ = 1.0;
    engine::TaskCompletionSource<bool> loadingTask_;
    std::shared_ptr<engine::TaskCompletionSource<bool>> pendingFetch_;
    std::vector<orvani::UserReward> queuedRewards_;
    std::string sourceScreen_;
    std::string sourceButton_;
    int saveDeferral_ = 0;
    bool savePending_ = false;
    engine::Subscription rewardReceived_;
    // Last, so its work ends before the state it uses goes.
    engine::TaskScope routines_;
};

} // namespace lumvale
