/*
 * Builds the coloured command names that the commands put at the start of their ToString text.
 * Each accessor is generated by one macro and keeps its finished string for later calls.
 */
#include "board/CommandNames.h"

#include <fmt/format.h>

namespace lumvale {

namespace {
constexpr std::uint32_t green = 0x00FF00;
constexpr std::uint32_t blue = 0x0000FF;
constexpr std::uint32_t cyan = 0x00FFFF;
constexpr std::uint32_t red = 0xFF0000;
constexpr std::uint32_t magenta = 0xFF00FF;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t grey = 0x808080;
constexpr std::uint32_t yellow = 0xFFEB04;
} // namespace

std::string CommandNames::ConvertToColoredString(std::uint32_t rgb, std::string_view text)
{
    // The mask drops anything above 24 bits, and the format pads to six digits: blue, 0x0000FF,
    // gives "#0000FF" and not "#FF".
    return fmt::format("<color=#{:06X}>{}</color>", rgb & 0xFFFFFF, text);
}

// The function-local static is built on the first call, and C++ makes that initialisation
// thread-safe. Later calls return a reference to the same string. Each property must also be
// declared in the class.
#define LUMVALE_COMMAND_NAME(property, colour, text)                                                                   \
    const std::string& CommandNames::property()                                                                        \
    {                                                                                                                  \
        static const std::string name = ConvertToColoredString(colour, text);                                          \
        return name;                                                                                                   \
    }

// The shown text is given separately from the accessor's name and need not match it: UnlockChest
// shows "UnlockCommand", and ResourceFlyToTopBar has no "Command" ending.
LUMVALE_COMMAND_NAME(ActiveProduce, green, "ActiveProduceCommand")
LUMVALE_COMMAND_NAME(BreakBubble, blue, "BreakBubbleCommand")
LUMVALE_COMMAND_NAME(Collect, green, "CollectCommand")
LUMVALE_COMMAND_NAME(CreateItem, cyan, "CreateItemCommand")
LUMVALE_COMMAND_NAME(Destroy, red, "DestroyCommand")
LUMVALE_COMMAND_NAME(FlyToOrderRibbon, magenta, "FlyToOrderRibbonCommand")
LUMVALE_COMMAND_NAME(Merge, white, "MergeCommand")
LUMVALE_COMMAND_NAME(PassiveProduce, green, "PassiveProduceCommand")
LUMVALE_COMMAND_NAME(ResourceFlyToTopBar, black, "ResourceFlyToTopBar")
LUMVALE_COMMAND_NAME(Sell, green, "SellCommand")
LUMVALE_COMMAND_NAME(SlotState, grey, "SlotStateCommand")
LUMVALE_COMMAND_NAME(Swap, yellow, "SwapCommand")
LUMVALE_COMMAND_NAME(TakeOutFromInventory, green, "TakeOutFromInventoryCommand")
LUMVALE_COMMAND_NAME(UnlockChest, green, "UnlockCommand")

#undef LUMVALE_COMMAND_NAME

} // namespace lumvale
