/*
 * Sets up hints and tutorials around the navigation, then waits for the application's Started
 * event before loading hints and creating tutorials, since both depend on loaded models. The
 * constructor wraps the navigation's injector, so each object that passes through it is checked
 * for a tutorial screen, lobby, game screen or level popup and connected to the hint watchers.
 * ShowTutorial goes through the same factory and queue as the tutorials made at start-up.
 */
#include "game/GameTutorials.h"

#include "game/LumvaleApplication.h"
#include "hud/BoardPresenter.h"
#include "hud/LevelInfoPopup.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainCanvas.h"
#include "hud/ScreenHUD.h"
#include "hud/UITopBar.h"
#include "onboarding/TutorialScreen.h"
#include "onboarding/TutorialStartup.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "postcards/MetagameScreen.h"
#include "screenkit/SystemLayer.h"
#include "screenkit/UIScreenFactory.h"

namespace lumvale {

// The watchers, the factory and the queue are built from references to earlier members, so the
// members' declaration order must keep hintManager_ ahead of hintWatchers_ and factory_.
GameTutorials::GameTutorials(LumvaleApplication& application, LumvaleNavigationScreen& navigation,
    BoardPresenter& boardPresenter, MainCanvas& mainCanvas, CarouselOrderPresenter::Factory& orderPresenters)
    : playerModel_(application.Installer().Player())
    , hintManager_(engine::FrameLoop::Current())
    , hintWatchers_(
          hintManager_, application.Installer().Board(), boardPresenter, navigation, application.Installer().Album(),
          application.Installer().Player(), application.Installer().GetInventory(),
          [&navigation] {
              // The top bar is looked up once, during construction; if the navigation has none at
              // that moment, the watchers get a null presenter.
              auto* topBar = navigation.GetGameObject().GetComponentInChildren<UITopBar>();
              return topBar ? topBar->ReputationPresenter() : nullptr;
          }(),
          application.Installer().HintTimings())
    , pointerFactory_(TutorialPointerPresenter::ConcreteFactory::Settings::BuiltIn(), boardPresenter, mainCanvas)
    , factory_(TutorialServices { application.Installer().Player(), application.Installer().Board(), navigation,
          hintManager_, application.Installer().Album(), [&application] { return application.FunnelTime(); },
          &orderPresenters, &application.Installer().Catalog(), &application.Installer().GetInventory() })
    , queue_(navigation)
{
    // Raised tutorial targets draw above every screen, the tutorial pointers above them, and the
    // system's windows above all.
    engine::SortingLayers::Define({ "Default", "UI", "UITutorial", "Pointer", SystemSortingLayer });
    if (auto* screens = mainCanvas.GetComponent<UIScreenFactory>())
        screens->ScreenTemplates.push_back(TutorialScreen::Template());
    started_ = application.Started.Subscribe([this](bool) { OnStarted(); });
    // Overlay screens get their pointer views and the board's edges from here.
    navigation.injector = [previous = std::move(navigation.injector), self = engine::Handle<GameTutorials>(this),
                              &boardPresenter, &mainCanvas](engine::GameObject& object) {
        // The injector that was there before still runs first, and it runs even when this
        // component is gone.
        if (previous)
            previous(object);
        // The navigation can keep this lambda longer than the component lives, so the handle is
        // tested before any member is touched.
        if (!self)
            return;
        if (auto* screen = object.GetComponent<TutorialScreen>())
            screen->Initialize(self->pointerFactory_, boardPresenter, mainCanvas);
        self->ConnectHints(object);
    };
}

void GameTutorials::ConnectHints(engine::GameObject& object)
{
    if (auto* lobby = object.GetComponent<MetagameScreen>())
        lobby->playButtonHintWatcher = &hintWatchers_.PlayButton();
    // Assigning the new subscription replaces that of the previous game screen, so one drop is not
    // reported for two screens.
    if (auto* game = object.GetComponent<ScreenHUD>(); game && game->inputController)
        inventoryDrop_ = game->inputController->ItemDroppedOnInventory.Subscribe(
            [this] { hintWatchers_.ItemDroppedOnInventory(); });
    if (auto* popup = object.GetComponent<LevelInfoPopup>())
        levelPopupClosed_ = popup->Closed.Subscribe([this] { hintWatchers_.LevelUp().Resume(); });
}

void GameTutorials::OnStarted()
{
    // Dropped on the first call, so a later raise of Started cannot create a second set of
    // tutorials.
    started_.Reset();
    hintManager_.Load();
    tutorials_ = CreateTutorials(factory_, queue_, playerModel_);
}

void GameTutorials::ShowTutorial(TutorialType kind)
{
    // A request made while another tutorial plays is dropped, not held back for later.
    if (queue_.IsAnyTutorialActive())
        return;
    queue_.Play(factory_.Create(kind));
}

void GameTutorials::OnDestroy()
{
    // These callbacks capture a raw this, so they must be released before the component goes.
    started_.Reset();
    inventoryDrop_.Reset();
    levelPopupClosed_.Reset();
}

} // namespace lumvale
