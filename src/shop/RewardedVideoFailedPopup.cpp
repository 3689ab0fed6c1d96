#include "shop/RewardedVideoFailedPopup.h"

#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "screenkit/ScreenObject.h"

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
    dim.AddComponent<engine::Image>().color = engine::Color { 0, 0, 0, 0.6f };

    auto& panel = engine::GameObject::Create("Panel", &root.GetTransform());
    panel.AddComponent<engine::RectTransform>().SetSizeDelta({ 860, 560 });
    panel.AddComponent<engine::Image>().color = engine::Color { 0.98f, 0.94f, 0.86f, 1 };
    const auto ink = engine::Color::FromBytes(60, 48, 40);
    AddLabel(panel, "Title", "Video unavailable", 64, ink).SetAnchoredPosition({ 0, 170 });
    AddLabel(panel, "Message", "The video could not be played.\nPlease try again later.", 44, ink);

    auto& close = engine::GameObject::Create("CloseButton", &panel.GetTransform());
    auto& rect = close.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ 360, 120 });
    rect.SetAnchoredPosition({ 0, -190 });
    close.AddComponent<engine::Image>().color = engine::Color { 0.36f, 0.67f, 0.33f, 1 };
    popup.closeButton = &close.AddComponent<engine::Button>();
    AddLabel(close, "Label", "OK", 52, engine::Color::White());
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
