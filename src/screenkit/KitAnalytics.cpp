/*
 * Forwards kit events to the analytics module, looked up again on each call, and drops them when
 * there is none. The three methods differ in which optional slots of the module's LogEvent they
 * fill.
 */
#include "screenkit/KitAnalytics.h"

#include "services/core/SDK.h"

namespace lumvale {

void KitAnalytics::LogEvent(const std::string& name, Payload payload)
{
    if (auto* analytics = orvani::SDK::Analytics())
        analytics->LogEvent(
            name, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::move(payload), std::nullopt);
}

void KitAnalytics::LogScreenShown(
    const std::string& screenName, const std::string& argumentType, const std::string& argumentValue, Payload payload)
{
    // The game type is read from the module itself, and is sent here but left empty for
    // interactions.
    if (auto* analytics = orvani::SDK::Analytics())
        analytics->LogEvent("Screen_Shown", argumentType, argumentValue, analytics->GameType(), screenName,
            std::move(payload), std::nullopt);
}

void KitAnalytics::LogScreenInteraction(const std::string& screenName, const std::string& element, Payload payload)
{
    if (auto* analytics = orvani::SDK::Analytics())
        analytics->LogEvent("Screen_Interaction", "screen_element", element, std::nullopt, screenName,
            std::move(payload), std::nullopt);
}

} // namespace lumvale
