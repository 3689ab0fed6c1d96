/*
 * Builds the kit's button, toggle and value label in code, out of nested objects with their
 * components, colours and stock clips. Each builder creates a root under the given parent,
 * switches it off, adds and wires the parts, then switches it on and returns the main component.
 * Node and Text make the child objects, and PressSound gives the button and the toggle their click
 * effect. The order matters because components look up or point to one another.
 */
#include "screenkit/ControlTemplates.h"

#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "screenkit/ButtonAnimation.h"
#include "screenkit/SoundEffectLibrary.h"
#include "screenkit/SoundEffectPlayer.h"
#include "screenkit/StockClips.h"
#include "screenkit/Theme.h"
#include "screenkit/ToggleAnimation.h"

namespace lumvale {

namespace {

// The returned rect also leads to the new object through GetGameObject, which is how callers add
// further components to it.
engine::RectTransform& Node(engine::Transform& parent, const std::string& name, engine::Vector2 size)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
}

engine::Label& Text(engine::Transform& parent, const std::string& name, const std::string& text, float size)
{
    auto& rect = Node(parent, name, { 0, 0 });
    // Anchored to opposite corners with a zero size delta, the label fills its parent and follows
    // its size. Callers narrow it later through the anchors or the size delta.
    rect.SetAnchors({ 0, 0 }, { 1, 1 });
    auto& label = rect.GetGameObject().AddComponent<engine::Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(engine::TextAlignment::Center);
    // Touches pass through the word to the control's own graphic behind it.
    label.raycastTarget = false;
    return label;
}

// A press of an interactable control plays the effect, once the game has installed its sounds.
void PressSound(engine::GameObject& control, std::string_view effect)
{
    auto& player = control.AddComponent<SoundEffectPlayer>();
    player.soundEffects = SoundEffectLibrary::InstalledEffects({ effect });
    player.playOn = SoundEffectPlayer::Click;
}

} // namespace

OrvaniButton& ControlTemplates::Button(
    engine::Transform& parent, const std::string& name, const std::string& text, engine::Vector2 size)
{
    auto& rect = Node(parent, name, size);
    auto& object = rect.GetGameObject();
    // The object stays off until the button and the clips are in place: ButtonAnimation::Awake
    // looks for the OrvaniButton once and registers no listeners if it finds none.
    object.SetActive(false);
    object.AddComponent<engine::CanvasGroup>();
    auto& background = object.AddComponent<engine::Image>();
    background.color = ButtonColour();
    auto& label = Text(rect, "Label", text, Theme::Buttons::LabelSize);
    label.SetStyle(engine::FontStyle::Bold);
    label.color = Theme::Palette::OnAction();
    // A long word shrinks inside its button rather than run over its edges.
    label.SetWrapping(false);
    label.SetMinFontSize(Theme::Type::Least);
    auto& labelRect = static_cast<engine::RectTransform&>(label.GetTransform());
    // On a stretched rect the size delta is added to the parent's size, so a negative width leaves
    // a margin on both sides. With an inset of 20, for example, a button 360 wide would have a
    // label of 360 - 40 = 320.
    labelRect.SetSizeDelta({ -2 * Theme::Buttons::LabelInset, 0 });
    // The clips are started by ButtonAnimation, so the animation must not start one by itself.
    object.AddComponent<engine::Animation>().playAutomatically = false;
    auto& button = object.AddComponent<OrvaniButton>();
    PressSound(object, "ButtonClick");
    auto& looks = object.AddComponent<ButtonAnimation>();
    looks.activeStateAnimation = StockClips::ButtonPressed();
    looks.normalStateAnimation = StockClips::ButtonNormal();
    looks.enabledAnimation = StockClips::ControlEnabled();
    looks.disabledAnimation = StockClips::ControlDisabled();
    object.SetActive(true);
    return button;
}

OrvaniToggle& ControlTemplates::Toggle(engine::Transform& parent, const std::string& name)
{
    auto& rect = Node(parent, name, { 140, 70 });
    auto& object = rect.GetGameObject();
    object.SetActive(false);
    object.AddComponent<engine::CanvasGroup>();
    object.AddComponent<engine::Image>().color = Theme::Palette::Idle();
    // The state reads from the track's colour and its word, not only from where the knob sits.
    auto& onLabel = Text(rect, "OnLabel", "On", Theme::Type::Small);
    // Of the 140 width the "On" word takes 0 to 77 and the "Off" word 63 to 140. They share the
    // middle 14 units, and each leaves the other side to the knob.
    static_cast<engine::RectTransform&>(onLabel.GetTransform()).SetAnchors({ 0, 0 }, { 0.55f, 1 });
    onLabel.SetStyle(engine::FontStyle::Bold);
    auto& offLabel = Text(rect, "OffLabel", "Off", Theme::Type::Small);
    static_cast<engine::RectTransform&>(offLabel.GetTransform()).SetAnchors({ 0.45f, 0 }, { 1, 1 });
    offLabel.SetStyle(engine::FontStyle::Bold);
    for (auto* word : { &onLabel, &offLabel }) {
        word->color = Theme::Palette::OnAction();
        word->SetWrapping(false);
        word->SetMinFontSize(Theme::Type::Least);
    }
    auto& knob = Node(rect, "Knob", { 60, 60 });
    // Left of the middle is the off position. With centred anchors the knob covers 10 to 70 of the
    // 140 width, which leaves the right side to the "Off" word.
    knob.SetAnchoredPosition({ -30, 0 });
    // The knob lies over the track, so it lets touches through to the track's image.
    knob.GetGameObject().AddComponent<engine::Image>().raycastTarget = false;
    object.AddComponent<engine::Animation>().playAutomatically = false;
    auto& toggle = object.AddComponent<OrvaniToggle>();
    // Sets the starting state to match the knob's place without announcing it as a change.
    toggle.SetIsOnWithoutNotify(false);
    PressSound(object, "Toggle");
    auto& looks = object.AddComponent<ToggleAnimation>();
    // For a toggle the active clip means on and the normal clip means off, not pressed and
    // released.
    looks.activeStateAnimation = StockClips::ToggleOn();
    looks.normalStateAnimation = StockClips::ToggleOff();
    looks.enabledAnimation = StockClips::ControlEnabled();
    looks.disabledAnimation = StockClips::ControlDisabled();
    object.SetActive(true);
    return toggle;
}

OrvaniValueLabel& ControlTemplates::ValueLabel(engine::Transform& parent, const std::string& name)
{
    auto& rect = Node(parent, name, { 280, 80 });
    auto& object = rect.GetGameObject();
    object.SetActive(false);
    auto& text = object.AddComponent<engine::Label>();
    text.SetFontSize(Theme::Type::Body);
    text.SetStyle(engine::FontStyle::Bold);
    text.SetAlignment(engine::TextAlignment::Center);

    // The change text is a child with its own canvas group and animation, so its clips can move or
    // fade it without touching the number. It sits 70 units below the number's position.
    auto& changeRect = Node(rect, "Change", { 200, 60 });
    changeRect.SetAnchoredPosition({ 0, -70 });
    auto& change = changeRect.GetGameObject();
    change.AddComponent<engine::CanvasGroup>();
    auto& changeText = change.AddComponent<engine::Label>();
    changeText.SetFontSize(Theme::Type::Label);
    changeText.SetAlignment(engine::TextAlignment::Center);
    change.AddComponent<engine::Animation>();
    auto& notification = change.AddComponent<OrvaniValueNotificationLabel>();
    // These are plain pointers within one object tree: the label is on the notification's own
    // object, and the notification is a child of the value label. Moving one out of the tree would
    // break that shared lifetime.
    notification.label = &changeText;
    notification.offAnimation = StockClips::NotificationOff();
    notification.openAnimation = StockClips::NotificationOpen();
    notification.closeAnimation = StockClips::NotificationClose();
    notification.positiveColour = Theme::Palette::Gain();
    notification.negativeColour = Theme::Palette::Loss();

    auto& value = object.AddComponent<OrvaniValueLabel>();
    value.notificationLabel = &notification;
    value.useCommaSeparatorFormat = true;
    object.SetActive(true);
    return value;
}

} // namespace lumvale
