#pragma once

#include "onboarding/HintWatcher.h"
#include "platform/core/Event.h"

namespace lumvale {

class HintManager;
class PlayerModel;
class PostcardAlbum;
class UIResourcePresenterReputation;

// While the experience bar is full, points at the level counter: at once when the next postcard
// waits for a level, otherwise after the level-up stayed untaken for a while.
class LevelUpHintWatcher final : public HintWatcher {
public:
    // The counter may be absent (a scene without the top bar): nothing is hinted then.
    LevelUpHintWatcher(HintManager& manager, PlayerModel& player, PostcardAlbum& album, INavigation& navigation,
        UIResourcePresenterReputation* reputationCounter, const Data& data);

    void Tick(bool& canProceed) override;
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }

    void CheckIfUserIsAbleToLevelUp();
    bool SetUnlockPostcardByLevelUpHint();
    bool SetTimeLevelUpHint();
    bool IsPaused() const { return paused; }

private:
    bool SetCounterHint();

    PlayerModel& player_;
    PostcardAlbum& album_;
    INavigation& navigation_;
    UIResourcePresenterReputation* reputationCounter_;
    float timeOnLevel_ = 0;
    bool canLevelUp_ = false;
    bool startCheck_ = false;
    float levelUpHintWaitTime_;
    float levelUpHintCooldownTime_;
    engine::Subscription reputationUpdated_;
    engine::Subscription levelUpdated_;
};

} // namespace lumvale
