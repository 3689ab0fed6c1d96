#include "shop/RewardedVideoFailedPopup.h"

#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

engine::RectTransform& AddLabel(
    engine::GameObject& parent, const char* name, const char* text, int size, engine::Color color)
{
    auto& object = engine::GameObject::Create(name, &parent.GetTransform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ 800, 140 });
    auto& label = object.AddComponent<engine::Label>();
    label.SetFontSize(size);
    label.SetAlignment(engine::TextAlignment::Center);
    label.SetText(text);
    label.color = color;
    return rect;
}

engine::GameObject& BuildPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("RewardedVideoFailedPopup", parent, true);
    auto& popup = root.AddComponent<RewardedVideoFailedPopup>();
    auto& dim = engine::GameObject::Create("Dim", &root.GetTransform());
    dim.AddComponent<engine::RectTransform>().Stretch();
    dim.AddComponent<engine::Image>().color = Theme::Palette::Dim();

    auto& panel = engine::GameObject::Create("Panel", &root.GetTransform());
    panel.AddComponent<engine::RectTransform>().SetSizeDelta({ 860, 560 });
    panel.AddComponent<engine::Image>().color = Theme::Palette::Paper();
    const auto ink = Theme::Palette::Ink();
    AddLabel(panel, "Title", "Video unavailable", Theme::Type::Heading, ink).SetAnchoredPosition({ 0, 170 });
    AddLabel(panel, "Message", "The video could not be played.\nPlease try again later.", Theme::Type::Body, ink);

    auto& close = engine::GameObject::Create("CloseButton", &panel.GetTransform());
    auto& rect = close.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ 360, 120 });
    rect.SetAnchoredPosition({ 0, -190 });
    close.AddComponent<engine::Image>().color = Theme::Palette::Action();
    popup.closeButton = &close.AddComponent<engine::Button>();
    AddLabel(close, "Label", "OK", Theme::Type::Message, Theme::Palette::OnAction());
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> RewardedVideoFailedPopup::Template()
{
    return ScreenTemplate::Of<RewardedVideoFailedPopup>("RewardedVideoFailedPopup", BuildPopup);
}

void RewardedVideoFailedPopup::Start()
{
    if (closeButton)
        closeButton->onClick.AddListener([this] { Close(); });
}

} // namespace lumvale
