#pragma once

#include "onboarding/HintWatcher.h"
#include "platform/core/Event.h"

namespace lumvale {

class BoardHintIndex;
class BoardLogic;
class BoardPresenter;
class HintManager;

// After a while on the game screen without a board change, pulses a pair that can merge, again
// after every cooldown while the player stays idle. Ignores the shared flag.
class MergeHintWatcher final : public HintWatcher {
public:
    MergeHintWatcher(BoardLogic& board, BoardPresenter& presenter, BoardHintIndex& index, HintManager& manager,
        INavigation& navigation, const Data& data);

    void Tick(bool& canProceed) override;
    void Pause() override;
    void Resume() override;
    // A board change: the idle time starts again.
    void Invalidate() { invalidate_ = true; }

    bool SetMergeItemsHint();

private:
    BoardPresenter& presenter_;
    BoardHintIndex& index_;
    INavigation& navigation_;
    float mergeHintWaitTime_;
    float mergeHintCooldownTime_;
    bool invalidate_ = true;
    float timeElapsedFromAction_ = 0;
    engine::Subscription invalidated_;
};

} // namespace lumvale
