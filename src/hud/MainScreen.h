#pragma once

#include "hud/IMainScreen.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lumvale {

class IMainScreenServices;
class INavigation;
class Order;
class PlayerModel;
class PostcardAlbum;
class UIScreenWithoutIntent;

struct MainScreenIntent {
    std::string PostcardId;
    // Completes when the splash screen has closed.
    std::shared_ptr<engine::Task<bool>> OnCloseSplashTask;
};

// The root of the navigation stack for the life of the scene. Whenever it is the top screen again
// it runs its resume sequence: wait for the splash to close, check for a soft update when a new
// session began, show the start-up popups once, then open the game screen when Play was pressed,
// the lobby otherwise, or the force-update popup when the server demands it.
class MainScreen : public UIScreen<MainScreenIntent>, public IMainScreen {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    static constexpr double SoftUpdateTimeoutSecs = 0.5;
    // The init call's refusal that demands an update.
    static constexpr std::int64_t UpdateRequiredCode = 3001;

    void Initialize(INavigation& navigation, PostcardAlbum& album, PlayerModel& player, IMainScreenServices& services);

    // A new session began (the application's SessionStarted).
    void OnSessionStarted(bool firstStartupForToday);
    // The scene is about to reload for a save from the server: a waiting soft-update check ends.
    void OnBeforeSceneReloaded();
    bool IsNewSessionTriggered() const { return isNewSessionTriggered_; }

    void OnResume() override;
    bool ResumeInFlight() const { return resumeInFlight_; }
    // The first screen above it (the lobby or the game screen) has loaded.
    bool FirstScreenLoaded() const { return firstScreenLoaded_; }
    bool ThereIsAnActiveTutorial() const;

protected:
    void OnScreenLoading() override;
    void OnScreenLoaded() override;

private:
    engine::Task<> ResumeSequence();
    engine::Task<> WaitSoftUpdateClose();
    engine::Task<> CheckForSoftUpdate(engine::CancellationToken token);
    void ShowGiftBagPopup();
    void OnPendingPostcardDownloadingFinished(bool success);
    bool ShowDownloadMessage(bool success);
    void Open();
    void ExitGameScreen();
    void OnOrderCompleted(Order& order);
    // Settles the postcard's scene, then leaves the lobby for the board.
    engine::Task<> LeaveForGameScreen(std::string source);

    INavigation* navigation_ = nullptr;
    PostcardAlbum* album_ = nullptr;
    PlayerModel* player_ = nullptr;
    IMainScreenServices* services_ = nullptr;
    engine::CancellationTokenSource appUpdateCts_;
    bool isNewSessionTriggered_ = false;
    bool isQuitingOrReloadingApplication_ = false;
    std::shared_ptr<engine::Task<bool>> splashScreenCloseTask_;
    std::shared_ptr<Order> completedOrder_;
    std::string gameScreenTransitionSource_;
    bool goingToGameScreen_ = false;
    bool leavingForGameScreen_ = false;
    bool popupsTriggered_ = false;
    // One resume sequence at a time: a popup closing meanwhile starts no second one.
    bool resumeInFlight_ = false;
    bool firstScreenLoaded_ = false;
    engine::Subscription lobbyLoaded_;
    engine::Subscription orderCompleted_;
    engine::Subscription clickedPlay_;
    engine::Subscription initCallFailed_;
    engine::Subscription downloadFinished_;
    engine::Subscription downloadMessageOnResume_;
};

} // namespace lumvale
