#pragma once

#include "shop/AdRemoteConfigSettings.h"
#include "shop/AdRuleReseters.h"
#include "shop/RewardedVideoRules.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumvale {

class Item;
class LocalStoragePrefs;
class PlayerModel;

// Decides whether a rewarded-video offer may be shown: every rule of the placement must hold. Built
// anew whenever the caller refreshes its offer; building resets the watched counts whose window
// has passed.
class BaseRewardVideoShowDeterminer {
public:
    virtual ~BaseRewardVideoShowDeterminer() = default;

    // Evaluates every rule. state is the caller's pattern of passing rules (bit i for the i-th
    // rule); the rule analytics are written only when the pattern differs from it.
    bool CanShowRewardedVideo(int& state);
    virtual std::string PlacementType() const = 0;

protected:
    // The analytics words of a determiner: the placement, the limit-reason word and the item.
    struct Words {
        std::string placement;
        std::string limitReason;
        std::string itemId;
    };

    void SetCommonRules();
    void AddRule(std::unique_ptr<AdShowRule> rule);
    void ResetValuesIfNeeded();
    // The game's ad settings with this determiner's placement; none when either is missing.
    std::optional<std::pair<AdRemoteConfigSettings, RewardedVideoPlacement>> ReadPlacement() const;
    // Makes and runs the overall and typed resetters, then adds both limit rules.
    void AddLimitRules(
        LocalStoragePrefs& prefs, const AdRemoteConfigSettings& settings, const RewardedVideoPlacement& placement);

    virtual Words AnalyticsWords() const = 0;
    virtual void LogOfferRewarded() = 0;

    void LogCheckRewarded(
        bool result, const std::string& itemId, const std::string& placement, const std::string& failReason);
    void LogOfferRewarded(const std::string& itemId, const std::string& placement, std::int32_t amount);
    void LogReadyCheckRule(bool result, const std::string& itemId, const std::string& placement);

private:
    struct Entry {
        std::unique_ptr<AdShowRule> rule;
        bool state = false;
    };

    void LogRule(AdShowRule& rule, bool result);
    void LogAnalyticsFromCache();

    std::vector<Entry> rules_;
    std::vector<std::unique_ptr<AdRuleReseterBase>> ruleReseters_;
};

class OutOfEnergyRewardedVideoShowDeterminer final : public BaseRewardVideoShowDeterminer {
public:
    class Factory {
    public:
        explicit Factory(LocalStoragePrefs& prefs)
            : prefs_(prefs)
        { }
        std::unique_ptr<OutOfEnergyRewardedVideoShowDeterminer> Create() const;

    private:
        LocalStoragePrefs& prefs_;
    };

    void Initialize(LocalStoragePrefs& prefs);
    std::string PlacementType() const override { return "energy"; }

protected:
    Words AnalyticsWords() const override { return { "energy", "energy", "" }; }
    using BaseRewardVideoShowDeterminer::LogOfferRewarded;
    void LogOfferRewarded() override;
};

// The item determiners: the item's one-time chance, the limits, its cost against the placement's
// threshold and a finished tutorial.
class ItemRewardVideoShowDeterminer : public BaseRewardVideoShowDeterminer {
protected:
    void InitializeForItem(
        std::shared_ptr<Item> item, PlayerModel& playerModel, LocalStoragePrefs& prefs, TutorialType tutorial);
    virtual Collectable Cost() const = 0;
    using BaseRewardVideoShowDeterminer::LogOfferRewarded;
    void LogOfferRewarded() override;

    std::shared_ptr<Item> item_;
};

// Builds a determiner of one kind for an item, over the services every item determiner shares.
template <class TDeterminer> class ItemDeterminerFactory {
public:
    ItemDeterminerFactory(PlayerModel& playerModel, LocalStoragePrefs& prefs)
        : playerModel_(playerModel)
        , prefs_(prefs)
    { }
    std::unique_ptr<TDeterminer> Create(std::shared_ptr<Item> item) const
    {
        auto determiner = std::make_unique<TDeterminer>();
        determiner->Initialize(std::move(item), playerModel_, prefs_);
        return determiner;
    }

private:
    PlayerModel& playerModel_;
    LocalStoragePrefs& prefs_;
};

class BubbledItemRewardedVideoShowDeterminer final : public ItemRewardVideoShowDeterminer {
public:
    using Factory = ItemDeterminerFactory<BubbledItemRewardedVideoShowDeterminer>;

    void Initialize(std::shared_ptr<Item> item, PlayerModel& playerModel, LocalStoragePrefs& prefs);
    std::string PlacementType() const override { return "bubbled_item"; }

protected:
    Words AnalyticsWords() const override;
    Collectable Cost() const override;
};

class ProducerItemRewardedVideoShowDeterminer final : public ItemRewardVideoShowDeterminer {
public:
    using Factory = ItemDeterminerFactory<ProducerItemRewardedVideoShowDeterminer>;

    void Initialize(std::shared_ptr<Item> item, PlayerModel& playerModel, LocalStoragePrefs& prefs);
    std::string PlacementType() const override { return "producer_cooldown"; }

protected:
    Words AnalyticsWords() const override;
    Collectable Cost() const override;
};

} // namespace lumvale
