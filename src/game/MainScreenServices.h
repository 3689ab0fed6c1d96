#pragma once

#include "hud/IMainScreenServices.h"

namespace lumvale {

class INavigation;
class LocalStoragePrefs;

// The main screen's view of the game server, the local preferences and the screens above the HUD.
class MainScreenServices final : public IMainScreenServices {
public:
    MainScreenServices(INavigation& navigation, LocalStoragePrefs& prefs);

    engine::Task<> ShowStartupPopups() override;
    engine::Event<std::int64_t>& InitCallFailed() override;
    bool ForceUpdateRequired() const override;
    void ShowForceUpdatePopup() override;
    bool HasOwnServer() const override;
    engine::Task<bool> WaitForInitCall(double timeoutSeconds) override;
    std::optional<std::vector<RewardConfig>> SoftUpdateOffer() const override;
    engine::Task<> ShowSoftUpdatePopup(std::vector<RewardConfig> rewards) override;
    std::optional<StoredSoftUpdateReward> StoredSoftUpdate() override;
    void ClearStoredSoftUpdate() override;
    std::string AppVersion() const override;
    void ShowPostcardDownloadMessage(bool success, UIScreenWithoutIntent& sourceScreen) override;

private:
    INavigation& navigation_;
    LocalStoragePrefs& prefs_;
    // Stands in while no game server is installed.
    engine::Event<std::int64_t> noServerFailures_;
};

} // namespace lumvale
