#pragma once

#include "onboarding/HintManager.h"
#include "onboarding/Tutorial.h"
#include "onboarding/TutorialPointerPresenter.h"
#include "onboarding/TutorialQueue.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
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
        MainCanvas& mainCanvas);

    HintManager& Hints() { return hintManager_; }
    TutorialQueue& Queue() { return queue_; }
    const Tutorial::Factory& Factory() const { return factory_; }
    // The first story order was completed from the lobby's popup.
    void CompleteOrderTutorial() override { queue_.CompleteTutorial(TutorialType::Order); }

protected:
    void OnDestroy() override;

private:
    void OnStarted();

    PlayerModel& playerModel_;
    HintManager hintManager_;
    TutorialPointerPresenter::ConcreteFactory pointerFactory_;
    Tutorial::Factory factory_;
    TutorialQueue queue_;
    std::vector<std::shared_ptr<Tutorial>> tutorials_;
    engine::Subscription started_;
};

} // namespace lumvale
