#pragma once

#include "board/PlayerSave.h"
#include "hud/CarouselOrderPresenter.h"
#include "hud/InputController.h"
#include "onboarding/TutorialStepData.h"
#include "platform/core/Event.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Handle.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace lumvale {

class BoardLogic;
class HintManager;
class INavigation;
class Inventory;
class ItemCatalog;
class PlayerModel;
class PostcardAlbum;
class TutorialScreen;

// What every tutorial is made with.
struct TutorialServices {
    PlayerModel& playerModel;
    BoardLogic& boardLogic;
    INavigation& navigation;
    HintManager& hintManager;
    PostcardAlbum& album;
    // Whole seconds of play, earlier runs included, sent with the funnel steps.
    std::function<std::int64_t()> funnelTime;
    // The carousel's order groups, for the lessons about orders shown there.
    CarouselOrderPresenter::Factory* orderPresenters = nullptr;
    // For the lessons that name item records or stored items; absent in scenes without them.
    const ItemCatalog* itemCatalog = nullptr;
    Inventory* inventory = nullptr;
};

// A scripted lesson: it watches the game until it is ready, then runs its steps on the overlay
// screen, storing the step on screen so that a run cut off resumes there.
class Tutorial {
public:
    enum class TutorialPriority : std::int32_t { First = 0, Last = 1 };

    class Factory {
    public:
        explicit Factory(TutorialServices services);
        // The kinds this build makes, in the order of their values.
        static const std::vector<TutorialType>& Kinds();
        // The kind's tutorial with its stored step; throws "Unknown tutorial: '{0}'" for any other.
        std::shared_ptr<Tutorial> Create(TutorialType type) const;

    private:
        TutorialServices services_;
    };

    explicit Tutorial(TutorialServices services);
    virtual ~Tutorial() = default;
    Tutorial(const Tutorial&) = delete;
    Tutorial& operator=(const Tutorial&) = delete;

    virtual TutorialType Type() const = 0;
    virtual TutorialPriority Priority() const { return TutorialPriority::Last; }
    // Called by the overlay screen once it has loaded.
    virtual void Start();
    virtual bool CouldBeAutocompleted() { return false; }
    virtual void ResolveCurrentStep() { }
    virtual void PrepareStep() { }
    // Calls onFinish after waitTime seconds of real time, unless the tutorial completed meanwhile.
    virtual void WaitStep(float waitTime, std::function<void()> onFinish);
    // Stops watching for the moment to start: a completed tutorial, kept by the scene, watches nothing.
    virtual void ClearWaitForTutorialStartParams() { }

    void Complete();
    void ForceCompleteTutorial() { Complete(); }
    bool IsCompleted() const { return completed_; }

    bool IsReadyToStart() const { return isReadyToStart_; }
    std::int32_t StepIndex() const { return stepIndex_; }
    // Loads the stored step; the factory calls it.
    void LoadStepIndex();

    engine::Event<Tutorial&, bool> ReadyToStart;
    engine::Event<> Completed;
    engine::Event<const TutorialStepData&> StepDataUpdated;

protected:
    // The index of the tutorial's last step; a stored step past it is not resumed.
    virtual std::int32_t LastStepIndex() const { return std::numeric_limits<std::int32_t>::max(); }

    void RaiseReadyToStartEvent(bool isReady);
    void SetStepData(TutorialStepData stepData);
    void LogFunnelTutorialEvent(const std::string& argumentValue);
    // Stores the step about to show as the kind's step and moves the index past it.
    void BeginStep();

    TutorialScreen* Screen() const { return tutorialScreen_.Get(); }
    InputController* Input() const { return inputController_.Get(); }
    engine::TaskScope& Tasks() { return tasks_; }

    TutorialServices services;
    std::int32_t stepIndex_ = -1;

private:
    bool isReadyToStart_ = false;
    bool completed_ = false;
    engine::Handle<TutorialScreen> tutorialScreen_;
    engine::Handle<InputController> inputController_;
    engine::TaskScope tasks_;
};

} // namespace lumvale
