/*
 * Counts the seconds since the last Invalidate() while the game screen is on top and, once the
 * wait is over, looks for one thing to point at: a ready order, then a charged producer, then the
 * skip of a selected item that is charging. Tick() drives all of it. A board change only sets a
 * flag, which a later tick turns into a fresh count. canProceed is cleared both when a hint is
 * shown and while the last one cools down.
 */
#include "onboarding/InactiveHintWatcher.h"

#include "board/BoardLogic.h"
#include "hud/BoardItemPresenter.h"
#include "hud/BoardPresenter.h"
#include "hud/CarouselOrderRibbonPresenter.h"
#include "hud/InputController.h"
#include "hud/QuickInfoPanel.h"
#include "hud/ScreenHUD.h"
#include "onboarding/BoardHintIndex.h"
#include "onboarding/HintManager.h"
#include "onboarding/HintSearches.h"
#include "platform/core/FrameLoop.h"

namespace lumvale {

InactiveHintWatcher::InactiveHintWatcher(BoardLogic& board, BoardPresenter& presenter, BoardHintIndex& index,
    PostcardAlbum& album, HintManager& manager, INavigation& navigation, const Data& data)
    : presenter_(presenter)
    , index_(index)
    , album_(album)
    , navigation_(navigation)
    , inactiveHintWaitTime_(data.InactiveHintWaitTime)
    , inactiveHintCooldownTime_(data.InactiveHintCooldownTime)
{
    WatcherType = HintWatcherType::Inactive;
    invalidated_ = board.Invalidate.Subscribe([this] { Invalidate(); });
    manager.AddWatcher(*this);
}

void InactiveHintWatcher::Tick(bool& canProceed)
{
    if (paused)
        return;
    if (!IsGameScreenOpened(navigation_)) {
        // Stopped, not dropped: no pulse may outlive the screen it pointed into.
        if (!CurrentItems().empty())
            StopHint();
        return;
    }
    // However often the flag was set between ticks, the count restarts once. It starts out true,
    // so the first unpaused tick on the game screen only zeroes the count.
    if (invalidate_) {
        invalidate_ = false;
        timeElapsedFromAction_ = 0;
        return;
    }
    timeElapsedFromAction_ += engine::FrameLoop::Current().GetClock().DeltaTime();
    // The count has already grown here, even if canProceed came in false, so a hint can follow as
    // soon as the flag is free. With a wait of 10 and frames of 0.5 seconds, the 20th counted tick
    // is the first to pass.
    if (timeElapsedFromAction_ < inactiveHintWaitTime_ || !canProceed || !presenter_.Slots())
        return;
    if (IsHintOnCooldown(inactiveHintCooldownTime_)) {
        canProceed = false;
        return;
    }
    // Evaluation stops at the first search that succeeds, so a single target is added.
    if (SetOrderHint() || SetProduceItemHint() || SetSkipCooldownHint()) {
        ShowItemsHint();
        canProceed = false;
    }
}

void InactiveHintWatcher::Pause()
{
    paused = true;
    StopHint();
}

void InactiveHintWatcher::Resume()
{
    paused = false;
    timeElapsedFromAction_ = 0;
}

bool InactiveHintWatcher::SetOrderHint()
{
    auto* ribbon = HintSearches::FindReadyOrderRibbon(navigation_, album_, orders_);
    if (!ribbon)
        return false;
    AddHintable(HintTarget::Of(*ribbon), HintData::Empty());
    return true;
}

bool InactiveHintWatcher::SetProduceItemHint()
{
    auto* view = index_.FindChargedProducer();
    if (!view)
        return false;
    AddHintable(HintTarget::Of(*view), HintData::Of<HintDataProducerItem>());
    return true;
}

// The hint goes on the quick info panel, not on the charging item itself.
bool InactiveHintWatcher::SetSkipCooldownHint()
{
    auto* screen = HintSearches::FirstGameScreen(navigation_);
    if (!screen || !screen->inputController || !screen->quickInfoPanel)
        return false;
    const auto* selected = screen->inputController->SelectedItem();
    if (!selected || !selected->PresentedItem() || !selected->PresentedItem()->IsCharging())
        return false;
    AddHintable(HintTarget::Of(*screen->quickInfoPanel), HintData::Of<HintDataSkipProducerCooldown>());
    return true;
}

} // namespace lumvale
