/*
 * Builds the extras' screen pieces in code on top of ScreenPieces and ControlTemplates, and places
 * each by an anchored position on its parent. The larger pieces are put together from the smaller
 * ones: Switch from Node, Text and a toggle, QuestionPanel from Panel, Text and Button. Nothing is
 * remembered between calls, so a caller that needs a piece later keeps the returned reference.
 */
#include "extras/ExtrasViews.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/OrvaniToggle.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"

namespace lumvale::extrasviews {

engine::RectTransform& Node(
    engine::Transform& parent, const std::string& name, engine::Vector2 centre, engine::Vector2 size)
{
    auto& rect = engine::GameObject::Create(name, &parent).AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(centre);
    rect.SetSizeDelta(size);
    return rect;
}

engine::Transform& Panel(engine::GameObject& root, engine::Vector2 size)
{
    ScreenPieces::Backdrop(root.GetTransform());
    return ScreenPieces::Panel(root.GetTransform(), "Panel", size).GetTransform();
}

engine::Label& Text(engine::Transform& parent, const std::string& name, const std::string& text, engine::Vector2 centre,
    engine::Vector2 size, float fontSize)
{
    return ScreenPieces::Text(parent, name, centre, size, fontSize, text);
}

OrvaniButton& Button(engine::Transform& parent, const std::string& name, const std::string& text,
    engine::Vector2 centre, engine::Vector2 size)
{
    auto& button = ControlTemplates::Button(parent, name, text, size);
    static_cast<engine::RectTransform&>(button.GetTransform()).SetAnchoredPosition(centre);
    return button;
}

OrvaniToggle& Switch(
    engine::Transform& parent, const std::string& name, const std::string& caption, engine::Vector2 centre)
{
    // The row is 760 wide, so it reaches from -380 to 380 around its centre. The caption, 520 wide
    // at -110, fills -370 to 150, which leaves the right end free for the toggle centred at 300.
    auto& row = Node(parent, name + "Row", centre, { 760, 90 });
    auto& label = Text(row, "Caption", caption, { -110, 0 }, { 520, 90 }, Theme::Type::Body);
    label.SetAlignment(engine::TextAlignment::Left);
    auto& toggle = ControlTemplates::Toggle(row, name);
    static_cast<engine::RectTransform&>(toggle.GetTransform()).SetAnchoredPosition({ 300, 0 });
    return toggle;
}

engine::Label& ButtonLabel(OrvaniButton& button)
{
    // Relies on the label being the button's first child; a child placed ahead of it would break
    // this lookup.
    return *button.GetTransform().GetChild(0).GetGameObject().GetComponent<engine::Label>();
}

// A click only runs the matching callback. The panel closes nothing by itself, so each callback
// has to close the screen where that is wanted.
void QuestionPanel(engine::GameObject& root, const QuestionTexts& texts, std::function<void()> yes,
    std::function<void()> no, std::function<void()> close)
{
    auto& panel = Panel(root, { 880, 640 });
    Text(panel, "Title", "<b>" + texts.title + "</b>", { 0, 220 }, { 800, 100 }, Theme::Type::Header);
    Text(panel, "Message", texts.message, { 0, 60 }, { 780, 160 }, Theme::Type::Body);
    // Both answers are 340 wide and sit 200 from the middle, so their inner edges are at 30 and
    // -30, a gap of 60.
    Button(panel, "YesButton", texts.yes, { 200, -160 }, { 340, 110 }).onClick.AddListener(std::move(yes));
    Button(panel, "NoButton", texts.no, { -200, -160 }, { 340, 110 }).onClick.AddListener(std::move(no));
    Button(panel, "CloseButton", "X", { 380, 260 }, { 90, 90 }).onClick.AddListener(std::move(close));
}

} // namespace lumvale::extrasviews
