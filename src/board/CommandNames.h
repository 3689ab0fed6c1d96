#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumvale {

// The board commands' names as the debug console shows them, each in its colour.
class CommandNames {
public:
    static const std::string& ActiveProduce();
    static const std::string& BreakBubble();
    static const std::string& Collect();
    static const std::string& CreateItem();
    static const std::string& Destroy();
    static const std::string& FlyToOrderRibbon();
    static const std::string& Merge();
    static const std::string& PassiveProduce();
    static const std::string& ResourceFlyToTopBar();
    static const std::string& Sell();
    static const std::string& SlotState();
    static const std::string& Swap();
    static const std::string& TakeOutFromInventory();
    static const std::string& UnlockChest();

    // "<color=#RRGGBB>text</color>"; `rgb` is 0xRRGGBB.
    static std::string ConvertToColoredString(std::uint32_t rgb, std::string_view text);
};

} // namespace lumvale
