/*
 * Points at the reputation counter while the player has enough reputation to level up. Reputation
 * events keep canLevelUp_ current, and Tick() adds up the time the level-up has been available,
 * which a level change sets back to zero. A postcard that needs experience brings the hint at
 * once; otherwise it waits for the set time.
 */
#include "onboarding/LevelUpHintWatcher.h"

#include "board/PlayerModel.h"
#include "hud/UIResourcePresenterReputation.h"
#include "onboarding/HintManager.h"
#include "onboarding/HintSearches.h"
#include "platform/core/FrameLoop.h"
#include "progression/PostcardAlbum.h"

namespace lumvale {

LevelUpHintWatcher::LevelUpHintWatcher(HintManager& manager, PlayerModel& player, PostcardAlbum& album,
    INavigation& navigation, UIResourcePresenterReputation* reputationCounter, const Data& data)
    : player_(player)
    , album_(album)
    , navigation_(navigation)
    , reputationCounter_(reputationCounter)
    , levelUpHintWaitTime_(static_cast<float>(data.LevelUpHintWaitTime))
    , levelUpHintCooldownTime_(data.LevelUpHintCooldownTime)
{
    WatcherType = HintWatcherType::LevelUp;
    reputationUpdated_
        = player.ReputationUpdated.Subscribe([this](std::int32_t, std::int32_t) { CheckIfUserIsAbleToLevelUp(); });
    levelUpdated_ = player.LevelUpdated.Subscribe([this](std::int32_t, std::int32_t) { timeOnLevel_ = 0; });
    manager.AddWatcher(*this);
}

void LevelUpHintWatcher::Tick(bool& canProceed)
{
    // Checks once after the player has loaded, since a bar that is already full may bring no
    // reputation event. This happens even while paused.
    if (!startCheck_ && player_.IsLoaded()) {
        CheckIfUserIsAbleToLevelUp();
        startCheck_ = true;
    }
    if (paused || !canLevelUp_)
        return;
    // Time counts even when canProceed is false, but not while paused or before the bar is full.
    timeOnLevel_ += engine::FrameLoop::Current().GetClock().DeltaTime();
    if (!canProceed)
        return;
    if (IsHintOnCooldown(levelUpHintCooldownTime_)) {
        canProceed = false;
        return;
    }
    if (SetUnlockPostcardByLevelUpHint() || SetTimeLevelUpHint()) {
        ShowItemsHint();
        canProceed = false;
    }
}

void LevelUpHintWatcher::CheckIfUserIsAbleToLevelUp()
{
    canLevelUp_ = player_.ReputationProgress() >= 1.0f;
}

bool LevelUpHintWatcher::SetUnlockPostcardByLevelUpHint()
{
    if (!HintSearches::FirstMainScreen(navigation_)
        || album_.GetPostcardStatus(album_.GetCurrentPostcardId()) != PostcardStatus::NeedExperience)
        return false;
    return SetCounterHint();
}

// The time isn't reset by showing a hint. With the default 300 seconds, the first hint comes at
// 300 and repeats after each cooldown until the level changes.
bool LevelUpHintWatcher::SetTimeLevelUpHint()
{
    if (!HintSearches::FirstMainScreen(navigation_) || timeOnLevel_ < levelUpHintWaitTime_)
        return false;
    return SetCounterHint();
}

bool LevelUpHintWatcher::SetCounterHint()
{
    if (!reputationCounter_)
        return false;
    AddHintable(HintTarget::Of(*reputationCounter_), HintData::Empty());
    return true;
}

} // namespace lumvale
