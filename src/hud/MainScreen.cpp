#include "hud/MainScreen.h"

#include "hud/MetagameScreen.h"
#include "hud/ScreenHUD.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "progression/Order.h"
#include "progression/OrderRecords.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/INavigation.h"
#include "screenkit/ScreenObject.h"

namespace lumvale {

namespace {

engine::GameObject& BuildMainScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("MainScreen", parent);
    auto& screen = root.AddComponent<MainScreen>();
    screen.AndroidBackClosesScreen = false;
    auto& backdrop = engine::GameObject::Create("Backdrop", &root.GetTransform());
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().color = engine::Color::FromBytes(222, 176, 120);
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> MainScreen::Template()
{
    return ScreenTemplate::Of<MainScreen>("MainScreen", BuildMainScreen);
}

void MainScreen::Initialize(INavigation& navigation, PostcardAlbum& album)
{
    navigation_ = &navigation;
    album_ = &album;
}

void MainScreen::OnScreenLoading()
{
    UIScreen<MainScreenIntent>::OnScreenLoading();
    if (Intent && Intent->OnCloseSplashTask)
        splashScreenCloseTask_ = Intent->OnCloseSplashTask;
}

void MainScreen::OnScreenLoaded()
{
    UIScreen<MainScreenIntent>::OnScreenLoaded();
    // Pushed onto the stack, it is the top screen for the first time.
    OnResume();
}

void MainScreen::OnResume()
{
    UIScreen<MainScreenIntent>::OnResume();
    if (resumeInFlight_)
        return;
    Tasks().Run(ResumeSequence());
}

engine::Task<> MainScreen::ResumeSequence()
{
    resumeInFlight_ = true;
    if (splashScreenCloseTask_) {
        const auto splash = std::move(splashScreenCloseTask_);
        co_await *splash;
    }
    engine::Log::Info("The soft-update check is not built yet; skipped");
    if (!popupsTriggered_ && showStartupPopups) {
        auto popups = showStartupPopups();
        co_await popups;
        popupsTriggered_ = true;
    }
    resumeInFlight_ = false;
    // A scene reload or quit destroys the screen and with it this sequence, so it opens nothing.
    Open();
}

void MainScreen::Open()
{
    if (!navigation_ || !album_)
        return;
    if (forceUpdateRequired() && showForceUpdatePopup) {
        showForceUpdatePopup();
        return;
    }
    orderCompleted_ = {};
    if (goingToGameScreen_) {
        orderCompleted_ = album_->OrderCompleted.Subscribe([this](Order& order) { OnOrderCompleted(order); });
        goingToGameScreen_ = false;
        navigation_->Push<ScreenHUD>(ScreenHUDIntent { gameScreenTransitionSource_ }, true);
        firstScreenLoaded_ = true;
        return;
    }
    ExitGameScreen();
}

void MainScreen::ExitGameScreen()
{
    auto* lobby = navigation_->Push<MetagameScreen>(
        MetagameScreenIntent { album_->CurrentPostcardId(), std::move(completedOrder_) }, true);
    completedOrder_.reset();
    if (!lobby)
        return;
    // An instant load has already happened inside the push.
    firstScreenLoaded_ = firstScreenLoaded_ || lobby->IsLoaded();
    lobbyLoaded_ = lobby->Loaded.Subscribe([this] { firstScreenLoaded_ = true; });
    clickedPlay_
        = lobby->ClickedPlay.Subscribe([this](MetagameScreen&, const MetagameScreen::GameScreenTransitionArgs& args) {
              goingToGameScreen_ = true;
              gameScreenTransitionSource_ = args.screenSource;
              navigation_->PopToRoot(true);
          });
}

void MainScreen::OnOrderCompleted(Order& order)
{
    if (order.Data().Type != OrderType::Story)
        return;
    for (const auto& candidate : album_->GetCurrentOrders())
        if (candidate.get() == &order)
            completedOrder_ = candidate;
    if (!completedOrder_)
        for (const auto& postcard : album_->Postcards())
            for (const auto& candidate : postcard->StoryOrders())
                if (candidate.get() == &order)
                    completedOrder_ = candidate;
}

} // namespace lumvale
