#pragma once

#include "hud/IMainScreen.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lumvale {

class BoardLogic;
class INavigation;
class MetagameScreen;
class Order;
class PlayerModel;
class PostcardAlbum;

struct MainScreenIntent {
    std::string PostcardId;
    // Completes when the splash screen has closed.
    std::shared_ptr<engine::Task<bool>> OnCloseSplashTask;
};

// The root of the navigation stack for the life of the scene. Whenever it is the top screen again
// it runs its resume sequence: wait for the splash to close, show the start-up popups once, then
// open the game screen when Play was pressed, the lobby otherwise, or the force-update popup when
// the server demands it.
class MainScreen : public UIScreen<MainScreenIntent>, public IMainScreen {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    // The start-up popups; completes when they have closed.
    std::function<engine::Task<>()> showStartupPopups;
    // Whether the game server demands a forced update, and the popup that says so.
    std::function<bool()> forceUpdateRequired = [] { return false; };
    std::function<void()> showForceUpdatePopup;

    void Initialize(INavigation& navigation, PostcardAlbum& album);

    void OnResume() override;
    bool ResumeInFlight() const { return resumeInFlight_; }
    // The first screen above it (the lobby or the game screen) has loaded.
    bool FirstScreenLoaded() const { return firstScreenLoaded_; }

protected:
    void OnScreenLoading() override;
    void OnScreenLoaded() override;

private:
    engine::Task<> ResumeSequence();
    void Open();
    void ExitGameScreen();
    void OnOrderCompleted(Order& order);

    INavigation* navigation_ = nullptr;
    PostcardAlbum* album_ = nullptr;
    std::shared_ptr<engine::Task<bool>> splashScreenCloseTask_;
    std::shared_ptr<Order> completedOrder_;
    std::string gameScreenTransitionSource_;
    bool goingToGameScreen_ = false;
    bool popupsTriggered_ = false;
    // One resume sequence at a time: a popup closing meanwhile starts no second one.
    bool resumeInFlight_ = false;
    bool firstScreenLoaded_ = false;
    engine::Subscription lobbyLoaded_;
    engine::Subscription orderCompleted_;
    engine::Subscription clickedPlay_;
};

} // namespace lumvale
