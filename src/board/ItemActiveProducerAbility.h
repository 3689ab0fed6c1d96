#pragma once

#include "board/ActiveRechargeable.h"
#include "board/ItemAbility.h"
#include "board/ItemAbilityServices.h"
#include "board/ItemReminder.h"

#include <memory>
#include <optional>

namespace lumvale {

// A tap producer: one item per tap for energy, charges refilled by its rechargeable.
class ItemActiveProducerAbility final : public ItemAbilityOf<ItemActiveProducerAbilityData> {
public:
    ItemActiveProducerAbility(Item& item, std::shared_ptr<ItemActiveProducerAbilityData> data);

    void Initialize(const ItemAbilityServices& services);

    // The item's "active_producer" entry.
    const ProducerConfig& Config() const { return config_; }
    ActiveRechargeable& Rechargeable() { return *rechargeable_; }
    const ActiveRechargeable& Rechargeable() const { return *rechargeable_; }

    bool CanProduce() const;
    void ShowTutorialIfUncompleted(TutorialType type);
    void ScheduleNotification();
    void OnChargingChanged(bool charging);

    bool ProcessClick(Cell cell) override;
    void ProcessTick(Cell cell) override;
    void OnSell() override;
    void OnSellUndo() override;
    void PutInInventory() override;
    void TakeFromInventory(double delayMilliseconds) override;
    void TakeFromStack(double delayMilliseconds) override;

private:
    std::shared_ptr<ItemActiveProducerAbilityData> record_;
    const ItemAbilityServices* services_ = nullptr;
    ProducerConfig config_;
    std::unique_ptr<ActiveRechargeable> rechargeable_;
    std::optional<ItemReminder> reminder_;
    engine::Subscription chargingChanged_;
};

// The tap producer an energy check refuses: the live-ops trigger and the out-of-energy popup.
void TriggerOutOfEnergy(const ItemAbilityServices& services);

} // namespace lumvale
