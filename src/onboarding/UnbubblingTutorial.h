#pragma once

#include "board/Cell.h"
#include "onboarding/Tutorial.h"
#include "onboarding/TutorialReadiness.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lumvale {

class Item;
class ItemBubbleAbility;
class UIScreenWithoutIntent;

// The bubble the unbubbling lesson is about: its cell when the lesson became ready, and the item,
// whose bubble may pop or be freed before the lesson ends.
struct UnbubblingTutorialData {
    UnbubblingTutorialData(Cell cell, const std::shared_ptr<Item>& item);

    Cell BubbledItemPos;
    // None once the item has left its bubble or the board's keeping.
    const ItemBubbleAbility* BubbleAbility() const;

private:
    std::weak_ptr<Item> item_;
};

// The first bubbled item on the board: an arrow at its pop button, and the seconds until it
// breaks counting down in the text. It ends on the pop button, a background tap or the break.
class UnbubblingTutorial final : public Tutorial {
public:
    static constexpr const char* step1ArgumentValue = "unbubble";
    static constexpr double StepStartDelay = 0.2;
    static constexpr double TextRefreshInterval = 1.0;

    explicit UnbubblingTutorial(TutorialServices services);

    TutorialType Type() const override { return TutorialType::Unbubbling; }
    void Start() override;
    bool CouldBeAutocompleted() override { return true; }
    void ResolveCurrentStep() override;

    // The countdown text with the bubble's whole seconds left; 0 once it is gone.
    static std::string GetBubbleText(const ItemBubbleAbility* itemAbility);
    const std::optional<UnbubblingTutorialData>& Data() const { return data_; }

protected:
    std::int32_t LastStepIndex() const override { return 0; }

private:
    void SetWaitForTutorialStartParams();
    void ClearWaitForTutorialStartParams() override;
    void OnBoardUpdated();
    void OnScreenShown(const UIScreenWithoutIntent* screen);
    // Ready only while a bubble is on the board and the game screen is on top.
    void CheckReady();
    static engine::Task<> Step1(UnbubblingTutorial* self, engine::CancellationToken token);
    static engine::Task<> UpdateTextAsync(UnbubblingTutorial* self, engine::CancellationToken token);
    TutorialStepData StepData() const;
    void Abandon(const std::string& why);
    void OnTutorialCompleted();

    std::optional<UnbubblingTutorialData> data_;
    TutorialStepData stepData_;
    bool textShouldUpdate_ = true;
    NextFrameCheck readiness_ { [this] { CheckReady(); } };
    engine::Subscription boardUpdated_;
    engine::Subscription screenPushed_;
    engine::Subscription screenResumed_;
    engine::Subscription completed_;
    engine::Subscription popClicked_;
};

} // namespace lumvale
