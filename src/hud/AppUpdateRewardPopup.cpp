#include "hud/AppUpdateRewardPopup.h"

#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/ScreenObject.h"

#include <string>

namespace lumvale {

namespace {

engine::GameObject& BuildPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("AppUpdateRewardPopup", parent);
    auto& popup = root.AddComponent<AppUpdateRewardPopup>();
    popup.Transparent = true;
    popup.AndroidBackClosesScreen = false;
    auto& backdrop = engine::GameObject::Create("Backdrop", &root.GetTransform());
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().color = engine::Color::FromBytes(0, 0, 0, 150);
    auto& panel = engine::GameObject::Create("Panel", &root.GetTransform());
    panel.AddComponent<engine::RectTransform>().SetSizeDelta({ 860, 640 });
    panel.AddComponent<engine::Image>().color = engine::Color::FromBytes(250, 243, 228);

    auto& text = engine::GameObject::Create("Rewards", &panel.GetTransform());
    auto& rect = text.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ 800, 360 });
    rect.SetAnchoredPosition({ 0, 60 });
    auto& label = text.AddComponent<engine::Label>();
    label.SetFontSize(44);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = engine::Color::FromBytes(60, 48, 40);
    label.raycastTarget = false;
    popup.rewardsLabel = &label;

    auto& claim = ControlTemplates::Button(panel.GetTransform(), "ClaimButton", "Claim");
    static_cast<engine::RectTransform&>(claim.GetTransform()).SetAnchoredPosition({ 0, -230 });
    claim.onClick.AddListener([&popup] { popup.Claim(); });
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> AppUpdateRewardPopup::Template()
{
    return ScreenTemplate::Of<AppUpdateRewardPopup>("AppUpdateRewardPopup", BuildPopup);
}

void AppUpdateRewardPopup::OnScreenLoading()
{
    UIScreen<AppUpdateRewardPopupIntent>::OnScreenLoading();
    std::string text = "Thank you for updating!";
    for (const auto& reward : Intent ? Intent->Rewards : std::vector<RewardConfig> {})
        text += "\n" + reward.ToString();
    if (rewardsLabel)
        rewardsLabel->SetText(text);
}

void AppUpdateRewardPopup::Claim()
{
    // One payment, however often the button is pressed while the popup closes.
    if (claimed_)
        return;
    claimed_ = true;
    if (claimRewards && Intent)
        claimRewards(Intent->Rewards);
    closeTaskResult = true;
    Close();
}

} // namespace lumvale
