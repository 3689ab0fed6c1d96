#pragma once

#include "services/analytics/Event.h"

#include <functional>
#include <optional>
#include <string>

namespace lumvale {

// A message popup with a yes button and an optional no button. A key that is set wins over its literal.
struct SimplePopupIntent {
    bool HasNoButton = true;
    std::string Title = "Warning";
    std::string Message;
    std::string YesButtonText = "Yes";
    std::string NoButtonText = "No";
    std::string TitleKey;
    std::string MessageKey;
    std::string YesButtonTextKey;
    std::string NoButtonTextKey;
    std::function<void()> YesButtonAction;
    std::function<void()> NoButtonAction;
    std::optional<orvani::analytics::Event> ScreenShownEvent;
};

} // namespace lumvale
