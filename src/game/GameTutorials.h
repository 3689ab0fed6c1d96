#pragma once

#include "board/ItemAbilityServices.h"
#include "onboarding/HintManager.h"
#include "onboarding/HintWatchers.h"
#include "onboarding/Tutorial.h"
#include "onboarding/TutorialPointerPresenter.h"
#include "onboarding/TutorialQueue.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "postcards/IOrderTutorialCompletion.h"

#include <memory>
#include <vector>

namespace lumvale {

class BoardPresenter;
class LumvaleApplication;
class LumvaleNavigationScreen;
class MainCanvas;
class PlayerModel;

// The scene's tutorials and hint frame: the hint manager, the tutorial factory and queue, and the
// overlay screens' pointer views. Once the start-up has loaded the models it starts the hint tick
// and makes every uncompleted tutorial.
class GameTutorials final : public engine::Component, public IOrderTutorialCompletion {
public:
    GameTutorials(LumvaleApplication& application, LumvaleNavigationScreen& navigation, BoardPresenter& boardPresenter,
        MainCanvas& mainCanvas, CarouselOrderPresenter::Factory& orderPresenters);

    // A fresh tutorial of the kind, played through the queue unless another plays.
    void ShowTutorial(TutorialType kind);

    HintManager& Hints() { return hintManager_; }
    HintWatchers& Watchers() { return hintWatchers_; }
    TutorialQueue& Queue() { return queue_; }
    const Tutorial::Factory& Factory() const { return factory_; }
    // The first story order was completed from the lobby's popup.
    void CompleteOrderTutorial() override { queue_.CompleteTutorial(TutorialType::Order); }

protected:
    void OnDestroy() override;

private:
    void OnStarted();
    // Hooks a new lobby, game screen or level popup to the hint watchers.
    void ConnectHints(engine::GameObject& object);

    PlayerModel& playerModel_;
    HintManager hintManager_;
    HintWatchers hintWatchers_;
    // Of the current game screen and level popup; each new one takes the place of the last.
    engine::Subscription inventoryDrop_;
    engine::Subscription levelPopupClosed_;
    TutorialPointerPresenter::ConcreteFactory pointerFactory_;
    Tutorial::Factory factory_;
    TutorialQueue queue_;
    std::vector<std::shared_ptr<Tutorial>> tutorials_;
    engine::Subscription started_;
};

// The board's way to the tutorials (the producer tap's lesson); the shop's ports open the shop
// and the energy popup, so those two ask nothing of this one.
class TutorialItemScreens final : public IItemScreens {
public:
    void OpenShopScreen(const ShopIntent&) override { }
    void ShowBuyEnergyPopup() override { }
    void ShowTutorial(TutorialType kind) override
    {
        if (auto* live = tutorials.Get())
            live->ShowTutorial(kind);
    }

    engine::Handle<GameTutorials> tutorials;
};

} // namespace lumvale
