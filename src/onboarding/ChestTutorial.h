#pragma once

#include "board/Cell.h"
#include "onboarding/Tutorial.h"
#include "platform/core/Event.h"
#include "platform/core/TaskScope.h"

#include <array>
#include <memory>
#include <string>

namespace lumvale {

class ScreenHUD;
class UIScreenWithoutIntent;

// The gifted chest: placed from the item stock, selected, its countdown started, then skipped for
// free or left to run.
class ChestTutorial final : public Tutorial {
public:
    static constexpr float Step3And4TextAnchor = 0.55f;
    static constexpr double Step4AutoCompleteTime = 5.0;
    static constexpr std::array<const char*, 4> StepArgumentValues { "chest_a", "chest_b", "chest_c", "chest_d" };
    // The pause before a resumed step, so the board's views are in place.
    static constexpr double ResolveDelay = 0.05;

    explicit ChestTutorial(TutorialServices services);

    TutorialType Type() const override { return TutorialType::Chest; }
    void Start() override;
    void ResolveCurrentStep() override;
    void PrepareStep() override;

    Cell ChestPos() const { return chestPos_; }

protected:
    std::int32_t LastStepIndex() const override { return 3; }

private:
    void OnScreenShown(UIScreenWithoutIntent* screen);
    void OnGameScreenLoaded(ScreenHUD& game);
    bool FirstStockedIsChest() const;
    void WaitForRoom(ScreenHUD& game);
    void CheckRoom();
    void StopWaitingForRoom();
    void StopWatching();
    // Sets chestPos to the last chest on the board; false when there is none.
    bool FindChest();
    void OnCompleted();

    void Step0();
    void Step1();
    void Step2();
    static engine::Task<> Step3(ChestTutorial* self, engine::CancellationToken token);
    static engine::Task<> Resolve(ChestTutorial* self, engine::CancellationToken token);
    void LogStart(std::size_t step);
    void LogEnd(std::size_t step);
    // Ends the tutorial with input free when a step's subject is missing.
    void Abandon(const std::string& why);

    Cell chestPos_ { 0, 0 };
    bool orderTaskRewardInProgress_ = false;
    engine::Subscription screenPushed_;
    engine::Subscription screenResumed_;
    engine::Subscription gameScreenLoaded_;
    engine::Subscription boardInvalidated_;
    engine::Subscription orderTaskCompleted_;
    engine::Subscription orderTaskRewardCompleted_;
    engine::TaskScope roomWait_;
    engine::Subscription boardUpdated_;
    engine::Subscription slotSelected_;
    engine::Subscription unlockStarted_;
    engine::Subscription completed_;
};

} // namespace lumvale
