#pragma once

#include "onboarding/HintWatcher.h"
#include "platform/core/Event.h"

namespace lumvale {

class BoardHintIndex;
class BoardLogic;
class BoardPresenter;
class HintManager;
class Order;
class PostcardAlbum;

// After a longer idle time on the game screen, points at a ready order ribbon, a producer with a
// charge, or the selected producer's skip. Its idle time holds while another screen is on top.
class InactiveHintWatcher final : public HintWatcher {
public:
    InactiveHintWatcher(BoardLogic& board, BoardPresenter& presenter, BoardHintIndex& index, PostcardAlbum& album,
        HintManager& manager, INavigation& navigation, const Data& data);

    void Tick(bool& canProceed) override;
    void Pause() override;
    void Resume() override;
    void Invalidate() { invalidate_ = true; }

    bool SetOrderHint();
    bool SetProduceItemHint();
    bool SetSkipCooldownHint();

private:
    BoardPresenter& presenter_;
    BoardHintIndex& index_;
    PostcardAlbum& album_;
    INavigation& navigation_;
    float inactiveHintWaitTime_;
    float inactiveHintCooldownTime_;
    bool invalidate_ = true;
    float timeElapsedFromAction_ = 0;
    engine::Subscription invalidated_;
    // The order search's buffer, kept between hints.
    std::vector<std::shared_ptr<Order>> orders_;
};

} // namespace lumvale
