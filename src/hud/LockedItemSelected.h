#pragma once

#include "hud/BaseItemSelected.h"

namespace lumvale {

// An immovable item: unlocking it for currency also opens its neighbours.
class LockedItemSelected final : public BaseItemSelected {
public:
    static constexpr const char* UnlockTitle = "UNLOCK";
    static constexpr const char* UnlockImmovableButtonKey = "UnlockImmovable";

    void Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings);
    void OnUnlockImmovableButton();

protected:
    void DeInit() override;

private:
    QuickInfoPanelButton* unlockImmovableButton_ = nullptr;
};

} // namespace lumvale
