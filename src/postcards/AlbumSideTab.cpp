/*
 * Builds the side tabs of the album as templates: a category number paired with a closure that
 * makes the tab under a given parent. Nothing is created until that closure runs. It then builds
 * the button with its label, adds the tab component and routes the button's press through OnClick
 * to the tab's Click event. Sticker tabs also get a pair of markers, while contacts tabs are the
 * plain button.
 */
#include "postcards/AlbumSideTab.h"

#include "platform/anim/Animation.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "postcards/AlbumViews.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

constexpr engine::Vector2 TabSize { 160, 110 };

template <class TTab> TTab& BuildTab(engine::Transform& parent, const std::string& text)
{
    auto& object = albumviews::Element(parent, "SideTab", TabSize, ControlTemplates::ButtonColour());
    // Box switches raycastTarget off on the image it adds, so it is switched on again here, or the
    // tab would not catch presses. The image exists only because a colour was passed to Element.
    object.GetComponent<engine::Image>()->raycastTarget = true;
    auto& label = albumviews::Text(
        object.GetTransform(), "Label", { TabSize.x - 24, TabSize.y }, { 8, 0 }, Theme::Type::Caption, text);
    label.SetStyle(engine::FontStyle::Bold);
    label.color = Theme::Palette::OnAction();
    // Its own looks come from the tab clips, not from the stock button's.
    auto& button = object.AddComponent<OrvaniButton>();
    button.transition = engine::Selectable::Transition::None;
    auto& tab = object.AddComponent<TTab>();
    tab.button = &button;
    tab.animationPlayer = &object.AddComponent<engine::Animation>();
    // No clip starts by itself; whoever drives the tab plays them through animationPlayer.
    tab.animationPlayer->playAutomatically = false;
    // The listener holds the tab by reference, and both tab and button sit on the same object.
    button.onClick.AddListener([&tab] { tab.OnClick(); });
    return tab;
}

// The marker beside a sticker tab's label: lit while its category is the one shown.
engine::GameObject& Icon(engine::Transform& parent, const char* name, engine::Color color, bool active)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    // Both anchors are the middle of the parent's left edge, so the marker keeps its place there
    // whatever the tab's width.
    rect.SetAnchors({ 0, 0.5f }, { 0, 0.5f });
    rect.SetSizeDelta({ 14, 60 });
    rect.SetAnchoredPosition({ 10, 0 });
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    object.SetActive(active);
    return object;
}

} // namespace

void AlbumSideTab::Interactable(bool value)
{
    // Without a button the call does nothing.
    if (button)
        button->SetInteractable(value);
}

AlbumSideTabTemplate StickerSideTabTemplate(ItemLineCategory category, const std::string& text)
{
    // Category and text are captured by value, because the closure can run long after the
    // arguments are gone.
    return { static_cast<int>(category), [category, text](engine::Transform& parent) -> AlbumSideTab& {
                auto& tab = BuildTab<AlbumSideTabStickers>(parent, text);
                tab.category = category;
                // The two markers start in opposite states, so a new tab looks unselected.
                tab.selectedIcon = &Icon(tab.GetTransform(), "SelectedIcon", Theme::Palette::Chosen(), false);
                tab.unselectedIcon = &Icon(tab.GetTransform(), "UnselectedIcon", Theme::Palette::AlbumIcon(), true);
                return tab;
            } };
}

AlbumSideTabTemplate ContactsSideTabTemplate(CharacterCategory category, const std::string& text)
{
    return { static_cast<int>(category), [category, text](engine::Transform& parent) -> AlbumSideTab& {
                auto& tab = BuildTab<AlbumSideTabContacts>(parent, text);
                tab.category = category;
                return tab;
            } };
}

} // namespace lumvale
