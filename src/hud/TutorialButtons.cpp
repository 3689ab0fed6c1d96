/*
 * Lists the tutorial ids in one static vector, built on the first call; an id added to the struct
 * must be added here too.
 */
#include "hud/TutorialButtons.h"

namespace lumvale {

const std::vector<std::string>& TutorialButtons::GetValues()
{
    static const std::vector<std::string> values { Shop, Inventory, InventoryButton, InventoryItem, InventoryQuit,
        ProducerSpeedUp, StoryOrderRibbon, StackItemPosition, UnlockChestButton, SpeedUpUnlockButton, UnbubbleButton,
        ReputationButton, LevelUpButton, RandomOrderButton };
    return values;
}

} // namespace lumvale
