#pragma once

#include "board/Cell.h"
#include "onboarding/Tutorial.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

class ItemTutorialProducerAbility;
class UIScreenWithoutIntent;

// The first lesson on the board: three merges, taps on the glowing producer the third makes, two
// merges of what it spawns, then the first story order's "Go" button. Its cells are fixed; the
// starting grid fits them.
class OrderTutorial final : public Tutorial {
public:
    static constexpr Cell Step1FromPos { 3, 4 };
    static constexpr Cell Step1ToPos { 3, 3 };
    static constexpr Cell Step2ToPos { 3, 5 };
    static constexpr Cell Step3ToPos { 4, 5 };
    static constexpr Cell Step6ToPos { 4, 4 };
    static constexpr float Step1TextAnchorPosition = 0.2f;
    static constexpr float Step2TextAnchorPosition = 0.14f;
    static constexpr float Step4TextAnchorPosition = 0.12f;
    static constexpr float Step7TextAnchorPosition = 0.56f;
    static constexpr float Step7WaitingRibbonAnimationTime = 2.0f;
    static constexpr std::array<const char*, 7> StepArgumentValues { "merge_1a", "merge_1b", "merge_1c", "produce_1a",
        "produce_1b", "merge_2a", "merge_2b" };
    static const std::vector<std::string>& ProduceItemIds();
    static const std::vector<Cell>& ProducePositions();

    explicit OrderTutorial(TutorialServices services);

    TutorialType Type() const override { return TutorialType::Order; }
    void Start() override;
    void ResolveCurrentStep() override;
    void PrepareStep() override;

protected:
    std::int32_t LastStepIndex() const override { return 6; }

private:
    void Init();
    void OnScreenShown(UIScreenWithoutIntent* screen);
    void StopWatching();

    void MergeStep(std::optional<std::string> text, Cell from, Cell to, float anchor, void (OrderTutorial::*next)());
    void Step1();
    void Step2();
    void Step3();
    void Step4();
    void Step5();
    void Step6();
    void Step7();
    void LogStart(std::size_t step);
    void LogEnd(std::size_t step);
    // Ends the tutorial when a step cannot be played on the board as it stands.
    void Abandon(const std::string& why);
    ItemTutorialProducerAbility* TutorialProducerAt(Cell cell) const;

    engine::Subscription screenPushed_;
    engine::Subscription screenResumed_;
    engine::Subscription gameScreenLoaded_;
    engine::Subscription cellUpdated_;
    engine::Subscription produced_;
    engine::Subscription orderCompleted_;
    engine::Subscription completed_;
    bool watching_ = false;
};

} // namespace lumvale
