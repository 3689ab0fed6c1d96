/*
 * Draws the support desk's state as an overlay and passes its two buttons back to the desk. The
 * panel keeps no state of its own: Update reads the desk to decide on visibility and text, and
 * Send and CloseInterface act on the desk alone. A tap therefore shows on screen through a later
 * Update.
 */
#include "extras/SupportDeskPanel.h"

#include "extras/ExtrasViews.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/SystemLayer.h"
#include "screenkit/Theme.h"
#include "services/social/ZendeskManager.h"

namespace lumvale {

namespace {

// Above the screens' own sorting orders.
constexpr int PanelSortingOrder = 30000;

} // namespace

SupportDeskPanel& SupportDeskPanel::Build(engine::Transform& canvasRoot)
{
    auto& root = engine::GameObject::Create("SupportDesk", &canvasRoot);
    root.AddComponent<engine::RectTransform>().Stretch();
    auto& view = root.AddComponent<SupportDeskPanel>();
    auto& overlay = engine::GameObject::Create("SupportPanel", &root.GetTransform());
    overlay.AddComponent<engine::RectTransform>().Stretch();
    auto& canvas = overlay.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingLayerName(SystemSortingLayer);
    // One below the notification permission prompt's 30001 on the same sorting layer, so that
    // prompt is drawn over this panel.
    canvas.SetSortingOrder(PanelSortingOrder);
    overlay.AddComponent<engine::GraphicRaycaster>();
    auto& panel = extrasviews::Panel(overlay, { 900, 700 });
    extrasviews::Text(panel, "Title", "<b>Support</b>", { 0, 260 }, { 820, 100 }, Theme::Type::Header);
    // Left empty here; Update writes the text whenever the panel is shown.
    view.message = &extrasviews::Text(panel, "Message", "", { 0, 60 }, { 800, 260 }, Theme::Type::Counter);
    auto& send = extrasviews::Button(panel, "SendButton", "Send", { 210, -240 });
    send.onClick.AddListener([&view] { view.Send(); });
    auto& close = extrasviews::Button(panel, "SupportCloseButton", "Close", { -210, -240 });
    close.onClick.AddListener([&view] { view.CloseInterface(); });
    view.panel = &overlay;
    overlay.SetActive(false);
    return view;
}

void SupportDeskPanel::Update()
{
    auto* desk = orvani::ZendeskManager::Interface();
    // No desk means hidden. With a help center count of 0 and one request this is true; with 0 and
    // no requests it is false.
    const bool shown = desk && (desk->helpCenterShown > 0 || !desk->requests.empty());
    if (panel->ActiveSelf() != shown)
        panel->SetActive(shown);
    // Shown implies a desk, so the pointer can be used here. The text is set on each pass because
    // the desk can change while the panel is open, and a request takes precedence over the help
    // center.
    if (shown)
        message->SetText(desk->requests.empty() ? "Help center: the answers to common questions."
                                                : "New request: tell us what happened and press Send.");
}

void SupportDeskPanel::Send()
{
    // The desk is looked up on each tap, not kept, so a tap without one does nothing.
    if (auto* desk = orvani::ZendeskManager::Interface())
        desk->Send();
}

void SupportDeskPanel::CloseInterface()
{
    if (auto* desk = orvani::ZendeskManager::Interface())
        desk->Close();
}

} // namespace lumvale
