#pragma once

#include "board/Collectable.h"
#include "board/ItemAbilityData.h"
#include "board/ItemAbilityServices.h"
#include "board/ItemConfig.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <memory>

namespace lumvale {

// The charges of a tap producer over its record. All charges come back at once: at "timestamp"
// once it ran empty, or at "reset_timestamp" while it is only partly used.
class ActiveRechargeable {
public:
    // Without remote settings a partly used producer waits one cooldown.
    ActiveRechargeable(std::shared_ptr<ItemActiveProducerAbilityData> data, ProducerConfig config,
        const IItemRemoteSettings* remoteSettings = nullptr);

    // Charging now; raised when Charging is read and differs from the last reported state.
    engine::Event<bool> ChargingChanged;

    std::int32_t Capacity() const { return config_.Capacity; }
    std::int32_t AvailableCharges() const { return config_.Capacity - data_->SpentCharges; }
    bool HasCharge() const { return AvailableCharges() >= 1; }
    bool IsFull() const { return data_->SpentCharges == 0; }
    bool Charging();
    // Without reporting a change.
    bool IsCharging() const { return AvailableCharges() <= 0; }
    std::int32_t ChargeCooldown() const { return config_.ChargeCooldown; }
    double Timestamp() const { return data_->Timestamp; }
    void SetTimestamp(double value) { data_->Timestamp = value; }
    double ResetTimestamp() const { return data_->ResetTimestamp; }
    void SetResetTimestamp(double value) { data_->ResetTimestamp = value; }
    // Seconds until "timestamp"; negative once passed.
    float Cooldown() const;
    float ResetCooldown() const;
    Collectable ChargeSkipCost() const;
    const ProducerConfig& Config() const { return config_; }

    void Charge(std::int32_t charges);
    void Tick();
    void Recharge() { data_->SpentCharges = 0; }
    void SkipCharge() { data_->SpentCharges = 0; }
    void Discharge();

private:
    std::shared_ptr<ItemActiveProducerAbilityData> data_;
    ProducerConfig config_;
    const IItemRemoteSettings* remoteSettings_;
    bool lastCharging_;
};

} // namespace lumvale
