#pragma once

#include <map>
#include <optional>
#include <string>

namespace lumvale {

// The analytics events the kit's popups send through the facade's analytics module; nothing when
// no module is installed.
class KitAnalytics {
public:
    using Payload = std::map<std::string, std::optional<std::string>>;

    static void LogEvent(const std::string& name, Payload payload);
    // "Screen_Shown" for a screen, with an argument and the payload.
    static void LogScreenShown(const std::string& screenName, const std::string& argumentType,
        const std::string& argumentValue, Payload payload);
    // "Screen_Interaction" with the element used ("accept", "decline"...).
    static void LogScreenInteraction(const std::string& screenName, const std::string& element, Payload payload);
};

} // namespace lumvale
