#pragma once

#include "onboarding/Tutorial.h"
#include "platform/core/Cancellation.h"
#include "platform/core/TaskScope.h"

#include <string>

namespace lumvale {

class UIScreenWithoutIntent;

// The first expert's order in the carousel: an arrow at its group and a word on experts, for at
// most ten seconds or until the background is tapped. It plays before any other ready lesson.
class RandomOrderTutorial final : public Tutorial {
public:
    static constexpr const char* step1Text = "You've unlocked an <b>Expert</b>. They will give you tasks which you can "
                                             "complete <b>to earn experience and items.</b>";
    static constexpr double autoCloseTimeSecs = 10.0;
    static constexpr const char* step1ArgumentValue = "random_order";

    explicit RandomOrderTutorial(TutorialServices services);

    TutorialType Type() const override { return TutorialType::Random; }
    TutorialPriority Priority() const override { return TutorialPriority::First; }
    void Start() override;
    bool CouldBeAutocompleted() override { return true; }
    void ResolveCurrentStep() override;

    bool ExpertShowed() const { return expertShowed_; }

protected:
    std::int32_t LastStepIndex() const override { return 0; }

private:
    void SetWaitForTutorialStartParams();
    void ClearWaitForTutorialStartParams() override;
    void OnScreenChanged(const UIScreenWithoutIntent* screen);
    void OnOrderPresenterCreated(OrderType orderType);
    static engine::Task<> AnnounceAfterFrame(RandomOrderTutorial* self, engine::CancellationToken token);
    static engine::Task<> StartStep1(RandomOrderTutorial* self, engine::CancellationToken token);
    void OnTutorialCompleted();

    bool expertShowed_ = false;
    engine::TaskScope readiness_;
    engine::Subscription screenPushed_;
    engine::Subscription screenResumed_;
    engine::Subscription orderPresenterCreated_;
    engine::Subscription completed_;
};

} // namespace lumvale
