#include "postcards/NoticeScreen.h"

#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"

namespace lumvale {

NoticePanel BuildNoticePanel(
    engine::GameObject& root, UIScreenWithoutIntent& screen, const std::string& message, bool okCloses)
{
    screen.Transparent = true;
    auto& backdrop = engine::GameObject::Create("Backdrop", &root.GetTransform());
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().color = engine::Color::FromBytes(0, 0, 0, 150);
    auto& panel = engine::GameObject::Create("Panel", &root.GetTransform());
    panel.AddComponent<engine::RectTransform>().SetSizeDelta({ 860, 560 });
    panel.AddComponent<engine::Image>().color = engine::Color::FromBytes(250, 243, 228);

    auto& text = engine::GameObject::Create("Message", &panel.GetTransform());
    auto& rect = text.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ 800, 260 });
    rect.SetAnchoredPosition({ 0, 60 });
    auto& label = text.AddComponent<engine::Label>();
    label.SetFontSize(52);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = engine::Color::FromBytes(60, 48, 40);
    label.raycastTarget = false;
    label.SetText(message);

    auto& ok = ControlTemplates::Button(panel.GetTransform(), "OkButton", "OK");
    static_cast<engine::RectTransform&>(ok.GetTransform()).SetAnchoredPosition({ 0, -190 });
    if (okCloses)
        ok.onClick.AddListener([&screen] { screen.Close(); });
    return { label, ok };
}

} // namespace lumvale
