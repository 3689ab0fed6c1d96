#pragma once

#include "hud/BaseItemSelected.h"

namespace lumvale {

// A bubbled item: it can be freed for currency until its bubble pops.
class BubbleItemSelected final : public BaseItemSelected {
public:
    static constexpr const char* UnlockTitle = "UNLOCK";
    static constexpr const char* UnlockButtonKey = "BubbleUnlock";
    static constexpr float RefreshTimeSecs = 1.0f;

    engine::Event<> UnbubbleSkipClicked;
    engine::Event<> ItemUnbubbled;

    void Initialize(QuickInfoPanel& panel, Cell cell, const Settings& settings);
    void OnClickUnlock();

protected:
    void DeInit() override;
    void Refresh(float deltaTime) override;

private:
    void RefreshLabels();

    QuickInfoPanelButton* unlockButton_ = nullptr;
    float timer_ = 0;
};

} // namespace lumvale
