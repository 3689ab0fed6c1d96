#pragma once

#include "board/Collectable.h"
#include "board/ItemAbility.h"
#include "board/ItemAbilityServices.h"
#include "board/ItemReminder.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace lumvale {

// A chest: a countdown started by the player, after which it turns into its content item.
class ItemLockAbility final : public ItemAbilityOf<ItemLockAbilityData> {
public:
    ItemLockAbility(Item& item, std::shared_ptr<ItemLockAbilityData> data);

    void Initialize(const ItemAbilityServices& services);

    // Raised with true when the chest opens.
    engine::Event<bool> Unlocked;
    // 0 .. 1, as of the last Revalidate.
    float Progress = 0;

    // The item's "lock" entry.
    const LockConfig& Config() const { return config_; }
    bool IsOpened() const;
    bool IsOpening() const;
    bool IsFinished();
    std::int64_t SecondLeft() const;
    Collectable UnlockSkipCost() const;

    void Revalidate();
    void SpeedUp();
    void ScheduleUnlockNotification(float seconds);

    bool ProcessClick(Cell cell) override;
    void ProcessTick(Cell cell) override;
    void Use() override;
    void TakeFromInventory(double delayMilliseconds) override;
    void PutInInventory() override;
    void OnSell() override;
    void OnSellUndo() override;

private:
    void ScheduleForTimeLeft();

    std::shared_ptr<ItemLockAbilityData> record_;
    const ItemAbilityServices* services_ = nullptr;
    LockConfig config_;
    std::optional<ItemReminder> reminder_;
};

} // namespace lumvale
