#pragma once

#include <optional>
#include <string>

namespace lumvale {

// The picture laid over the lobby's postcard scene; the main screen shows it.
class IPostcardForeground {
public:
    virtual ~IPostcardForeground() = default;
    // A sprite name, or none to clear it.
    virtual void SetPostcardForeground(const std::optional<std::string>& sprite) = 0;
};

} // namespace lumvale
