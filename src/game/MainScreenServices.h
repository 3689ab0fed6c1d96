#pragma once

#include "hud/IMainScreenServices.h"

namespace lumvale {

class INavigation;
class LocalStoragePrefs;
class PostcardSceneHost;
class TutorialQueue;

// The main screen's view of the game server, the local preferences and the screens above the HUD.
class MainScreenServices final : public IMainScreenServices {
public:
    MainScreenServices(INavigation& navigation, LocalStoragePrefs& prefs, PostcardSceneHost& postcardScene);
    // The tutorials are composed after the screens' services.
    void SetTutorials(const TutorialQueue& tutorials) { tutorials_ = &tutorials; }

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
    IMetagameLobby* PushLobby(std::shared_ptr<Order> completedOrder) override;
    float ResetPostcardScenePosition() override;
    void SetPostcardSceneInteractable(bool interactable) override;
    bool IsAnyTutorialActive() const override;

private:
    INavigation& navigation_;
    LocalStoragePrefs& prefs_;
    PostcardSceneHost& postcardScene_;
    const TutorialQueue* tutorials_ = nullptr;
    // Stands in while no game server is installed.
    engine::Event<std::int64_t> noServerFailures_;
};

} // namespace lumvale
