/*
 * Builds the shared body of a notice screen, a backdrop, a message and an OK button, and hands
 * back the two parts a caller may want to change.
 */
#include "postcards/NoticeScreen.h"

#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"

namespace lumvale {

NoticePanel BuildNoticePanel(
    engine::GameObject& root, UIScreenWithoutIntent& screen, const std::string& message, bool okCloses)
{
    screen.Transparent = true;
    ScreenPieces::Backdrop(root.GetTransform());
    auto& panel = ScreenPieces::Panel(root.GetTransform(), "Panel", { 860, 560 });

    auto& label
        = ScreenPieces::Text(panel.GetTransform(), "Message", { 0, 60 }, { 800, 260 }, Theme::Type::Message, message);

    auto& ok = ControlTemplates::Button(panel.GetTransform(), "OkButton", "OK");
    static_cast<engine::RectTransform&>(ok.GetTransform()).SetAnchoredPosition({ 0, -190 });
    // With okCloses false the button has no listener from here, so the caller must add one through
    // the returned ok reference or clicking does nothing.
    if (okCloses)
        ok.onClick.AddListener([&screen] { screen.Close(); });
    return { label, ok };
}

} // namespace lumvale
