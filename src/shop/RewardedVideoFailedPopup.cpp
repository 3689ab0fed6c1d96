/*
 * Builds the popup in code and closes it from its one button. Template passes BuildPopup to the
 * screen system, the builder stores the button in the component, and Start attaches the click to
 * it.
 */
#include "shop/RewardedVideoFailedPopup.h"

#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

engine::GameObject& BuildPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("RewardedVideoFailedPopup", parent, true);
    auto& popup = root.AddComponent<RewardedVideoFailedPopup>();
    ScreenPieces::Backdrop(root.GetTransform());
    // Counted from the panel's centre, the title covers 100 to 240, the message -70 to 70 and the
    // button -250 to -130. They don't overlap and stay within the panel's 280 either way, so a
    // taller text needs the others moved.
    auto& panel = ScreenPieces::Panel(root.GetTransform(), "Panel", { 860, 560 }).GetTransform();
    ScreenPieces::Text(panel, "Title", { 0, 170 }, { 800, 140 }, Theme::Type::Heading, "Video unavailable");
    ScreenPieces::Text(panel, "Message", {}, { 800, 140 }, Theme::Type::Body,
        "The video could not be played.\nPlease try again later.");

    auto& close = engine::GameObject::Create("CloseButton", &panel);
    auto& rect = close.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ 360, 120 });
    rect.SetAnchoredPosition({ 0, -190 });
    close.AddComponent<engine::Image>().color = Theme::Palette::Action();
    // Start relies on this pointer; left null, the popup would open with a button that does
    // nothing.
    popup.closeButton = &close.AddComponent<engine::Button>();
    auto& label = ScreenPieces::Text(close.GetTransform(), "Label", {}, { 360, 120 }, Theme::Type::Message, "OK");
    label.color = Theme::Palette::OnAction();
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> RewardedVideoFailedPopup::Template()
{
    // Passes the builder itself, not a finished object.
    return ScreenTemplate::Of<RewardedVideoFailedPopup>("RewardedVideoFailedPopup", BuildPopup);
}

void RewardedVideoFailedPopup::Start()
{
    if (closeButton)
        closeButton->onClick.AddListener([this] { Close(); });
}

} // namespace lumvale
