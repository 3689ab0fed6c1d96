#pragma once

#include "onboarding/BoardHintIndex.h"
#include "onboarding/GridHintWatcher.h"
#include "onboarding/InactiveHintWatcher.h"
#include "onboarding/LevelUpHintWatcher.h"
#include "onboarding/MergeHintWatcher.h"
#include "onboarding/PlayButtonHintWatcher.h"

namespace lumvale {

// The scene's five hint watchers over one board index, each registered with the manager as it is
// made.
class HintWatchers {
public:
    HintWatchers(HintManager& manager, BoardLogic& board, BoardPresenter& presenter, INavigation& navigation,
        PostcardAlbum& album, PlayerModel& player, Inventory& inventory,
        UIResourcePresenterReputation* reputationCounter, const HintWatcher::Data& data);

    // A dragged item dropped on the inventory button: both idle times start again.
    void ItemDroppedOnInventory();

    MergeHintWatcher& Merge() { return merge_; }
    PlayButtonHintWatcher& PlayButton() { return playButton_; }
    GridHintWatcher& Grid() { return grid_; }
    LevelUpHintWatcher& LevelUp() { return levelUp_; }
    InactiveHintWatcher& Inactive() { return inactive_; }

private:
    BoardHintIndex index_;
    MergeHintWatcher merge_;
    PlayButtonHintWatcher playButton_;
    GridHintWatcher grid_;
    LevelUpHintWatcher levelUp_;
    InactiveHintWatcher inactive_;
};

} // namespace lumvale
