/*
 * Builds the hint watchers around one shared board index and, when an item lands on the inventory
 * button, invalidates the two that time idleness.
 */
#include "onboarding/HintWatchers.h"

namespace lumvale {

// Members are built in declaration order, so index_ exists before merge_, grid_ and inactive_ take
// it, and it outlives them.
HintWatchers::HintWatchers(HintManager& manager, BoardLogic& board, BoardPresenter& presenter, INavigation& navigation,
    PostcardAlbum& album, PlayerModel& player, Inventory& inventory, UIResourcePresenterReputation* reputationCounter,
    const HintWatcher::Data& data)
    : index_(board, presenter)
    , merge_(board, presenter, index_, manager, navigation, data)
    , playButton_(manager, navigation, album, data)
    , grid_(manager, board, navigation, album, presenter, index_, player, inventory, data)
    , levelUp_(manager, player, album, navigation, reputationCounter, data)
    , inactive_(board, presenter, index_, album, manager, navigation, data)
{ }

void HintWatchers::ItemDroppedOnInventory()
{
    merge_.Invalidate();
    inactive_.Invalidate();
}

} // namespace lumvale
