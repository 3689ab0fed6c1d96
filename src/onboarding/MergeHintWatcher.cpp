/*
 * Adds up idle time on each tick and hints at a mergeable pair once the wait time is reached. A
 * board change only sets a flag, which the next unpaused tick turns into a restart of the count;
 * leaving the game screen restarts it too.
 */
#include "onboarding/MergeHintWatcher.h"

#include "board/BoardLogic.h"
#include "hud/BoardItemPresenter.h"
#include "hud/BoardPresenter.h"
#include "onboarding/BoardHintIndex.h"
#include "onboarding/HintManager.h"
#include "platform/core/FrameLoop.h"

namespace lumvale {

MergeHintWatcher::MergeHintWatcher(BoardLogic& board, BoardPresenter& presenter, BoardHintIndex& index,
    HintManager& manager, INavigation& navigation, const Data& data)
    : presenter_(presenter)
    , index_(index)
    , navigation_(navigation)
    , mergeHintWaitTime_(data.MergeHintWaitTime)
    , mergeHintCooldownTime_(data.MergeHintCooldownTime)
{
    WatcherType = HintWatcherType::Merge;
    invalidated_ = board.Invalidate.Subscribe([this] { Invalidate(); });
    manager.AddWatcher(*this);
}

void MergeHintWatcher::Tick(bool&)
{
    if (paused)
        return;
    if (invalidate_ || !IsGameScreenOpened(navigation_)) {
        invalidate_ = false;
        timeElapsedFromAction_ = 0;
        return;
    }
    timeElapsedFromAction_ += engine::FrameLoop::Current().GetClock().DeltaTime();
    // The elapsed time is not reset after a hint, so while the player stays idle the cooldown
    // alone spaces the repeats. The pair is looked up last, because finding one also adds it to
    // the hint.
    if (timeElapsedFromAction_ >= mergeHintWaitTime_ && presenter_.Slots() && !IsHintOnCooldown(mergeHintCooldownTime_)
        && SetMergeItemsHint())
        ShowItemsHint();
}

void MergeHintWatcher::Pause()
{
    paused = true;
    StopHint();
}

void MergeHintWatcher::Resume()
{
    paused = false;
    // Time gathered before the pause does not count towards the next hint.
    timeElapsedFromAction_ = 0;
}

bool MergeHintWatcher::SetMergeItemsHint()
{
    BoardHintIndex::Pair pair;
    if (!index_.FindMergePair(pair))
        return false;
    AddHintables({ HintTarget::Of(*pair.first), HintTarget::Of(*pair.second) }, HintData::Empty());
    return true;
}

} // namespace lumvale
