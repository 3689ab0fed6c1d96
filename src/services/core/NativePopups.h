#pragma once

#include "platform/core/Task.h"

#include <functional>
#include <string>

namespace orvani {

// Native message dialogs of the device.
class NativePopups {
public:
    // One button; completes with true (and calls the callback with true) when closed.
    static engine::Task<bool> ShowPopup(
        std::string title, std::string message, std::string yesButtonText, std::function<void(bool)> callback);
    // One button; completes when closed: true only when its button closed it, false when dismissed.
    static engine::Task<bool> ShowMessage(std::string title, std::string message, std::string buttonText);
    // Two buttons; true when the yes button was chosen.
    static engine::Task<bool> ShowPopup(std::string title, std::string message, std::string yesButtonText,
        std::string noButtonText, std::function<void(bool)> callback);
};

} // namespace orvani
