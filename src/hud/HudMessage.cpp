/*
 * Builds a message as a fixed-size image with a stretched label child, then hands its
 * HideableElement the four clips for its states. The new object hangs under the given parent; the
 * caller gets just a reference.
 */
#include "hud/HudMessage.h"

#include "hud/HideableElement.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/Theme.h"

namespace lumvale {

HideableElement& BuildHudMessage(engine::Transform& parent, const std::string& name, const std::string& text)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ 520, 90 });
    auto& background = object.AddComponent<engine::Image>();
    background.color = Theme::Palette::Notice();
    // Background and label both ignore raycasts. InventoryButton hangs its messages under itself,
    // and InputController::ProbeCanvas climbs from a hit to its parents, so a message that took
    // hits would count as the inventory button.
    background.raycastTarget = false;
    auto& label = engine::GameObject::Create("Text", &object.GetTransform());
    label.AddComponent<engine::RectTransform>().Stretch();
    auto& textLabel = label.AddComponent<engine::Label>();
    textLabel.SetText(text);
    textLabel.SetFontSize(Theme::Type::Label);
    textLabel.SetMinFontSize(Theme::Type::Least);
    textLabel.SetAlignment(engine::TextAlignment::Center);
    textLabel.raycastTarget = false;
    // No clip starts by itself; playing is left to the HideableElement.
    object.AddComponent<engine::Animation>().playAutomatically = false;
    auto& message = object.AddComponent<HideableElement>();
    message.offAnimation = engine::ClipLibrary::Get("Hud/MessageOff");
    message.openAnimation = engine::ClipLibrary::Get("Board/OverlayShow");
    message.idleAnimation = engine::ClipLibrary::Get("Board/MessageHold");
    message.closeAnimation = engine::ClipLibrary::Get("Board/OverlayHide");
    return message;
}

} // namespace lumvale
