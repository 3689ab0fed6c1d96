/*
 * Builds a notice that asks before leaving the game, and adds an Exit button to the shared panel.
 * Only that button leads to the quit request; closing the notice does not touch it.
 */
#include "postcards/DownloadingPostcardLeaveGameScreen.h"

#include "platform/device/QuitRequest.h"
#include "platform/ui/RectTransform.h"
#include "postcards/NoticeScreen.h"
#include "screenkit/ControlTemplates.h"

namespace lumvale {

std::shared_ptr<const ScreenTemplate> DownloadingPostcardLeaveGameScreen::Template()
{
    // Constexpr, so the lambda below can use it without a capture.
    constexpr const char* name = "DownloadingPostcardLeaveGameScreen";
    return ScreenTemplate::Of<DownloadingPostcardLeaveGameScreen>(
        name, [](engine::Transform& parent) -> engine::GameObject& {
            auto& root = CreateScreenObject(name, parent);
            auto& screen = root.AddComponent<DownloadingPostcardLeaveGameScreen>();
            BuildNoticePanel(root, screen, MessageText);
            auto& exit = ControlTemplates::Button(root.GetTransform(), "ExitButton", "Exit");
            // Moved 380 units down from its anchor, to stand apart from the notice's own content.
            static_cast<engine::RectTransform&>(exit.GetTransform()).SetAnchoredPosition({ 0, -380 });
            exit.onClick.AddListener([&screen] { screen.OnClickExit(); });
            return root;
        });
}

void DownloadingPostcardLeaveGameScreen::OnClickExit()
{
    engine::QuitRequest::Current().Quit();
}

} // namespace lumvale
