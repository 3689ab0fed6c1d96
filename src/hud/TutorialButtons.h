#pragma once

#include <string>
#include <vector>

namespace lumvale {

// The fixed ids of the UI elements tutorials raise and point at; each equals its own name.
struct TutorialButtons {
    static constexpr const char* Shop = "Shop";
    static constexpr const char* Inventory = "Inventory";
    static constexpr const char* InventoryButton = "InventoryButton";
    static constexpr const char* InventoryItem = "InventoryItem";
    static constexpr const char* InventoryQuit = "InventoryQuit";
    static constexpr const char* ProducerSpeedUp = "ProducerSpeedUp";
    static constexpr const char* StoryOrderRibbon = "StoryOrderRibbon";
    static constexpr const char* StackItemPosition = "StackItemPosition";
    static constexpr const char* UnlockChestButton = "UnlockChestButton";
    static constexpr const char* SpeedUpUnlockButton = "SpeedUpUnlockButton";
    static constexpr const char* UnbubbleButton = "UnbubbleButton";
    static constexpr const char* ReputationButton = "ReputationButton";
    static constexpr const char* LevelUpButton = "LevelUpButton";
    static constexpr const char* RandomOrderButton = "RandomOrderButton";

    // Every id in declaration order: the choices a template's target id is picked from.
    static const std::vector<std::string>& GetValues();
};

} // namespace lumvale
