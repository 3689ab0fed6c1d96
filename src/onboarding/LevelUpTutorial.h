#pragma once

#include "onboarding/Tutorial.h"
#include "onboarding/TutorialReadiness.h"

#include <string>

namespace lumvale {

class LevelInfoPopup;
class UIScreenWithoutIntent;

// The first level-up: the hand on the reputation counter, then on the level popup's Level Up
// button; it completes once the level-up screen has closed. An interrupted run starts it over.
class LevelUpTutorial final : public Tutorial {
public:
    static constexpr const char* step1Text = "You are ready to level up. Tap here to see more.";
    static constexpr const char* step2Text = "Tap here to Level Up!";
    static constexpr const char* step1ArgumentValue = "levelup";
    static constexpr float Step1TextAnchorPosition = 0.7f;
    static constexpr float Step2TextAnchorPosition = 0.1f;
    static constexpr float Step3TextAnchorPosition = 0.0f;

    explicit LevelUpTutorial(TutorialServices services);

    TutorialType Type() const override { return TutorialType::LevelUp; }
    void Start() override;
    void ResolveCurrentStep() override;

private:
    void SetWaitForTutorialStartParams();
    void ClearWaitForTutorialStartParams() override;
    void OnReputationUpdated();
    void OnScreenChanged(UIScreenWithoutIntent* screen);
    void OnOrderTaskCompleted();
    void OnOrderTaskRewardCompleted();
    bool CurrentScreenSuitsForLevelup(const UIScreenWithoutIntent* screen) const;
    bool AbleToLevelUp() const;
    // Not ready at once; ready a frame later, once the screen being shown is on the stack.
    void Announce(bool ready);

    void StartStep1();
    void OnScreenPushed(UIScreenWithoutIntent* screen);
    void StartStep2(LevelInfoPopup& popup);
    void OnLevelUpClicked();
    void StartStep3();
    void OnWaitForEndOfLevelUpScreen(UIScreenWithoutIntent* screen);
    void OnTutorialCompleted();
    TutorialStepData PointAt(const char* target, const char* text, float anchor) const;

    bool orderTaskRewardInProgress_ = false;
    NextFrameCheck readiness_ { [this] { RaiseReadyToStartEvent(AbleToLevelUp()); } };
    engine::Subscription reputationUpdated_;
    engine::Subscription screenPushed_;
    engine::Subscription screenResumed_;
    engine::Subscription orderTaskCompleted_;
    engine::Subscription orderTaskRewardCompleted_;
    engine::Subscription lobbyLoaded_;
    engine::Subscription stepScreenPushed_;
    engine::Subscription levelUpClicked_;
    engine::Subscription stepScreenResumed_;
    engine::Subscription completed_;
};

} // namespace lumvale
