/*
 * Carries a shop purchase from its checks to the granted reward, and grants rewards sent by the
 * server. PurchaseProduct and PurchaseBundle test stock, price and item ids first, then book the
 * sale in data_ and hand a ShopPendingGrant to CommitPurchase. That grant is saved before the
 * player pays and dropped afterwards, so ApplyPendingGrants can pick up one that was cut off.
 * Purchases and server rewards both end in ProcessReward, and the ids recorded in the player model
 * let the shop skip what it has already granted.
 */
#include "shop/Shop.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "shell/MergeRemoteConfig.h"
#include "shop/AdRemoteConfigSettings.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace lumvale {

namespace {

// Accepts the same three types as ShopProduct::IsItem, but for a bare reward such as a bundle
// entry. The two lists have to change together.
bool IsItemType(const RewardConfig& reward)
{
    const auto& type = reward.Type;
    return type
        && (*type == RewardConfig::TypeItem || *type == RewardConfig::TypeEnergyChest
            || *type == RewardConfig::TypePiggyBank);
}

// Follows nested bundles to any depth, as ProcessReward does, so the ids checked are the ones it
// will look up. An item without an InternalId adds an empty id rather than being skipped.
void CollectItemIds(const RewardConfig& reward, std::vector<std::string>& ids)
{
    if (IsItemType(reward))
        ids.push_back(reward.InternalId.value_or(""));
    if (reward.Type && *reward.Type == RewardConfig::TypeBundle && reward.Content)
        for (const auto& entry : *reward.Content)
            CollectItemIds(entry, ids);
}

// Adds up the gems entries directly in the content: 50 gems, 100 coins and 20 gems give 70. A
// reward without content gives 0.
std::int32_t GemsIn(const RewardConfig& reward)
{
    std::int32_t gems = 0;
    if (reward.Content)
        for (const auto& entry : *reward.Content)
            if (entry.Type && *entry.Type == RewardConfig::TypeGems)
                gems += entry.Quantity;
    return gems;
}

} // namespace

// Keeps saveDeferral_ raised for its lifetime. A counter lets such scopes nest, and the destructor
// lowers it even when an exception leaves the block. It does not save on its own: CommitPurchase
// saves once the scope has closed.
class Shop::DeferredShopSave {
public:
    explicit DeferredShopSave(Shop& shop)
        : shop_(shop)
    {
        ++shop_.saveDeferral_;
    }
    ~DeferredShopSave() { --shop_.saveDeferral_; }
    DeferredShopSave(const DeferredShopSave&) = delete;
    DeferredShopSave& operator=(const DeferredShopSave&) = delete;

private:
    Shop& shop_;
};

bool Shop::IsProductInStock(const ShopProduct& product)
{
    return !product.IsLimitedNumber || product.PurchaseLeft > 0;
}

// An empty result means the purchase may go on. This only asks whether the player can pay; the
// spending itself waits for ApplyGrant.
std::optional<PurchaseResult> Shop::CheckPrice(const ShopPriceConfig& price) const
{
    if (price.IsFree())
        return std::nullopt;
    if (!price.IsResource())
        return PurchaseResult::Failed;
    if (!services_.playerModel->CanSpendResource(price.ToResource()))
        return PurchaseResult::NotEnoughResources;
    return std::nullopt;
}

// Looks at the whole reward before anything is paid, so a bundle with one unknown item is refused
// rather than granted in part. Each unknown id is reported once: for lamp, rope, lamp with only
// rope in the catalog, the log names lamp a single time.
bool Shop::CheckRewardItems(const RewardConfig& reward) const
{
    std::vector<std::string> ids;
    CollectItemIds(reward, ids);
    std::vector<std::string> unknown;
    for (const auto& id : ids)
        if (!services_.itemCatalog->HasItemConfig(id) && std::find(unknown.begin(), unknown.end(), id) == unknown.end())
            unknown.push_back(id);
    if (unknown.empty())
        return true;
    engine::Log::Error(fmt::format("Could not find config with id {}; nothing is granted", fmt::join(unknown, ", ")));
    return false;
}

// Joins the UTC milliseconds and a random number, for example "1700000000000-42". The random part
// tells apart two purchases made in the same millisecond. The id is what CommitPurchase and
// ApplyPendingGrants match grants by.
std::string Shop::NewPurchaseId() const
{
    const auto ms = services_.clock->UtcNow().ToUnixMilliseconds();
    return fmt::format("{}-{}", ms, engine::Random::Shared().Range(0, 1'000'000'000));
}

// The returns of both purchase methods pass through here, so listeners hear of refusals as well as
// successes.
PurchaseResult Shop::Finish(const BaseShopProduct& product, PurchaseResult result)
{
    PurchaseCompleted.Invoke(product, result);
    return result;
}

PurchaseResult Shop::Refuse(const BaseShopProduct& product, PurchaseResult result)
{
    // A refused price still ends with the record saved and an upload asked for, as a purchase does.
    Save();
    return Finish(product, result);
}

PurchaseResult Shop::PurchaseProduct(ShopProduct& product)
{
    // Stock and unknown items end in Finish alone; only a refused price goes through Refuse, which
    // saves as well.
    if (!IsProductInStock(product))
        return Finish(product, PurchaseResult::NotEnoughItems);
    if (auto refused = CheckPrice(product.Price()))
        return Refuse(product, *refused);
    if (!CheckRewardItems(product.Config.Reward))
        return Finish(product, PurchaseResult::Failed);

    // From here on the sale is settled from this grant. GemsPurchased starts at 0 and is filled in
    // by the bookkeeping for gem packs.
    ShopPendingGrant grant { NewPurchaseId(), product.Price(), product.Config.Reward, 0 };
    {
        DeferredShopSave deferred(*this);
        ProcessPurchasedProduct(product, grant);
    }
    CommitPurchase(std::move(grant), product.AnalyticsData);
    return Finish(product, PurchaseResult::Success);
}

void Shop::ProcessPurchasedProduct(ShopProduct& product, ShopPendingGrant& grant)
{
    product.ProcessPurchase();
    const auto& reward = product.Config.Reward;
    const auto& price = product.Price();
    // Counts only limited packs of coins or gems, under the product id written as text.
    if (product.IsLimitedNumber && reward.Type
        && (*reward.Type == RewardConfig::TypeCoins || *reward.Type == RewardConfig::TypeGems))
        ++data_.PackPurchases[std::to_string(product.ProductId())];
    if (reward.IsEnergy()) {
        SetTime(data_.EnergyPurchaseTime, times_.energyPurchase, now_);
        if (!price.IsFree())
            ++data_.NumberOfEnergyPurchasesToday;
        // The sale is already booked here, so a failed refresh is logged instead of stopping the
        // purchase short of CommitPurchase.
        try {
            RefreshEnergyProduct(false);
        } catch (const std::exception& error) {
            engine::Log::Exception(error);
        }
    } else if (reward.Type && *reward.Type == RewardConfig::TypeGems) {
        data_.PurchasedGemsLastPrice = price.Value;
        data_.PurchasedGemsTotalCount += reward.Quantity;
        data_.PurchasedGemsTotalSpent += price.Value;
        grant.GemsPurchased = reward.Quantity;
    } else if (reward.IsCoins() && price.IsResource()) {
        data_.PurchaseCoinsGems(reward.Quantity, static_cast<std::int32_t>(price.Value));
    }
}

PurchaseResult Shop::PurchaseBundle(ShopBundleProduct& bundle)
{
    // Compares addresses, so even an exact copy of the bundle on offer is turned away.
    const bool onOffer = bundleProduct_.get() == &bundle;
    if (!onOffer || bundle.Data.SoldOut || (!bundle.Config.Repeatable && data_.IsBundlePurchased(bundle.ProductId())))
        return Finish(bundle, PurchaseResult::NotEnoughItems);
    if (auto refused = CheckPrice(bundle.Price()))
        return Refuse(bundle, *refused);
    if (!CheckRewardItems(bundle.Config.Reward))
        return Finish(bundle, PurchaseResult::Failed);

    ShopPendingGrant grant { NewPurchaseId(), bundle.Price(), bundle.Config.Reward, 0 };
    {
        DeferredShopSave deferred(*this);
        ProcessPurchasedBundle(bundle, grant);
    }
    CommitPurchase(std::move(grant), bundle.AnalyticsData);
    // Hold the offer across the refresh that may replace it.
    const auto keep = bundleProduct_;
    if (IsLiveOpsSource())
        RefreshBundleProduct(false);
    return Finish(bundle, PurchaseResult::Success);
}

void Shop::ProcessPurchasedBundle(ShopBundleProduct& bundle, ShopPendingGrant& grant)
{
    bundle.ProcessPurchase();
    // Copied after ProcessPurchase, so that changes the call makes to bundle.Data reach the saved
    // record.
    data_.BundleProductData = bundle.Data;
    data_.PurchaseBundle(bundle.ProductId(), 0);
    grant.GemsPurchased = GemsIn(bundle.Config.Reward);
}

// The order matters. The grant is saved as pending before ApplyGrant touches the player; if the
// game stops in between, or ApplyGrant throws, the entry is still in the record. It is removed by
// id only after ApplyGrant returns, and the second save makes the removal last.
void Shop::CommitPurchase(ShopPendingGrant grant, const std::optional<AdditionalAnalyticsEventData>& context)
{
    data_.PendingGrants.push_back(grant);
    Save();
    ApplyGrant(grant, context);
    std::erase_if(data_.PendingGrants, [&](const ShopPendingGrant& g) { return g.PurchaseId == grant.PurchaseId; });
    Save();
}

void Shop::ApplyGrant(const ShopPendingGrant& grant, const std::optional<AdditionalAnalyticsEventData>& context)
{
    auto& player = *services_.playerModel;
    // Spans the payment, the reward and the recorded purchase id, which belong together: an id
    // saved without its reward would make ApplyPendingGrants skip a grant the player never got.
    PlayerModel::DeferredSave deferred(player);
    if (grant.Price.IsResource()) {
        const auto cost = grant.Price.ToResource();
        const auto balance = player.SpendResource(cost);
        if (context)
            services_.analytics->LogCollectable(
                cost, *context, std::to_string(balance), true, sourceScreen_, sourceButton_);
    }
    ProcessReward(grant.Reward, context);
    // Set for gem packs and for bundles containing gems; other purchases leave the player's total
    // and the milestones alone.
    if (grant.GemsPurchased > 0) {
        player.SetGemsPurchased(player.GemsPurchased() + grant.GemsPurchased);
        ResolveGemsPurchasedUserAcquisitionEvent();
    }
    player.RecordShopPurchase(grant.PurchaseId);
}

void Shop::ApplyPendingGrants()
{
    if (data_.PendingGrants.empty())
        return;
    for (const auto& grant : data_.PendingGrants) {
        // The player model already holds this id, so payment and reward went through and only the
        // pending entry was left behind. Applying it again would charge the player twice.
        if (services_.playerModel->HasAppliedShopPurchase(grant.PurchaseId))
            continue;
        engine::Log::Error("Shop purchase " + grant.PurchaseId + " was paid but not granted; granting it now");
        try {
            // No analytics context is kept with a pending grant, so a late grant logs no
            // collectable or item transactions.
            ApplyGrant(grant, std::nullopt);
        } catch (const std::exception& error) {
            engine::Log::Exception(error);
        }
    }
    data_.PendingGrants.clear();
    Save();
}

// Reports each milestone once, with one bit per milestone and 7 meaning all three are done. With a
// total of 120 and flags 1, the 50 step is skipped, the 100 step is logged and flags become 3. A
// jump from nothing to 250 logs all three in one call.
void Shop::ResolveGemsPurchasedUserAcquisitionEvent()
{
    auto& player = *services_.playerModel;
    auto flags = player.GemsPurchasedFlag();
    if ((flags & 7) == 7)
        return;
    const auto total = player.GemsPurchased();
    static constexpr std::pair<std::int32_t, std::int32_t> milestones[] = { { 50, 1 }, { 100, 2 }, { 200, 4 } };
    for (const auto& [amount, flag] : milestones) {
        if (total >= amount && (flags & flag) == 0) {
            services_.analytics->LogUserAcquisition(fmt::format("gem_purchase_{}", amount));
            flags |= flag;
        }
    }
    player.SetGemsPurchasedFlag(flags);
}

// Grants one reward by its type and then pushes its reward screen. A bundle calls this again for
// each entry, so the entries' screens are pushed before the bundle's own. Without a context the
// grants are the same but go unlogged.
void Shop::ProcessReward(const RewardConfig& reward, const std::optional<AdditionalAnalyticsEventData>& context)
{
    auto& player = *services_.playerModel;
    const auto type = reward.Type.value_or("");
    if (reward.IsResource()) {
        const auto amount = reward.ToResource();
        const auto balance = services_.resourceController->AddResource(amount.Type, amount.Amount, true);
        if (context)
            services_.analytics->LogCollectable(
                amount, *context, std::to_string(balance), false, sourceScreen_, sourceButton_);
    } else if (reward.IsInventorySlot()) {
        player.SetAdditionalSlots(player.AdditionalSlots() + reward.Quantity);
        if (context)
            services_.analytics->LogInventorySlotTransaction(*context, player.AdditionalSlots());
    } else if (IsItemType(reward)) {
        const auto& id = reward.InternalId.value_or("");
        const auto* config = services_.itemCatalog->FindItemConfig(id);
        // Purchases and server rewards have passed CheckRewardItems by now, but ApplyPendingGrants
        // does not repeat that check, so an id may have left the catalog since the sale.
        if (!config) {
            engine::Log::Error("Could not find config with id " + id);
        } else {
            for (std::int32_t unit = 0; unit < reward.Quantity; ++unit) {
                player.AddStockedItem(ItemData(config), false, false);
                if (context)
                    services_.analytics->LogBoardItemTransaction(
                        *context, reward.Quantity, id, sourceScreen_, sourceButton_);
            }
        }
    } else if (type == RewardConfig::TypeExpert || type == RewardConfig::TypeRefreshAllProducers
        || type == RewardConfig::TypeEnergyRefresh || type == RewardConfig::TypeGiftBag) {
        const auto claimed = services_.rewardFactory->Create(std::vector { reward });
        player.ClaimReward(*claimed, true);
    } else if (type == RewardConfig::TypeBundle && reward.Content) {
        for (const auto& entry : *reward.Content)
            ProcessReward(entry, context);
    }
    services_.rewardScreens->PushShopRewardScreen(reward);
}

// Missing settings or a missing placement still give a product, with a reward of 0 units.
// PurchaseLimit stays at its default of 0, which makes the product unlimited.
ShopProduct Shop::GetRewardedVideoEnergyProduct() const
{
    std::int32_t units = 0;
    if (const auto settings = MergeRemoteConfig::AdRemoteConfigSettings<AdRemoteConfigSettings>())
        if (const auto placement = settings->GetRewardedVideoPlacement(EnergyPlacement))
            units = placement->RewardedUnits;
    ShopProductConfig config;
    config.Price = ShopPriceConfig::Free();
    config.Reward.Type = std::string(RewardConfig::TypeEnergy);
    config.Reward.Quantity = units;
    return ShopProduct::CreateProduct(std::move(config));
}

// ---- Server rewards ------------------------------------------------------------------------------

void Shop::OnRewardReceived(const orvani::UserReward& userReward)
{
    // Granting writes to the player and the shop shows the result, so rewards that arrive early
    // wait for GrantQueuedRewards.
    if (!IsLoaded()) {
        queuedRewards_.push_back(userReward);
        return;
    }
    ConsumeReward(userReward);
}

void Shop::GrantQueuedRewards()
{
    // The list is emptied before the loop, so a reward that arrives during granting joins a fresh
    // queue instead of changing the one being walked.
    auto queued = std::move(queuedRewards_);
    queuedRewards_.clear();
    for (const auto& reward : queued)
        ConsumeReward(reward);
}

void Shop::ConsumeReward(const orvani::UserReward& userReward)
{
    auto& player = *services_.playerModel;
    // Granted before a restart cut off the report: only the report is left to do.
    if (player.HasConsumedServerReward(userReward.Id)) {
        services_.rewardsManager->ConsumeRewards(userReward);
        return;
    }
    try {
        const auto reward = RewardConfig::FromIAPReward(userReward.Reward);
        // Returning here neither records nor reports the reward, so the same id can still be
        // granted when it is received again.
        if (!CheckRewardItems(reward)) {
            engine::Log::Error(fmt::format("Server reward {} not granted; it stays unconsumed", userReward.Id));
            return;
        }
        {
            // Reward and id are written to the player in one scope, which closes before the server
            // is told. A stop between the two leaves the id recorded, and the check at the top
            // then only repeats the report.
            PlayerModel::DeferredSave deferred(player);
            ProcessReward(reward, std::nullopt);
            player.RecordServerReward(userReward.Id);
        }
        services_.rewardsManager->ConsumeRewards(userReward);
    } catch (const std::exception& error) {
        engine::Log::Error(fmt::format("Server reward {} not granted: {}", userReward.Id, error.what()));
    }
}

} // namespace lumvale
