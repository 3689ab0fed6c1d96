/*
 * Shows a question panel whose three controls each log an interaction and then close the popup.
 * Only the yes answer does more: between those two steps it asks the support configuration to send
 * an e-mail. The shown event is logged while the screen loads, under the same screen name as the
 * interactions, so the two can be matched.
 */
#include "extras/LeaveFeedbackPopup.h"

#include "extras/ExtrasAnalytics.h"
#include "extras/ExtrasViews.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "services/social/SupportConfig.h"
#include "shell/GameEvents.h"

#include <exception>

namespace lumvale {

namespace {

constexpr const char* ScreenName = "Feedback";

engine::GameObject& BuildFeedbackPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("LeaveFeedbackPopup", parent);
    auto& popup = root.AddComponent<LeaveFeedbackPopup>();
    popup.Transparent = true;
    extrasviews::QuestionPanel(
        root, { "Tell us more", "What could we do better? Send us an e-mail.", "Write", "No, thanks" },
        [&popup] { popup.OnClickYes(); }, [&popup] { popup.OnClickNo(); }, [&popup] { popup.OnClickClose(); });
    return root;
}

void LogInteraction(const char* element)
{
    LogExtrasEvent(ScreenInteractionEvent(ScreenName, element));
}

} // namespace

std::shared_ptr<const ScreenTemplate> LeaveFeedbackPopup::Template()
{
    return ScreenTemplate::Of<LeaveFeedbackPopup>("LeaveFeedbackPopup", BuildFeedbackPopup);
}

void LeaveFeedbackPopup::OnScreenLoading()
{
    UIScreen<EmptyIntent>::OnScreenLoading();
    LogExtrasEvent(lumvale::ScreenShownEvent(ScreenName, "screen_element", std::nullopt, "home"));
}

void LeaveFeedbackPopup::OnClickClose()
{
    LogInteraction("close");
    Close();
}

void LeaveFeedbackPopup::OnClickYes()
{
    LogInteraction("yes");
    // Without a support configuration no e-mail is started, but the answer has been logged and the
    // popup still closes.
    if (auto config = orvani::SupportConfig::Instance()) {
        // An exception that left this method would skip Close and keep the popup on screen, so a
        // failure is logged and goes no further.
        try {
            config->SendEmailToSupport();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("The support e-mail could not be opened: ") + error.what());
        }
    }
    Close();
}

// Does the same as the close cross except for the logged element, which tells a refusal from a
// dismissal.
void LeaveFeedbackPopup::OnClickNo()
{
    LogInteraction("no");
    Close();
}

} // namespace lumvale
