/*
 * Makes the basic interface objects of the album: a box with an optional coloured image, a label,
 * and a box that reports its size to a layout group.
 */
#include "postcards/AlbumViews.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"

namespace lumvale::albumviews {

engine::GameObject& Box(engine::Transform& parent, const std::string& name, engine::Vector2 size,
    engine::Vector2 position, std::optional<engine::Color> colour)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    // Without a colour the object has no Image at all, so a caller that fetches one must pass a
    // colour.
    if (colour) {
        auto& image = object.AddComponent<engine::Image>();
        image.color = *colour;
        image.raycastTarget = false;
    }
    return object;
}

engine::Label& Text(engine::Transform& parent, const std::string& name, engine::Vector2 size, engine::Vector2 position,
    float fontSize, const std::string& text)
{
    // Position and size change places here. Both are Vector2, so the compiler would not notice a
    // mix-up.
    return ScreenPieces::Text(parent, name, position, size, fontSize, text);
}

engine::GameObject& Element(
    engine::Transform& parent, const std::string& name, engine::Vector2 size, std::optional<engine::Color> colour)
{
    auto& object = Box(parent, name, size, { 0, 0 }, colour);
    auto& element = object.AddComponent<engine::LayoutElement>();
    // A layout group reads the preferred size, so it repeats the box's own.
    element.preferredWidth = size.x;
    element.preferredHeight = size.y;
    return object;
}

} // namespace lumvale::albumviews
