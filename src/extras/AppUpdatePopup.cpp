/*
 * Shows a popup that offers a game update and lists its rewards. BuildPopup puts the screen
 * together, Initialize hands in the preferences, and OnScreenLoading fills in the text from the
 * intent. Update stores the promised rewards with the app version, opens the store and closes the
 * popup; Later just closes it.
 */
#include "extras/AppUpdatePopup.h"

#include "extras/MessagePanel.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/ScreenObject.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "shell/LocalStoragePrefs.h"
#include "shell/OpenStoreExtension.h"

#include <nlohmann/json.hpp>

#include <string>

namespace lumvale {

namespace {

engine::GameObject& BuildPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("AppUpdatePopup", parent);
    auto& popup = root.AddComponent<AppUpdatePopup>();
    popup.Transparent = true;
    const auto panel = BuildMessagePanel(root, "New version", "");
    // The panel starts with an empty message; its label is kept so that OnScreenLoading can write
    // the reward list into it.
    popup.rewardsLabel = panel.message;
    auto& update = ControlTemplates::Button(*panel.panel, "UpdateButton", "Update");
    static_cast<engine::RectTransform&>(update.GetTransform()).SetAnchoredPosition({ 210, -250 });
    // The handler captures the popup by reference, so the button must not outlive it.
    update.onClick.AddListener([&popup] { popup.OnUpdateClick(); });
    auto& later = ControlTemplates::Button(*panel.panel, "LaterButton", "Later");
    static_cast<engine::RectTransform&>(later.GetTransform()).SetAnchoredPosition({ -210, -250 });
    later.onClick.AddListener([&popup] { popup.Close(); });
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> AppUpdatePopup::Template()
{
    return ScreenTemplate::Of<AppUpdatePopup>("AppUpdatePopup", BuildPopup);
}

void AppUpdatePopup::Initialize(LocalStoragePrefs& prefs)
{
    prefs_ = &prefs;
}

void AppUpdatePopup::OnScreenLoading()
{
    UIScreen<SoftUpdateIntent>::OnScreenLoading();
    std::string text = "Update the game and get:";
    // Without an intent the loop runs over an empty list and only the heading is shown.
    for (const auto& reward : Intent ? Intent->Rewards : std::vector<RewardConfig> {})
        text += "\n" + reward.ToString();
    if (rewardsLabel)
        rewardsLabel->SetText(text);
}

void AppUpdatePopup::OnUpdateClick()
{
    // Saved before the store opens, because the game may go to the background there and not come
    // back.
    UpdatePrefsData();
    OpenStoreExtension::OpenStore();
    Close();
}

void AppUpdatePopup::UpdatePrefsData()
{
    // Without preferences or an intent nothing is stored, yet OnUpdateClick still opens the store
    // and closes the popup.
    if (!prefs_ || !Intent)
        return;
    std::vector<nlohmann::json> rewards;
    for (const auto& reward : Intent->Rewards)
        rewards.push_back(reward);
    // Replaces the stored list instead of adding to it, so only the rewards of the latest accepted
    // offer remain.
    prefs_->Data().RewardsForSoftUpdate = std::move(rewards);
    // This is the version the app reports at the click, before the update is installed.
    prefs_->Data().SoftUpdateVersion = orvani::SDK::Stats().AppVersion();
    prefs_->Save();
}

} // namespace lumvale
