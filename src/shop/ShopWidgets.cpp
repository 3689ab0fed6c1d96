/*
 * Creates the small interface parts that the shop's builders assemble, and holds a few helpers for
 * layout, icon names and number text. Each creating function attaches a new object to the given
 * parent and returns a reference to it or its parts. Sizes and positions are set on the
 * RectTransform, and Place moves an object afterwards.
 */
#include "shop/ShopWidgets.h"

#include "platform/render/PlaceholderSprites.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"

#include <vector>

namespace lumvale::ShopWidgets {

engine::GameObject& Panel(
    engine::Transform& parent, const std::string& name, engine::Vector2 size, engine::Color colour)
{
    auto& object = engine::GameObject::Create(name, &parent);
    object.AddComponent<engine::RectTransform>().SetSizeDelta(size);
    object.AddComponent<engine::Image>().color = colour;
    return object;
}

engine::GameObject& Container(
    engine::Transform& parent, const std::string& name, engine::Vector2 size, engine::Vector2 position)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

engine::Label& Text(engine::Transform& parent, const std::string& name, engine::Vector2 size, engine::Vector2 position,
    float fontSize, const std::string& text)
{
    // ScreenPieces::Text takes the position before the size, the reverse of this function's own
    // order.
    auto& label = ScreenPieces::Text(parent, name, position, size, fontSize);
    label.SetRichText(true);
    label.SetText(text);
    return label;
}

PriceButtonParts PriceButton(engine::Transform& parent, engine::Vector2 size, float fontSize)
{
    constexpr float IconSize = 48;
    constexpr float IconInset = 16;
    constexpr float Gap = 6;
    constexpr float LabelInset = 10;
    auto& button = ControlTemplates::Button(parent, "PriceButton", "", size);
    // This must run before the price label is added, because the search takes a label found among
    // the button's children and could otherwise hide the price.
    if (auto* caption = button.GetGameObject().GetComponentInChildren<engine::Label>())
        caption->GetGameObject().SetActive(false);
    // Works from the button's centre. At a width of 240 the icon spans -104 to -56, and the label
    // runs from -50 to 110, so it is 160 wide and centred at 30.
    const float iconLeft = -size.x / 2 + IconInset;
    const float labelLeft = iconLeft + IconSize + Gap;
    const float labelRight = size.x / 2 - LabelInset;
    PriceButtonParts parts;
    parts.button = &button;
    parts.label = &Text(button.GetTransform(), "Price", { labelRight - labelLeft, size.y - LabelInset },
        { (labelLeft + labelRight) / 2, 0 }, fontSize);
    parts.label->color = Theme::Palette::OnAction();
    parts.iconContainer
        = &Container(button.GetTransform(), "PriceIcon", { IconSize, IconSize }, { iconLeft + IconSize / 2, 0 });
    return parts;
}

engine::GameObject& Icon(engine::Transform& parent, const std::string& iconId, float size)
{
    // One picture per name for every shop screen, drawn once.
    static engine::PlaceholderSprites pictures;
    auto& icon = Panel(parent, "Icon " + iconId, { size, size }, engine::Color::White());
    auto& image = *icon.GetComponent<engine::Image>();
    // Lets presses reach the control that the icon lies on.
    image.raycastTarget = false;
    image.preserveAspect = true;
    image.sprite = pictures.Get(iconId);
    return icon;
}

void Grid(engine::GameObject& container, engine::Vector2 cell, engine::Vector2 spacing)
{
    auto& grid = container.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = spacing;
    grid.childAlignment = engine::ChildAlignment::UpperCenter;
}

void Row(engine::GameObject& container, float spacing)
{
    auto& row = container.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = spacing;
    row.childAlignment = engine::ChildAlignment::MiddleCenter;
    // With width and height control off, children keep their own sizes and the row only positions
    // them.
    row.childControlWidth = false;
    row.childControlHeight = false;
}

engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 position)
{
    // The object must already have a RectTransform, as those made by Panel and Container do; the
    // pointer is not checked.
    auto& rect = *object.GetComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(position);
    return rect;
}

std::string ResourceIconId(const std::string& rewardType)
{
    return "icon_" + rewardType;
}

std::string Thousands(long long value)
{
    auto digits = std::to_string(value < 0 ? -value : value);
    // Works from the right so that earlier insertions do not shift later ones: 1234567 becomes
    // 1234,567 at index 4 and then 1,234,567 at index 1. Stopping at 0 keeps 123 free of a leading
    // comma.
    for (auto at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

void Clear(engine::Transform& container)
{
    // The children are gathered before any is destroyed, so the walk does not depend on when
    // Destroy changes the child count or the indices.
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < container.ChildCount(); ++i)
        children.push_back(&container.GetChild(i).GetGameObject());
    for (auto* child : children)
        engine::Destroy(*child);
}

} // namespace lumvale::ShopWidgets
