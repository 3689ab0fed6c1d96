/*
 * Runs a producer that pays for each produced item with energy and refills its charges over time.
 * A tap passes an energy check, a charge check and then a board command, and its costs are booked
 * only once that command has succeeded. Ticks drive the rechargeable, whose charging event leads
 * back into OnChargingChanged for the reminder, the cooldown listener and analytics. Initialize
 * has to run before any of this, since it sets up the rechargeable.
 */
#include "board/ItemActiveProducerAbility.h"

#include "board/ActiveProductCommand.h"
#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemAbilities.h"
#include "board/UnixTimestamp.h"

namespace lumvale {

void TriggerOutOfEnergy(const ItemAbilityServices& services)
{
    if (services.liveOps)
        services.liveOps->Trigger("out_of_currency", { { "currency", "energy" }, { "action", "produce_energy" } });
    if (services.screens)
        services.screens->ShowBuyEnergyPopup();
}

ItemActiveProducerAbility::ItemActiveProducerAbility(Item& item, std::shared_ptr<ItemActiveProducerAbilityData> data)
    : ItemProducerAbility(item, std::move(data))
{ }

void ItemActiveProducerAbility::Initialize(const ItemAbilityServices& services)
{
    InitializeProducer(services, Owner().Config().ActiveProducer, "a tap producer", "active_producer",
        [this, &services] { return std::make_unique<ActiveRechargeable>(record_, config_, services.remoteSettings); });
    // Has to follow InitializeProducer, because rechargeable_ is dereferenced here.
    chargingChanged_ = rechargeable_->ChargingChanged.Subscribe([this](bool charging) { OnChargingChanged(charging); });
}

void ItemActiveProducerAbility::ShowTutorialIfUncompleted(TutorialType type)
{
    if (services_->playerModel.IsTutorialCompleted(type))
        return;
    if (services_->screens)
        services_->screens->ShowTutorial(type);
}

void ItemActiveProducerAbility::OnChargingChanged(bool charging)
{
    // OnSellUndo and TakeFromStack also call in directly, so a producer that is not charging drops
    // its reminder there too.
    if (!charging) {
        reminder_->Cancel();
        return;
    }
    if (services_->remoteSettings)
        if (auto probability = services_->remoteSettings->RewardedVideoPlacementProbability("producer_cooldown"))
            Owner().SetRewardedVideoProbability(*probability);
    ScheduleNotification();
    if (services_->producerCooldowns)
        services_->producerCooldowns->OnProducerCooldown();
    auto* analytics = services_->analytics;
    // The zero check lets this funnel step through once; the attribute becomes 1 even when there
    // is no analytics to log to.
    if (services_->funnel && services_->funnel->GetAttribute("producer_cooldown_") == 0) {
        services_->funnel->SetAttribute("producer_cooldown_", 1);
        if (analytics)
            analytics->LogUserFunnel(
                "Game_Screen", "producer_cooldown_1", analytics->FunnelTime(), { { "item_id1", Owner().Id() } });
    }
    if (analytics)
        analytics->LogAdditionalUserFunnel(
            "Game_Screen", "cooldown", "producer_cooldown", PricePayload(Owner(), Owner().ChargeSkipCost()));
}

bool ItemActiveProducerAbility::ProcessClick(Cell cell)
{
    auto& player = services_->playerModel;
    // Energy is checked before charges, so a player short of it gets the popup even from a
    // producer that could not produce. The result is true although nothing was made.
    if (!player.Energy.CanSpend(config_.EnergyCost)) {
        TriggerOutOfEnergy(*services_);
        return true;
    }
    // Charging alone does not refuse the tap; CanProduce decides that.
    if (rechargeable_->Charging())
        ShowTutorialIfUncompleted(TutorialType::Producer);
    if (!CanProduce())
        return false;
    ActiveProductCommand produce(cell, 0);
    produce.Init(*services_);
    if (!services_->boardLogic.ExecuteCommand(produce, true))
        return false;
    // Reached only after the command succeeded, so a refused one costs neither a spawn nor energy.
    // A limit of 0 leaves SpawnLeft alone.
    if (config_.SpawnLimit > 0)
        TypedData().SpawnLeft -= 1;
    player.Energy.Spend(config_.EnergyCost);
    return true;
}

void ItemActiveProducerAbility::ProcessTick(Cell)
{
    rechargeable_->Tick();
}

void ItemActiveProducerAbility::OnSellUndo()
{
    // Time spent sold must not count. Sold at 10000 and undone at 25000, a Timestamp of 8000
    // becomes 23000, again 2000 ms before the current time.
    const double away = UnixTimestamp::GetTotalMilliseconds() - TypedData().SellTimestamp;
    TypedData().Timestamp += away;
    TypedData().ResetTimestamp += away;
    OnChargingChanged(rechargeable_->IsCharging());
}

// Restores just the reminder, while TakeFromStack repeats the whole cooldown handling with its
// analytics.
void ItemActiveProducerAbility::TakeFromInventory(double delayMilliseconds)
{
    TypedData().Timestamp += delayMilliseconds;
    TypedData().ResetTimestamp += delayMilliseconds;
    // The reminder went with the item into the inventory; it comes back with it.
    if (rechargeable_->IsCharging())
        ScheduleNotification();
}

void ItemActiveProducerAbility::TakeFromStack(double delayMilliseconds)
{
    TypedData().Timestamp += delayMilliseconds;
    TypedData().ResetTimestamp += delayMilliseconds;
    OnChargingChanged(rechargeable_->IsCharging());
}

} // namespace lumvale
