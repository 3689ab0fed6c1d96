#include "screenkit/ScreenPieces.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

constexpr float LineHeight = 1.4f;

} // namespace

engine::GameObject& ScreenPieces::Backdrop(engine::Transform& parent)
{
    auto& backdrop = engine::GameObject::Create("Backdrop", &parent);
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().color = Theme::Palette::Dim();
    return backdrop;
}

engine::GameObject& ScreenPieces::Panel(engine::Transform& parent, const std::string& name, engine::Vector2 size)
{
    auto& panel = engine::GameObject::Create(name, &parent);
    panel.AddComponent<engine::RectTransform>().SetSizeDelta(size);
    panel.AddComponent<engine::Image>().color = Theme::Palette::Paper();
    return panel;
}

engine::Label& ScreenPieces::Title(engine::Transform& parent, const std::string& name, float y, const std::string& text)
{
    auto& title = TextLine(parent, name, y, Theme::Type::Title);
    title.SetStyle(engine::FontStyle::Bold);
    title.SetText(text);
    return title;
}

engine::Label& ScreenPieces::TextLine(
    engine::Transform& parent, const std::string& name, float y, float size, float width)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ width, size * LineHeight });
    rect.SetAnchoredPosition({ 0, y });
    auto& label = object.AddComponent<engine::Label>();
    label.SetFontSize(size);
    label.SetMinFontSize(Theme::Type::Least);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = Theme::Palette::Ink();
    label.raycastTarget = false;
    return label;
}

engine::Label& ScreenPieces::Text(engine::Transform& parent, const std::string& name, engine::Vector2 position,
    engine::Vector2 size, float fontSize, const std::string& text)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    auto& label = object.AddComponent<engine::Label>();
    label.SetFontSize(fontSize);
    label.SetMinFontSize(Theme::Type::Least);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = Theme::Palette::Ink();
    label.raycastTarget = false;
    label.SetText(text);
    return label;
}

engine::Transform& ScreenPieces::Row(
    engine::Transform& parent, const std::string& name, float y, float height, float width)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ width, height });
    rect.SetAnchoredPosition({ 0, y });
    auto& layout = object.AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = Theme::Spacing::Medium;
    layout.childAlignment = engine::ChildAlignment::MiddleCenter;
    layout.childControlWidth = false;
    layout.childControlHeight = false;
    return object.GetTransform();
}

} // namespace lumvale
