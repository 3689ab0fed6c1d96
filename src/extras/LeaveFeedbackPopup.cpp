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
    auto& panel = extrasviews::Panel(root, { 880, 640 });
    extrasviews::Text(panel, "Title", "<b>Tell us more</b>", { 0, 220 }, { 800, 100 }, 60);
    extrasviews::Text(panel, "Message", "What could we do better? Send us an e-mail.", { 0, 60 }, { 780, 160 }, 44);
    extrasviews::Button(panel, "YesButton", "Write", { 200, -160 }, { 340, 110 }).onClick.AddListener([&popup] {
        popup.OnClickYes();
    });
    extrasviews::Button(panel, "NoButton", "No, thanks", { -200, -160 }, { 340, 110 }).onClick.AddListener([&popup] {
        popup.OnClickNo();
    });
    extrasviews::Button(panel, "CloseButton", "X", { 380, 260 }, { 90, 90 }).onClick.AddListener([&popup] {
        popup.OnClickClose();
    });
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
    if (auto config = orvani::SupportConfig::Instance()) {
        try {
            config->SendEmailToSupport();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("The support e-mail could not be opened: ") + error.what());
        }
    }
    Close();
}

void LeaveFeedbackPopup::OnClickNo()
{
    LogInteraction("no");
    Close();
}

} // namespace lumvale
