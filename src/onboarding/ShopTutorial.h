#pragma once

#include "onboarding/Tutorial.h"
#include "platform/core/Event.h"

namespace lumvale {

class UIScreenWithoutIntent;

// Once the shop is unlocked: an arrow at the shop button, ended by the shop opening, the lobby
// button or 5 seconds.
class ShopTutorial final : public Tutorial {
public:
    static constexpr const char* Step1ArgumentValue = "shop";

    explicit ShopTutorial(TutorialServices services);

    TutorialType Type() const override { return TutorialType::Shop; }
    void Start() override;

    double Step1AutoCompleteTime = 0;

protected:
    std::int32_t LastStepIndex() const override { return 0; }

private:
    void OnScreenPushed(UIScreenWithoutIntent* screen);
    void StopWatching();
    void OnCompleted();
    static engine::Task<> Step(ShopTutorial* self, engine::CancellationToken token);

    engine::Subscription screenPushed_;
    engine::Subscription screenResumed_;
    engine::Subscription gameScreenLoaded_;
    engine::Subscription completed_;
};

} // namespace lumvale
