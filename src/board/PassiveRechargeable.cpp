/*
 * Runs the charge cycle of a spawn store over a shared record. Charge takes spawns out and starts
 * a cooldown once enough were released; Tick turns elapsed time into new spawns and ends the
 * cooldown at capacity. The record holds the state and the Timestamp from which the running step
 * is measured, so Tick has to be called regularly for the store to advance.
 */
#include "board/PassiveRechargeable.h"

#include "board/UnixTimestamp.h"

#include <algorithm>
#include <cmath>

namespace lumvale {

PassiveRechargeable::PassiveRechargeable(std::shared_ptr<ItemPassiveProducerAbilityData> data, ProducerConfig config)
    : data_(std::move(data))
    , config_(std::move(config))
    , lastCharging_(data_->Charging)
{ }

void PassiveRechargeable::SetAvailableCharges(std::int32_t value)
{
    const std::int32_t old = data_->HeldSpawns;
    if (value == old)
        return;
    data_->HeldSpawns = value;
    // Raised only when the store goes between empty and not empty: 0 to 3 invokes it with true, 3
    // to 1 stays silent.
    if ((old > 0) != (value > 0))
        HasChargeChanged.Invoke(value > 0);
}

float PassiveRechargeable::Cooldown() const
{
    return static_cast<float>((data_->Timestamp + ChargeCooldownMs() - UnixTimestamp::GetTotalMilliseconds()) / 1000.0);
}

float PassiveRechargeable::CooldownProgress() const
{
    if (!data_->Charging || config_.ChargeCooldown <= 0)
        return 0.0f;
    return std::clamp(Cooldown() / static_cast<float>(config_.ChargeCooldown), 0.0f, 1.0f);
}

Collectable PassiveRechargeable::ChargeSkipCost() const
{
    const Collectable price(config_.ChargeSkipCost);
    // Rounded up, with a floor of 1: a quarter of the step left at a price of 10 gives 2.5, so 3.
    const auto amount = static_cast<std::int32_t>(std::ceil(CooldownProgress() * static_cast<float>(price.Amount)));
    return Collectable(price.Type, std::max(1, amount));
}

void PassiveRechargeable::Tick()
{
    if (data_->Charging) {
        const double now = UnixTimestamp::GetTotalMilliseconds();
        std::int32_t steps = 0;
        if (config_.ChargeCooldown > 0) {
            const float elapsed = static_cast<float>(now - data_->Timestamp);
            // Whole steps only: 95 s elapsed at a 30 s cooldown gives 3.
            steps = static_cast<std::int32_t>(std::floor(elapsed / static_cast<float>(ChargeCooldownMs())));
        } else {
            // No wait: the store fills at once.
            steps = std::max(0, config_.Capacity - data_->HeldSpawns);
        }
        if (steps > 0) {
            data_->Timestamp = now;
            SetAvailableCharges(data_->HeldSpawns + steps);
        }
        if (data_->HeldSpawns >= config_.Capacity) {
            data_->Charging = false;
            data_->SpawnsAfterCooldown = 0;
        }
    }
    // Comparing with the last announced state also catches changes made by Charge or SetCharging,
    // which raise no event themselves; listeners hear of them on the next Tick.
    if (data_->Charging != lastCharging_) {
        lastCharging_ = data_->Charging;
        ChargingChanged.Invoke(lastCharging_);
    }
}

void PassiveRechargeable::Charge(std::int32_t spawnCount)
{
    SetAvailableCharges(std::clamp(data_->HeldSpawns - spawnCount, 0, config_.Capacity));
    data_->SpawnsAfterCooldown += spawnCount;
    if (data_->SpawnsAfterCooldown >= config_.SpawnsBetweenCooldown && !data_->Charging) {
        data_->Charging = true;
        data_->Timestamp = UnixTimestamp::GetTotalMilliseconds();
    }
}

void PassiveRechargeable::SkipCharge()
{
    // Moves the start back by one full cooldown, so the next Tick finds a finished step and adds
    // the spawn itself.
    if (data_->Charging)
        data_->Timestamp = UnixTimestamp::GetTotalMilliseconds() - ChargeCooldownMs();
}

void PassiveRechargeable::Discharge()
{
    SetAvailableCharges(0);
    data_->SpawnsAfterCooldown = 0;
    data_->Timestamp = UnixTimestamp::GetTotalMilliseconds();
}

} // namespace lumvale
