/*
 * Lays out the backdrop, panel, title and message, and returns pointers to the last three so that
 * callers can add to them or change them.
 */
#include "extras/MessagePanel.h"

#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"

namespace lumvale {

MessagePanel BuildMessagePanel(engine::GameObject& root, const std::string& title, const std::string& message)
{
    ScreenPieces::Backdrop(root.GetTransform());

    auto& panelObject = ScreenPieces::Panel(root.GetTransform(), "Panel", { 900, 760 });
    auto& panel = panelObject.GetTransform();

    MessagePanel result;
    result.panel = &panel;
    result.title = &ScreenPieces::Text(panel, "Title", { 0, 290 }, { 820, 110 }, Theme::Type::Heading, title);
    result.title->SetStyle(engine::FontStyle::Bold);
    // The box is 320 high around 60, so it spans 220 down to -100; the panel ends at -380, which
    // leaves 280 below for buttons.
    result.message = &ScreenPieces::Text(panel, "Message", { 0, 60 }, { 800, 320 }, Theme::Type::Body, message);
    return result;
}

} // namespace lumvale
