#pragma once

#include "board/ItemProducerAbility.h"
#include "board/PassiveRechargeable.h"

#include <memory>

namespace lumvale {

// A self-spawning producer: its held spawns go into the free ring around it on their own, one tap
// releases one into the closest free cell.
class ItemPassiveProducerAbility final
    : public ItemProducerAbility<ItemPassiveProducerAbilityData, PassiveRechargeable> {
public:
    ItemPassiveProducerAbility(Item& item, std::shared_ptr<ItemPassiveProducerAbilityData> data);

    void Initialize(const ItemAbilityServices& services);

    void OnChargingChanged(bool charging);
    void OnHasChargeChanged(bool hasCharge);

    bool ProcessClick(Cell cell) override;
    void ProcessTick(Cell cell) override;
    void OnSellUndo() override;
    void TakeFromInventory(double delayMilliseconds) override;
    void TakeFromStack(double delayMilliseconds) override;

private:
    engine::Subscription chargingChanged_;
    engine::Subscription hasChargeChanged_;
};

} // namespace lumvale
