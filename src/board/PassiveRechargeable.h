#pragma once

#include "board/Collectable.h"
#include "board/ItemAbilityData.h"
#include "board/ItemConfig.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <memory>

namespace lumvale {

// The spawn store of a self-spawning producer over its record: one held spawn per cooldown step
// while charging, charging stops when the store is full and starts again after
// "spawns_between_cooldown" releases.
class PassiveRechargeable {
public:
    PassiveRechargeable(std::shared_ptr<ItemPassiveProducerAbilityData> data, ProducerConfig config);

    engine::Event<bool> ChargingChanged; // charging now
    engine::Event<bool> HasChargeChanged; // holds a spawn now

    std::int32_t AvailableCharges() const { return data_->HeldSpawns; }
    void SetAvailableCharges(std::int32_t value);
    bool HasCharge() const { return data_->HeldSpawns > 0; }
    bool IsFull() const { return data_->HeldSpawns >= config_.Capacity; }
    std::int32_t Capacity() const { return config_.Capacity; }
    bool Charging() const { return data_->Charging; }
    void SetCharging(bool value) { data_->Charging = value; }
    double Timestamp() const { return data_->Timestamp; }
    void SetTimestamp(double value) { data_->Timestamp = value; }
    std::int32_t ChargeCooldown() const { return config_.ChargeCooldown; }
    double ChargeCooldownMs() const { return static_cast<double>(config_.ChargeCooldown) * 1000.0; }
    // Seconds until the running step ends.
    float Cooldown() const;
    // The share of the running step still to run; 0 when not charging.
    float CooldownProgress() const;
    Collectable ChargeSkipCost() const;
    const ProducerConfig& Config() const { return config_; }

    void Tick();
    // spawnCount spawns were released.
    void Charge(std::int32_t spawnCount);
    void SkipCharge();
    void Discharge();

private:
    std::shared_ptr<ItemPassiveProducerAbilityData> data_;
    ProducerConfig config_;
    bool lastCharging_;
};

} // namespace lumvale
