#pragma once

#include "board/ActiveRechargeable.h"
#include "board/ItemProducerAbility.h"

#include <memory>

namespace lumvale {

// A tap producer: one item per tap for energy, charges refilled by its rechargeable.
class ItemActiveProducerAbility final : public ItemProducerAbility<ItemActiveProducerAbilityData, ActiveRechargeable> {
public:
    ItemActiveProducerAbility(Item& item, std::shared_ptr<ItemActiveProducerAbilityData> data);

    void Initialize(const ItemAbilityServices& services);

    void ShowTutorialIfUncompleted(TutorialType type);
    void OnChargingChanged(bool charging);

    bool ProcessClick(Cell cell) override;
    void ProcessTick(Cell cell) override;
    void OnSellUndo() override;
    void TakeFromInventory(double delayMilliseconds) override;
    void TakeFromStack(double delayMilliseconds) override;

private:
    engine::Subscription chargingChanged_;
};

// The tap producer an energy check refuses: the live-ops trigger and the out-of-energy popup.
void TriggerOutOfEnergy(const ItemAbilityServices& services);

} // namespace lumvale
