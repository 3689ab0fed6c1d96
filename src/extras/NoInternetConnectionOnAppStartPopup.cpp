/*
 * Shows the offline message with a Retry button that runs the action carried by the intent. A
 * click goes through OnRetryClick in a fixed order: log the interaction, run the action, close the
 * popup. The shown event and the interaction share ScreenName, so both are reported for the same
 * screen.
 */
#include "extras/NoInternetConnectionOnAppStartPopup.h"

#include "extras/MessagePanel.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/ScreenObject.h"
#include "services/analytics/Analytics.h"
#include "shell/GameEvents.h"

namespace lumvale {

namespace {

constexpr const char* ScreenName = "Block_Offline";

engine::GameObject& BuildPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("NoInternetConnectionOnAppStartPopup", parent);
    auto& popup = root.AddComponent<NoInternetConnectionOnAppStartPopup>();
    popup.Transparent = true;
    // The back key would take the popup away without running RetryAction, so Retry is left as the
    // way on.
    popup.AndroidBackClosesScreen = false;
    const auto panel = BuildMessagePanel(root, "No Internet", "Please check your Internet connection and try again");
    auto& retry = ControlTemplates::Button(*panel.panel, "RetryButton", "Retry");
    static_cast<engine::RectTransform&>(retry.GetTransform()).SetAnchoredPosition({ 0, -250 });
    retry.onClick.AddListener([&popup] { popup.OnRetryClick(); });
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> NoInternetConnectionOnAppStartPopup::Template()
{
    return ScreenTemplate::Of<NoInternetConnectionOnAppStartPopup>("NoInternetConnectionOnAppStartPopup", BuildPopup);
}

void NoInternetConnectionOnAppStartPopup::OnRetryClick()
{
    // The retry click is reported as the element "close"; a change to that text changes what the
    // analytics receive.
    if (auto* analytics = orvani::Analytics::Instance())
        analytics->LogEvent(lumvale::ScreenInteractionEvent(ScreenName, "close",
            MergeEvent::Payload { { "source",
                "home" } }).ToEvent());
    // The intent may be absent and its function empty, and calling an empty std::function throws.
    // In either case the click just closes the popup.
    if (Intent && Intent->RetryAction)
        Intent->RetryAction();
    // The action has already been called when the popup closes, so it starts with the popup still
    // open.
    Close();
}

std::optional<orvani::analytics::Event> NoInternetConnectionOnAppStartPopup::ScreenShownEvent()
{
    return lumvale::ScreenShownEvent(ScreenName, "screen_element", std::nullopt, "home").ToEvent();
}

} // namespace lumvale
