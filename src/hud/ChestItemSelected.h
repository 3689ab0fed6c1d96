/*
 * Declares the chest's panel logic, which moves from an unlock button to a skip button and then
 * refreshes on a timer.
 */
#pragma once

#include "hud/BaseItemSelected.h"

namespace lumvale {

class ItemLockAbility;

// A chest that turns into an item: start its countdown, then skip it for currency.
class ChestItemSelected final : public BaseItemSelected {
public:
    static constexpr const char* UnlockChestButtonKey = "UnlockChestButton";
    static constexpr const char* UnlockChestButtonTitle = "UNLOCK";
    static constexpr const char* SkipUnlockChestButtonKey = "SkipUnlockChest";
    static constexpr const char* SkipUnlockChestTitle = "SKIP";

    void Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings);
    void OnClickUnlockChest();
    void OnClickSkipUnlock();

protected:
    void DeInit() override;
    void Refresh(float deltaTime) override;

private:
    void ShowSkipButton();
    void OnUnlockStarted();
    void RefreshChest();

    // Null when the item has a different kind of lock.
    ItemLockAbility* lock_ = nullptr;
    QuickInfoPanelButton* unlockChestButton_ = nullptr;
    QuickInfoPanelButton* skipUnlockButton_ = nullptr;
    // Held only while the unlock has not begun; a chest selected while opening never subscribes.
    engine::Subscription unlockStarted_;
    // Refresh does nothing until this is set, which happens once the countdown is running.
    bool routineRunning_ = false;
    // Seconds since the last refresh; starting at 1 makes the first one immediate.
    float timer_ = 1;
};

} // namespace lumvale
