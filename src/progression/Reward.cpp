/*
 * Turns a list of reward records into separate totals and lists, then shows them as bursts of
 * items flying to their counters. The constructor does the sorting and fixes how many bursts to
 * expect. SpawnFlyingItems launches one burst per resource and per counted item entry, and Launch
 * connects each to the arrival event and to OnBurstComplete. When the expected number of bursts
 * has finished, ItemsFlightComplete is raised once for the whole reward.
 */
#include "progression/Reward.h"

#include "platform/core/Log.h"
#include "shell/MergeRemoteConfig.h"

#include <algorithm>

namespace lumvale {

std::shared_ptr<Reward> Reward::Factory::Create(std::vector<RewardConfig> rewardConfigs) const
{
    return std::make_shared<Reward>(std::move(rewardConfigs), itemCollection_, burstFactory_, playerModel_);
}

// An unset list gives a reward with nothing in it rather than a null pointer.
std::shared_ptr<Reward> Reward::Factory::Create(const std::optional<std::vector<RewardConfig>>& rewardConfigs) const
{
    return Create(rewardConfigs.value_or(std::vector<RewardConfig> {}));
}

Reward::Reward(std::vector<RewardConfig> rewardConfigs, const IItemCollectionConfig& itemCollection,
    IFlyingItemBurstFactory& burstFactory, const IPlayerResources& playerModel)
    : rewardConfigs_(std::move(rewardConfigs))
    , itemCollection_(itemCollection)
    , burstFactory_(burstFactory)
    , playerModel_(playerModel)
{
    for (const auto& config : rewardConfigs_) {
        if (!config.Type)
            continue;
        if (config.IsResource()) {
            Collectables.push_back(config.ToResource());
        } else if (config.IsItem()) {
            // Items are listed one by one: a quantity of 3 adds the id three times, and zero or
            // less adds nothing.
            for (std::int32_t i = 0; i < config.Quantity; ++i)
                ItemIds.push_back(config.InternalId.value_or(""));
        } else if (config.IsExpert()) {
            ExpertIds.push_back(config.InternalId.value_or(""));
        } else if (*config.Type == RewardConfig::TypeEnergyRefresh) {
            EnergyRefresh = true;
        } else if (*config.Type == RewardConfig::TypeRefreshAllProducers) {
            RefreshAllProducers = true;
        } else if (config.IsInventorySlot()) {
            // A negative quantity counts as 0, so it cannot take away slots granted by another
            // record.
            InventorySlots += std::max(config.Quantity, 0);
        } else if (config.IsGiftBag()) {
            if (!GiftBags)
                GiftBags.emplace();
            // Entries are unrolled by quantity, each copy keeping the locked flag. A bag record
            // without content still yields a bag, with an empty list. The bag's item id and its
            // content are added together, so both follow the order of the records.
            std::vector<GiftBagItemConfig> content;
            if (config.Content)
                for (const auto& entry : *config.Content)
                    for (std::int32_t i = 0; i < entry.Quantity; ++i)
                        content.push_back(GiftBagItemConfig { entry.InternalId.value_or(""), entry.IsLocked() });
            ItemIds.emplace_back(MergeRemoteConfig::GiftBagId);
            GiftBags->push_back(std::move(content));
        }
    }
    // OnBurstComplete waits for this many bursts; it is taken after the loop, once the fields are
    // filled.
    rewardItemCount_ = GetRewardItemsCount();
}

engine::Event<const Reward&, const Reward::FlyingItemData&>& Reward::SingleItemReachedDestination()
{
    // One event serves all rewards, so listeners tell them apart by the first argument.
    static engine::Event<const Reward&, const FlyingItemData&> event;
    return event;
}

// Half the amount flies, rounded down, with at least one copy and at most MaxFlyingCopies. An
// amount of 5 gives 2.5 and so 2 copies, cap permitting, while 0 or 1 still gives one.
std::int32_t Reward::FlyingCopies(std::int32_t amount)
{
    return static_cast<std::int32_t>(
        std::max(1.0f, std::min(static_cast<float>(amount) * 0.5f, static_cast<float>(MaxFlyingCopies))));
}

void Reward::SpawnFlyingItems(const std::vector<engine::Vector3>& startPositions)
{
    if (startPositions.empty())
        engine::Log::Error("Reward flight without a start position; the bursts start at the origin");
    // A new flight starts from a clean count, so bursts finished in an earlier one do not bring
    // its end forward.
    bursts_.clear();
    rewardItemBurstCompleteCount_ = 0;
    std::size_t burst = 0;
    // Bursts take the positions in turn and the last one is reused: two positions for four bursts
    // give the indices 0, 1, 1, 1.
    auto nextStart = [&] {
        if (startPositions.empty())
            return engine::Vector3 {};
        return startPositions[std::min(burst++, startPositions.size() - 1)];
    };

    // The energy refresh is added to a copy, so Collectables keeps just what the records granted.
    auto resources = Collectables;
    if (EnergyRefresh) {
        // With a capacity of 100 and 30 held, the burst stands for 70. Holding 120 would give -20,
        // which is raised to 0.
        const auto missing = MergeRemoteConfig::EnergyCapacity() - playerModel_.GetResourceValue(ResourceType::Energy);
        resources.emplace_back(ResourceType::Energy, std::max(missing, 0));
    }
    for (const auto& resource : resources) {
        const auto copies = FlyingCopies(resource.Amount);
        const auto from = nextStart();
        const auto target = itemCollection_.GetResourceItemTopBarPosition(resource.Type);
        if (!target)
            engine::Log::Error("No top-bar counter registered for " + std::string(ToString(resource.Type))
                + "; its reward lands where it starts");
        // The copies follow the counter while they fly (a bar sliding in, a resized window).
        FlightTarget to { target.value_or(from), {} };
        if (target)
            to.livePosition = [config = &itemCollection_, type = resource.Type] {
                return config->GetResourceItemTopBarPosition(type);
            };
        Launch(itemCollection_.GetResourceItemId(resource.Type), copies, from, std::move(to),
            [this, copies, resource](std::int32_t i) {
                SingleItemReachedDestination().Invoke(*this, FlyingCollectableItemData(i, copies, resource));
            });
    }
    for (const auto& [id, count] : GetItemsRewardWithCount()) {
        const auto from = nextStart();
        const auto target = itemCollection_.ItemRewardPosition();
        if (!target)
            engine::Log::Error("No item reward position set; reward item \"" + id + "\" lands where it starts");
        // A large item reward flies as one capped burst, not one view per unit.
        const auto copies = std::min(count, MaxFlyingCopies);
        FlightTarget to { target.value_or(from), {} };
        if (target)
            to.livePosition = [config = &itemCollection_] { return config->ItemRewardPosition(); };
        // The id is copied into the handler because the loop's entry is gone by the time the
        // copies arrive. The handler also holds this, so the reward must still exist then.
        Launch(id, copies, from, std::move(to), [this, copies, id = id](std::int32_t i) {
            SingleItemReachedDestination().Invoke(*this, FlyingBoardItemData(i, copies, id));
        });
    }
}

void Reward::Launch(const std::string& visualItemId, std::int32_t copies, engine::Vector3 from, FlightTarget to,
    std::function<void(std::int32_t)> onArrived)
{
    Burst burst;
    burst.view = burstFactory_.Create(visualItemId, copies);
    if (!burst.view) {
        engine::Log::Error("No flying burst for \"" + visualItemId + "\"");
        // A burst that could not be made counts as finished; otherwise the total would not be
        // reached and ItemsFlightComplete would stay silent.
        OnBurstComplete();
        return;
    }
    // Both handlers are connected before FlyTo, so a flight that ends at once is still counted.
    burst.arrived = burst.view->SingleItemReachedDestination().Subscribe(std::move(onArrived));
    burst.finished = burst.view->AllItemsFlightComplete().Subscribe([this] { OnBurstComplete(); });
    // The burst is moved into the list next, so the view is copied out first for the FlyTo call.
    auto view = burst.view;
    bursts_.push_back(std::move(burst));
    view->FlyTo(from, std::move(to));
}

void Reward::OnBurstComplete()
{
    // With three bursts expected, the first two return here and the third raises the event. The
    // count goes back to 0 before that, so a listener finds it already reset.
    if (++rewardItemBurstCompleteCount_ < rewardItemCount_)
        return;
    rewardItemBurstCompleteCount_ = 0;
    ItemsFlightComplete.Invoke(*this);
}

} // namespace lumvale
