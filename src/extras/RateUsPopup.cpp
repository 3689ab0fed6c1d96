/*
 * Asks the player for a rating and turns the tap into a boolean that other code can await. Loading
 * records that the question was shown and creates the completion source; the click handlers then
 * log, act and complete it through Decide. Yes also requests the native review.
 */
#include "extras/RateUsPopup.h"

#include "extras/ExtrasAnalytics.h"
#include "extras/ExtrasViews.h"
#include "platform/device/AppInfo.h"
#include "platform/scene/GameObject.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "services/core/NativeReviewRequest.h"
#include "services/storage/PreferencesEx.h"
#include "shell/GameEvents.h"

namespace lumvale {

namespace {

constexpr const char* ScreenName = "Pre_Rate_Us";
constexpr const char* StorePagePrefix = "https://play.google.com/store/apps/details?id=";

engine::GameObject& BuildRateUsPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("RateUsPopup", parent);
    auto& popup = root.AddComponent<RateUsPopup>();
    popup.Transparent = true;
    extrasviews::QuestionPanel(
        root, { "Enjoying the game?", "Would you rate us in the store?", "Yes", "No" },
        [&popup] { popup.OnClickYes(); }, [&popup] { popup.OnClickNo(); }, [&popup] { popup.OnClickClose(); });
    return root;
}

void LogInteraction(const char* element)
{
    LogExtrasEvent(ScreenInteractionEvent(ScreenName, element));
}

} // namespace

std::shared_ptr<const ScreenTemplate> RateUsPopup::Template()
{
    return ScreenTemplate::Of<RateUsPopup>("RateUsPopup", BuildRateUsPopup);
}

std::optional<engine::Task<bool>> RateUsPopup::DecisionTask() const
{
    if (!decisionTcs_)
        return std::nullopt;
    return decisionTcs_->GetTask();
}

void RateUsPopup::OnScreenLoading()
{
    BaseScreen<EmptyIntent>::OnScreenLoading();
    auto& store = orvani::PreferencesEx::Store();
    store.SetInt(RateUsShownKey, 1);
    store.Save();
    LogExtrasEvent(lumvale::ScreenShownEvent(ScreenName, "screen_element", std::nullopt, "home"));
    // Created on load, which is why DecisionTask has nothing to give earlier.
    decisionTcs_.emplace();
}

// The first answer stands. After No the popup stays open, so a later Close tap calls this with
// true, and TrySetResult leaves the earlier false in place.
void RateUsPopup::Decide(bool decision)
{
    if (decisionTcs_)
        decisionTcs_->TrySetResult(decision);
}

void RateUsPopup::OnClickClose()
{
    LogInteraction("close");
    // Closing comes before the decision, so code awaiting the task resumes with the close already
    // requested.
    Close();
    Decide(true);
}

void RateUsPopup::OnClickYes()
{
    LogInteraction("yes");
    OpenNativeRateUsPopup();
    Close();
    Decide(true);
}

// There is no Close call here, unlike the other two answers.
void RateUsPopup::OnClickNo()
{
    LogInteraction("no");
    Decide(false);
}

void RateUsPopup::OpenNativeRateUsPopup()
{
    // The review's result is dropped by the empty callback, so the decision and the event below do
    // not depend on what the player does there.
    orvani::NativeReviewRequest::RequestAndroidReview("Rate Pebblewick", "Are you enjoying our game?", "Yes", "Later",
        "No", StorePagePrefix + engine::AppInfo::Current().BundleId(), [](const std::string&) {});
    LogExtrasEvent(lumvale::ScreenShownEvent("Rate_Us", "screen_element", std::nullopt, "home"));
}

} // namespace lumvale
