/*
 * Puts one Update button on the shared message panel and links it to OpenStore. A click leaves the
 * popup open, so the store can be opened again after a return to the game.
 */
#include "extras/ForceUpdatePopup.h"

#include "extras/MessagePanel.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/ScreenObject.h"
#include "shell/GameEvents.h"
#include "shell/OpenStoreExtension.h"

namespace lumvale {

namespace {

engine::GameObject& BuildPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("ForceUpdatePopup", parent);
    auto& popup = root.AddComponent<ForceUpdatePopup>();
    popup.Transparent = true;
    popup.AndroidBackClosesScreen = false;
    const auto panel
        = BuildMessagePanel(root, "Update required", "A new version of the game is available. Please update to play");
    auto& update = ControlTemplates::Button(*panel.panel, "UpdateButton", "Update");
    // The message box ends at -100 and the panel at -380, so -250 puts the button in the free
    // space between them.
    static_cast<engine::RectTransform&>(update.GetTransform()).SetAnchoredPosition({ 0, -250 });
    update.onClick.AddListener([&popup] { popup.OpenStore(); });
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> ForceUpdatePopup::Template()
{
    return ScreenTemplate::Of<ForceUpdatePopup>("ForceUpdatePopup", BuildPopup);
}

void ForceUpdatePopup::OpenStore()
{
    OpenStoreExtension::OpenStore();
}

std::optional<orvani::analytics::Event> ForceUpdatePopup::ScreenShownEvent()
{
    // The namespace must be spelled out: inside the method, the plain name would find this member,
    // which takes no arguments.
    return lumvale::ScreenShownEvent("Force_Update", std::nullopt, std::nullopt, "app_start").ToEvent();
}

} // namespace lumvale
