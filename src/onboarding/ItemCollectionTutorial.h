#pragma once

#include "board/Cell.h"
#include "onboarding/Tutorial.h"
#include "onboarding/TutorialReadiness.h"

#include <optional>
#include <string>

namespace lumvale {

class UIScreenWithoutIntent;

struct ItemCollectionTutorialData {
    Cell CollectableItemPosition;
};

// The first collectable on the board: a double-tap hand on it; any reward claimed ends it.
class ItemCollectionTutorial final : public Tutorial {
public:
    static constexpr const char* step1Text = "Some items are collectable.\nDouble tap to collect.";
    static constexpr const char* step1ArgumentValue = "item_collection";

    explicit ItemCollectionTutorial(TutorialServices services);

    TutorialType Type() const override { return TutorialType::ItemCollection; }
    void Start() override;
    bool CouldBeAutocompleted() override { return stepIndex_ >= 0; }
    void ResolveCurrentStep() override;

    const std::optional<ItemCollectionTutorialData>& Data() const { return data_; }

protected:
    std::int32_t LastStepIndex() const override { return 0; }

private:
    void SetWaitForTutorialStartParams();
    void ClearWaitForTutorialStartParams() override;
    // Either withdraws at once or looks again on the next frame.
    void OnScreenChanged(const UIScreenWithoutIntent* screen);
    void OnBoardUpdated();
    void TryRaiseStartEvent();
    // The first active collectable on the board, while the game screen is on top.
    std::optional<Cell> TutorialCanBeStarted(const UIScreenWithoutIntent* top) const;
    void Step1();
    void OnItemCollected();
    void OnTutorialCompleted();

    std::optional<ItemCollectionTutorialData> data_;
    NextFrameCheck readiness_ { [this] { TryRaiseStartEvent(); } };
    engine::Subscription screenPushed_;
    engine::Subscription screenResumed_;
    engine::Subscription boardInvalidated_;
    engine::Subscription rewardClaimed_;
    engine::Subscription completed_;
};

} // namespace lumvale
