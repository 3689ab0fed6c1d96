/*
 * Tracks a tap producer's charges as a spent count and two deadlines in a shared record, all in
 * Unix milliseconds. Charge moves the deadlines and raises the count, and Tick clears the count
 * once the deadline that applies has passed. Changes of state are reported only through Charging,
 * so something has to call it or Tick regularly.
 */
#include "board/ActiveRechargeable.h"

#include "board/UnixTimestamp.h"

#include <algorithm>
#include <cmath>

namespace lumvale {

// The starting state is taken as already reported, so a producer loaded empty raises no event.
ActiveRechargeable::ActiveRechargeable(std::shared_ptr<ItemActiveProducerAbilityData> data, ProducerConfig config,
    const IItemRemoteSettings* remoteSettings)
    : data_(std::move(data))
    , config_(std::move(config))
    , remoteSettings_(remoteSettings)
    , lastCharging_(IsCharging())
{ }

bool ActiveRechargeable::Charging()
{
    const bool charging = IsCharging();
    if (charging != lastCharging_) {
        // Stored before the event, so a handler that reads Charging again does not raise it a
        // second time.
        lastCharging_ = charging;
        ChargingChanged.Invoke(charging);
    }
    return charging;
}

float ActiveRechargeable::Cooldown() const
{
    return static_cast<float>((data_->Timestamp - UnixTimestamp::GetTotalMilliseconds()) / 1000.0);
}

float ActiveRechargeable::ResetCooldown() const
{
    return static_cast<float>((data_->ResetTimestamp - UnixTimestamp::GetTotalMilliseconds()) / 1000.0);
}

Collectable ActiveRechargeable::ChargeSkipCost() const
{
    const Collectable price(config_.ChargeSkipCost);
    // A zero cooldown has nothing left to wait for.
    const float share = config_.ChargeCooldown > 0 ? Cooldown() / static_cast<float>(config_.ChargeCooldown) : 0.0f;
    // The price shrinks with the time left and rounds up: with a 120 s cooldown, 30 s left and a
    // price of 10, the share is 0.25 and 2.5 becomes 3. A passed deadline gives zero or less,
    // which the minimum lifts to 1.
    const auto amount = static_cast<std::int32_t>(std::ceil(share * static_cast<float>(price.Amount)));
    return Collectable(price.Type, std::max(1, amount));
}

void ActiveRechargeable::Charge(std::int32_t charges)
{
    const double now = UnixTimestamp::GetTotalMilliseconds();
    const double cooldownMs = static_cast<double>(config_.ChargeCooldown) * 1000.0;
    // Each use restarts both deadlines. With a 60 s cooldown and a multiplier of 2, an empty
    // producer refills after 60 s and a partly used one after 120 s.
    data_->Timestamp = now + cooldownMs;
    const float multiplier = remoteSettings_ ? remoteSettings_->ProducerResetTimeMultiplier() : 1.0f;
    data_->ResetTimestamp = now + static_cast<double>(multiplier) * cooldownMs;
    data_->SpentCharges = std::min(data_->SpentCharges + charges, config_.Capacity);
}

void ActiveRechargeable::Tick()
{
    // Read before any refill, so a refill made below is reported by the next read of Charging.
    const bool charging = Charging();
    const double now = UnixTimestamp::GetTotalMilliseconds();
    if (charging) {
        if (now >= data_->Timestamp)
            data_->SpentCharges = 0;
    } else if (data_->SpentCharges > 0 && now >= data_->ResetTimestamp) {
        data_->SpentCharges = 0;
    }
}

void ActiveRechargeable::Discharge()
{
    // Charging zero sets fresh deadlines without using anything; the next line then empties the
    // producer.
    Charge(0);
    data_->SpentCharges = config_.Capacity;
}

} // namespace lumvale
