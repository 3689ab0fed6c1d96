/*
 * Builds the cutscene screen's object tree in code and wires it to the screen component. Template
 * registers the style for bold text and returns a builder that runs for each screen. The builder
 * creates the dialogue, the caption card, the tap area and the two buttons in that order, stores
 * pointers to the parts the screen drives, and connects clicks to its handlers. Order matters
 * among siblings: the tap area has to lie over the content and under the buttons.
 */
#include "hud/TypewriterEffect.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "postcards/CutsceneScreen.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

// Shared by the registered style and the screen's material; the two must agree, or the bold tag
// finds no style.
constexpr const char* BoldMaterialName = "CutsceneBold";

// Adds a child whose size comes from its anchors alone. Anchors from (0, 0) to (1, 0.3) fill the
// parent's bottom 30 percent; equal anchors give a point that needs a size delta to become
// visible.
engine::RectTransform& Node(engine::Transform& parent, const char* name, engine::Vector2 anchorMin,
    engine::Vector2 anchorMax, engine::Vector2 pivot = { 0.5f, 0.5f })
{
    auto& rect = engine::GameObject::Create(name, &parent).AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta({ 0, 0 });
    return rect;
}

engine::Label& Text(engine::RectTransform& rect, float fontSize, engine::TextAlignment alignment)
{
    auto& label = rect.GetGameObject().AddComponent<engine::Label>();
    label.SetFontSize(fontSize);
    label.SetAlignment(alignment);
    label.SetWrapping(true);
    label.color = Theme::Palette::Ink();
    // Labels take no taps, so they cannot keep them from the controls.
    label.raycastTarget = false;
    return label;
}

// A name tag standing on the dialogue panel's top edge, on one side.
engine::GameObject& NameTag(engine::Transform& parent, const char* name, float anchorX, engine::Label*& text)
{
    // The pivot follows the anchor, so the tag grows inward from its side: 0 puts its left edge 40
    // units in, 1 its right edge. With the pivot at the bottom, the -10 lets it overlap the panel
    // by 10.
    auto& tag = Node(parent, name, { anchorX, 1 }, { anchorX, 1 }, { anchorX, 0 });
    tag.SetSizeDelta({ 380, 90 });
    tag.SetAnchoredPosition({ anchorX < 0.5f ? 40.0f : -40.0f, -10 });
    tag.GetGameObject().AddComponent<engine::Image>().color = Theme::Palette::Accent();
    auto& label = Node(tag, "Name", { 0, 0 }, { 1, 1 });
    // Hands the label back through the reference parameter, which is the screen's own member.
    text = &Text(label, Theme::Type::Body, engine::TextAlignment::Center);
    text->SetStyle(engine::FontStyle::Bold);
    text->color = Theme::Palette::OnAction();
    return tag.GetGameObject();
}

engine::GameObject& BuildCutsceneScreen(engine::Transform& parent, const CutsceneScreen::Services& services)
{
    auto& root = CreateScreenObject("CutsceneScreen", parent);
    // Inactive until the tree stands and the screen's pointers are set; it is switched on just
    // before it is returned.
    root.SetActive(false);
    auto& screen = root.AddComponent<CutsceneScreen>();
    // The postcard scene stays visible behind it.
    screen.Transparent = true;
    // Passes the services on by address, so they must outlive each screen built from them.
    screen.Initialize(services);
    auto& rootRect = static_cast<engine::RectTransform&>(root.GetTransform());

    auto& dialog = Node(rootRect, "DialogContent", { 0, 0 }, { 1, 1 });
    screen.dialogContent = &dialog.GetGameObject();
    // Portrait rows stand above the dialogue panel's name tags, each side's slot 1 near its edge.
    auto& left = Node(dialog, "LeftCharacters", { 0.25f, 0.3f }, { 0.25f, 0.3f });
    left.SetAnchoredPosition({ 0, 80 });
    screen.leftCharacterContainer = &left.GetTransform();
    auto& right = Node(dialog, "RightCharacters", { 0.75f, 0.3f }, { 0.75f, 0.3f });
    right.SetAnchoredPosition({ 0, 80 });
    screen.rightCharacterContainer = &right.GetTransform();
    auto& panel = Node(dialog, "DialogPanel", { 0, 0 }, { 1, 0.3f });
    panel.GetGameObject().AddComponent<engine::Image>().color = Theme::Palette::Paper();
    auto& dialogText = Node(panel, "DialogText", { 0, 0 }, { 1, 1 });
    // Relative to the stretched anchors, so the text is inset by 60 on each edge.
    dialogText.SetSizeDelta({ -120, -120 });
    auto& dialogLabel = Text(dialogText, Theme::Type::Lead, engine::TextAlignment::TopLeft);
    // The screen puts material tags into the text, and they would show as plain characters without
    // this.
    dialogLabel.SetRichText(true);
    // Sits on the same object as the label whose text it types.
    screen.dialogTypewriter = &dialogText.GetGameObject().AddComponent<TypewriterEffect>();
    screen.leftNameTagContainer = &NameTag(panel, "LeftNameTag", 0, screen.leftNameTagText);
    screen.rightNameTagContainer = &NameTag(panel, "RightNameTag", 1, screen.rightNameTagText);

    auto& timePass = Node(rootRect, "TimePassContent", { 0, 0 }, { 1, 1 });
    timePass.GetGameObject().AddComponent<engine::Image>().color = Theme::Palette::Interlude();
    timePass.GetGameObject().GetComponent<engine::Image>()->raycastTarget = false;
    screen.timePassContent = &timePass.GetGameObject();
    auto& card = Node(timePass, "Card", { 0.5f, 0.5f }, { 0.5f, 0.5f });
    card.SetSizeDelta({ 860, 360 });
    card.GetGameObject().AddComponent<engine::Image>().color = Theme::Palette::Paper();
    auto& caption = Node(card, "Caption", { 0, 0 }, { 1, 1 });
    caption.SetSizeDelta({ -80, -80 });
    screen.timePassLabel = &Text(caption, Theme::Type::Title, engine::TextAlignment::Center);
    screen.timePassLabel->SetRichText(true);
    // Starts hidden; the stage setup switches between this and the dialogue, so only one of them
    // shows.
    timePass.GetGameObject().SetActive(false);

    // Over the dialogue and the pictures, so a tap anywhere but on the two buttons moves on.
    auto& tapArea = Node(rootRect, "TapArea", { 0, 0 }, { 1, 1 });
    // Invisible, but it gives the button a full-screen surface to be tapped on.
    tapArea.GetGameObject().AddComponent<engine::Image>().color = engine::Color::Clear();
    tapArea.GetGameObject().AddComponent<engine::Button>().onClick.AddListener([&screen] { screen.OnNextClick(); });

    // Each button stands on a dim plate that keeps it clear of the scene behind (the sun in the
    // corner); the plate shows and hides with it.
    const auto plated
        = [&rootRect](const char* plateName, const char* name, const char* text, float y) -> OrvaniButton& {
        auto& plate = Node(rootRect, plateName, { 1, 1 }, { 1, 1 });
        // The button's 200 by 110 plus a medium margin on each side.
        plate.SetSizeDelta({ 200 + 2 * Theme::Spacing::Medium, 110 + 2 * Theme::Spacing::Medium });
        plate.SetAnchoredPosition({ -140, y });
        auto& image = plate.GetGameObject().AddComponent<engine::Image>();
        image.color = Theme::Palette::Dim();
        // The margin around the button takes no taps, which leaves them to the tap area below.
        image.raycastTarget = false;
        return ControlTemplates::Button(plate, name, text, { 200, 110 });
    };
    auto& fastForward = plated("FastForwardPlate", "FastForwardButton", ">>", -120);
    fastForward.onClick.AddListener([&screen] { screen.OnFastForwardClick(); });
    // The button's parent is its plate, so switching this object hides both.
    screen.fastForwardButton = &fastForward.GetTransform().Parent()->GetGameObject();
    auto& skip = plated("SkipPlate", "SkipCutsceneButton", "Skip", -265);
    skip.onClick.AddListener([&screen] { screen.OnSkipCutsceneClick(); });
    screen.skipCutsceneButton = &skip.GetTransform().Parent()->GetGameObject();

    // Carries no look of its own here; its name leads to the style that Template registers.
    screen.boldTextMaterial = std::make_shared<engine::Material>(BoldMaterialName);
    root.SetActive(true);
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> CutsceneScreen::Template(const Services& services)
{
    // Registered once with the template, before a screen that uses the name can be built from it.
    engine::Label::SetMaterialStyle(BoldMaterialName, { .bold = true, .color = Theme::Palette::Stress() });
    // The builder keeps a reference to the services, so they must live as long as the template.
    return ScreenTemplate::Of<CutsceneScreen>(
        "CutsceneScreen", [&services](engine::Transform& parent) -> engine::GameObject& {
            return BuildCutsceneScreen(parent, services);
        });
}

} // namespace lumvale
