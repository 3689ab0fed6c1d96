#pragma once

#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <functional>
#include <memory>

namespace lumvale {

struct NoInternetConnectionOnAppStartPopupIntent {
    // The start-up step to try again.
    std::function<void()> RetryAction;
};

// Start-up could not reach the server or fetch the configuration; Retry runs the step again and
// closes the popup.
class NoInternetConnectionOnAppStartPopup : public UIScreen<NoInternetConnectionOnAppStartPopupIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    void OnRetryClick();
    std::optional<orvani::analytics::Event> ScreenShownEvent() override;
};

} // namespace lumvale
