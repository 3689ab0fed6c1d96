/*
 * Builds a text panel in code, with its background, label and animation clips, and lets the text
 * be changed later. Build leaves it at alpha 0 with automatic play off, so it stays unseen until
 * something else shows it.
 */
#include "postcards/PostcardMessage.h"

#include "platform/anim/Animation.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/StockClips.h"
#include "screenkit/Theme.h"

namespace lumvale {

// The returned component lives on the new root object, so the reference is good only as long as
// that object. Neither the panel nor the label is a raycast target, so pointer input is not caught
// by the message.
PostcardMessage& PostcardMessage::Build(engine::Transform& parent, const std::string& name, const std::string& text)
{
    auto& root = engine::GameObject::Create(name, &parent);
    root.AddComponent<engine::RectTransform>().SetSizeDelta({ 860, 180 });
    auto& panel = root.AddComponent<engine::Image>();
    panel.color = Theme::Palette::Sheet();
    panel.raycastTarget = false;
    root.AddComponent<engine::CanvasGroup>().alpha = 0;
    auto& clips = root.AddComponent<engine::Animation>();
    clips.playAutomatically = false;
    auto& message = root.AddComponent<PostcardMessage>();
    message.offAnimation = StockClips::NotificationOff();
    message.openAnimation = StockClips::NotificationOpen();
    message.closeAnimation = StockClips::NotificationClose();

    auto& textObject = engine::GameObject::Create("Text", &root.GetTransform());
    textObject.AddComponent<engine::RectTransform>().Stretch();
    auto& label = textObject.AddComponent<engine::Label>();
    label.SetFontSize(Theme::Type::Body);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = Theme::Palette::Ink();
    label.raycastTarget = false;
    // Must come before SetText, which drops the text while there is no label.
    message.label = &label;
    message.SetText(text);
    return message;
}

void PostcardMessage::SetText(const std::string& text)
{
    if (label)
        label->SetText(text);
}

} // namespace lumvale
