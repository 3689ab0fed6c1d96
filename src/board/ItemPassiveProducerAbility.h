#pragma once

#include "board/ItemAbility.h"
#include "board/ItemAbilityServices.h"
#include "board/ItemReminder.h"
#include "board/PassiveRechargeable.h"

#include <memory>
#include <optional>

namespace lumvale {

// A self-spawning producer: its held spawns go into the free ring around it on their own, one tap
// releases one into the closest free cell.
class ItemPassiveProducerAbility final : public ItemAbilityOf<ItemPassiveProducerAbilityData> {
public:
    ItemPassiveProducerAbility(Item& item, std::shared_ptr<ItemPassiveProducerAbilityData> data);

    void Initialize(const ItemAbilityServices& services);

    // The item's "passive_producer" entry.
    const ProducerConfig& Config() const { return config_; }
    PassiveRechargeable& Rechargeable() { return *rechargeable_; }
    const PassiveRechargeable& Rechargeable() const { return *rechargeable_; }

    bool CanProduce() const;
    void ScheduleNotification();
    void OnChargingChanged(bool charging);
    void OnHasChargeChanged(bool hasCharge);

    bool ProcessClick(Cell cell) override;
    void ProcessTick(Cell cell) override;
    void OnSell() override;
    void OnSellUndo() override;
    void PutInInventory() override;
    void TakeFromInventory(double delayMilliseconds) override;
    void TakeFromStack(double delayMilliseconds) override;

private:
    std::shared_ptr<ItemPassiveProducerAbilityData> record_;
    const ItemAbilityServices* services_ = nullptr;
    ProducerConfig config_;
    std::unique_ptr<PassiveRechargeable> rechargeable_;
    std::optional<ItemReminder> reminder_;
    engine::Subscription chargingChanged_;
    engine::Subscription hasChargeChanged_;
};

} // namespace lumvale
