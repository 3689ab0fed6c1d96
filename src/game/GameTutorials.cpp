#include "game/GameTutorials.h"

#include "game/LumvaleApplication.h"
#include "hud/BoardPresenter.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainCanvas.h"
#include "onboarding/TutorialScreen.h"
#include "onboarding/TutorialStartup.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/SortingLayers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "screenkit/UIScreenFactory.h"

namespace lumvale {

GameTutorials::GameTutorials(LumvaleApplication& application, LumvaleNavigationScreen& navigation,
    BoardPresenter& boardPresenter, MainCanvas& mainCanvas)
    : playerModel_(application.Installer().Player())
    , hintManager_(engine::FrameLoop::Current())
    , pointerFactory_(TutorialPointerPresenter::ConcreteFactory::Settings::BuiltIn(), boardPresenter, mainCanvas)
    , factory_(TutorialServices { application.Installer().Player(), application.Installer().Board(), navigation,
          hintManager_, application.Installer().Album(), [&application] { return application.FunnelTime(); },
          &application.Installer().Catalog(), &application.Installer().GetInventory() })
    , queue_(navigation)
{
    // Raised tutorial targets draw above every screen, and the tutorial pointers above them.
    engine::SortingLayers::Define({ "Default", "UI", "UITutorial", "Pointer" });
    if (auto* screens = mainCanvas.GetComponent<UIScreenFactory>())
        screens->ScreenTemplates.push_back(TutorialScreen::Template());
    started_ = application.Started.Subscribe([this](bool) { OnStarted(); });
    // Overlay screens get their pointer views and the board's edges from here.
    navigation.injector = [previous = std::move(navigation.injector), self = engine::Handle<GameTutorials>(this),
                              &boardPresenter, &mainCanvas](engine::GameObject& object) {
        if (previous)
            previous(object);
        if (auto* screen = object.GetComponent<TutorialScreen>(); screen && self)
            screen->Initialize(self->pointerFactory_, boardPresenter, mainCanvas);
    };
}

void GameTutorials::OnStarted()
{
    started_.Reset();
    hintManager_.Load();
    tutorials_ = CreateTutorials(factory_, queue_, playerModel_);
}

void GameTutorials::ShowTutorial(TutorialType kind)
{
    if (queue_.IsAnyTutorialActive())
        return;
    queue_.Play(factory_.Create(kind));
}

void GameTutorials::OnDestroy()
{
    started_.Reset();
}

} // namespace lumvale
