#include "extras/MessagePanel.h"

#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace lumvale {

namespace {

engine::Label& TextNode(engine::Transform& parent, const char* name, engine::Vector2 position, engine::Vector2 size,
    float fontSize, const std::string& text)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    auto& label = object.AddComponent<engine::Label>();
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = engine::Color::FromBytes(60, 48, 40);
    label.raycastTarget = false;
    label.SetText(text);
    return label;
}

} // namespace

MessagePanel BuildMessagePanel(engine::GameObject& root, const std::string& title, const std::string& message)
{
    auto& backdrop = engine::GameObject::Create("Backdrop", &root.GetTransform());
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().color = engine::Color::FromBytes(0, 0, 0, 150);

    auto& panelObject = engine::GameObject::Create("Panel", &root.GetTransform());
    panelObject.AddComponent<engine::RectTransform>().SetSizeDelta({ 900, 760 });
    panelObject.AddComponent<engine::Image>().color = engine::Color::FromBytes(250, 243, 228);
    auto& panel = panelObject.GetTransform();

    MessagePanel result;
    result.panel = &panel;
    result.title = &TextNode(panel, "Title", { 0, 290 }, { 820, 110 }, 64, title);
    result.title->SetStyle(engine::FontStyle::Bold);
    result.message = &TextNode(panel, "Message", { 0, 60 }, { 800, 320 }, 44, message);
    return result;
}

} // namespace lumvale
