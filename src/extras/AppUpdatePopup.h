#pragma once

#include "progression/RewardConfig.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>
#include <vector>

namespace engine {
class Label;
}

namespace lumvale {

class LocalStoragePrefs;

struct AppUpdatePopupSoftUpdateIntent {
    // Promised for updating; paid by the first start of the newer version.
    std::vector<RewardConfig> Rewards;
};

// The soft-update offer. Update remembers the promised rewards with the version that promised
// them, then opens the store page.
class AppUpdatePopup : public UIScreen<AppUpdatePopupSoftUpdateIntent> {
public:
    using SoftUpdateIntent = AppUpdatePopupSoftUpdateIntent;

    static std::shared_ptr<const ScreenTemplate> Template();

    engine::Label* rewardsLabel = nullptr;

    void Initialize(LocalStoragePrefs& prefs);
    void OnUpdateClick();
    void UpdatePrefsData();

protected:
    void OnScreenLoading() override;

private:
    LocalStoragePrefs* prefs_ = nullptr;
};

} // namespace lumvale
