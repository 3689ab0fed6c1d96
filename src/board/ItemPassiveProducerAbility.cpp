/*
 * Drives a producer that releases spawns by itself on ticks and one at a time on taps. Both paths
 * need a charge, spawns left under the limit and enough energy; the tick also needs an empty
 * neighbouring cell. Changes in the charge store come back as events that handle the refill
 * reminder. Time spent sold, in the inventory or in the stack is added to the stored timestamp.
 */
#include "board/ItemPassiveProducerAbility.h"

#include "board/BoardLogic.h"
#include "board/Item.h"
#include "board/ItemAbilities.h"
#include "board/PassiveProductCommand.h"
#include "board/ProductionSteps.h"
#include "board/UnixTimestamp.h"

namespace lumvale {

ItemPassiveProducerAbility::ItemPassiveProducerAbility(Item& item, std::shared_ptr<ItemPassiveProducerAbilityData> data)
    : ItemProducerAbility(item, std::move(data))
{ }

void ItemPassiveProducerAbility::Initialize(const ItemAbilityServices& services)
{
    // The store is built over record_ and config_, so InitializeProducer fills config_ before it
    // calls this lambda. The subscriptions below need the finished store.
    InitializeProducer(services, Owner().Config().PassiveProducer, "a self-spawning producer", "passive_producer",
        [this] { return std::make_unique<PassiveRechargeable>(record_, config_); });
    chargingChanged_ = rechargeable_->ChargingChanged.Subscribe([this](bool charging) { OnChargingChanged(charging); });
    hasChargeChanged_ = rechargeable_->HasChargeChanged.Subscribe([this](bool has) { OnHasChargeChanged(has); });
}

void ItemPassiveProducerAbility::OnChargingChanged(bool charging)
{
    if (!charging) {
        reminder_->Cancel();
        return;
    }
    ScheduleNotification();
    if (services_->producerCooldowns)
        services_->producerCooldowns->OnProducerCooldown();
}

// Runs on gaining and on losing the charge alike; without a configured probability the item's
// value is left as it was.
void ItemPassiveProducerAbility::OnHasChargeChanged(bool)
{
    if (!services_->remoteSettings)
        return;
    if (auto probability = services_->remoteSettings->RewardedVideoPlacementProbability("producer_cooldown"))
        Owner().SetRewardedVideoProbability(*probability);
}

void ItemPassiveProducerAbility::ProcessTick(Cell cell)
{
    // Ticked first so that a charge completed by now already counts in CanProduce.
    rechargeable_->Tick();
    auto& board = services_->boardLogic;
    if (!CanProduce() || !board.GetBoard().IsThereAtLeastOneEmptyNeighbourCell(cell, 1)
        || !services_->playerModel.Energy.CanSpend(config_.EnergyCost))
        return;
    PassiveProductCommand release(cell, true, 0);
    release.Init(*services_);
    // Applied when something came out, so the new items are saved with the board.
    if (board.ExecuteCommand(release, false))
        board.ApplyResult();
}

bool ItemPassiveProducerAbility::ProcessClick(Cell cell)
{
    if (!CanProduce())
        return false;
    auto& player = services_->playerModel;
    if (!player.Energy.CanSpend(config_.EnergyCost))
        return false;
    PassiveProductCommand release(cell, false, 0);
    release.Init(*services_);
    auto& board = services_->boardLogic;
    if (!board.ExecuteCommand(release, true))
        return false;
    // Only limited producers count down. The owner check matters because the release may have
    // changed what stands in the cell.
    if (config_.SpawnLimit > 0) {
        TypedData().SpawnLeft -= 1;
        // The last spawn given by a tap ends the producer as a timed release does.
        if (TypedData().SpawnLeft <= 0 && board.Item(cell).get() == &Owner())
            ProductionSteps::TransformProducer(board, cell, config_, 1, true);
    }
    player.Energy.Spend(config_.EnergyCost);
    return true;
}

void ItemPassiveProducerAbility::OnSellUndo()
{
    // After 5000 ms sold the timestamp moves 5000 ms later, so the sale doesn't count as charging
    // time. The handler is called directly because OnSell cancelled the reminder.
    TypedData().Timestamp += UnixTimestamp::GetTotalMilliseconds() - TypedData().SellTimestamp;
    OnChargingChanged(rechargeable_->Charging());
}

void ItemPassiveProducerAbility::TakeFromInventory(double delayMilliseconds)
{
    TypedData().Timestamp += delayMilliseconds;
    // The reminder went with the item into the inventory; it comes back with it.
    if (rechargeable_->Charging())
        ScheduleNotification();
}

void ItemPassiveProducerAbility::TakeFromStack(double delayMilliseconds)
{
    // Unlike the return from the inventory, this runs the whole handler, so a charging producer is
    // also reported to producerCooldowns.
    TypedData().Timestamp += delayMilliseconds;
    OnChargingChanged(rechargeable_->Charging());
}

} // namespace lumvale
