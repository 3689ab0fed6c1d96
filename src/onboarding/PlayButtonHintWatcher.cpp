/*
 * Checks on each tick whether the player is at one exact point of progress and, if so, hints at
 * the Play button of the lobby on top. The shared flag is cleared when this hint is shown or
 * cooling down, and left as it came otherwise.
 */
#include "onboarding/PlayButtonHintWatcher.h"

#include "hud/HintableObject.h"
#include "onboarding/HintManager.h"
#include "postcards/MetagameScreen.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/INavigation.h"

namespace lumvale {

PlayButtonHintWatcher::PlayButtonHintWatcher(
    HintManager& manager, INavigation& navigation, PostcardAlbum& album, const Data& data)
    : navigation_(navigation)
    , album_(album)
    , playButtonHintCooldownTime_(data.PlayButtonHintCooldownTime)
{
    WatcherType = HintWatcherType::PlayButton;
    manager.AddWatcher(*this);
    Pause();
}

void PlayButtonHintWatcher::Tick(bool& canProceed)
{
    const auto& postcard = album_.CurrentPostcard();
    if (!postcard || paused)
        return;
    const auto* config = postcard->Config();
    // Both tests are for equality: with no order completed, or with two, there is no hint.
    if (!config || config->Position != HintPostcardCount
        || postcard->Data().CompletedOrderIds.size() != static_cast<std::size_t>(HintOrderCompleteCount))
        return;
    // The flag is cleared during the cooldown too, so the gap between two pulses stays claimed by
    // this hint.
    if (IsHintOnCooldown(playButtonHintCooldownTime_)) {
        canProceed = false;
        return;
    }
    if (SetPlayButtonHintAnimation()) {
        ShowItemsHint();
        canProceed = false;
    }
}

bool PlayButtonHintWatcher::SetPlayButtonHintAnimation()
{
    const auto& stack = navigation_.Stack();
    auto* lobby = stack.empty() ? nullptr : dynamic_cast<MetagameScreen*>(stack.back().Get());
    if (!lobby || !lobby->playButtonHint)
        return false;
    AddHintable(HintTarget::Of(*lobby->playButtonHint), HintData::Empty());
    return true;
}

} // namespace lumvale
