#include "postcards/DownloadingPostcardLeaveGameScreen.h"

#include "platform/device/QuitRequest.h"
#include "platform/ui/RectTransform.h"
#include "postcards/NoticeScreen.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"

namespace lumvale {

std::shared_ptr<const ScreenTemplate> DownloadingPostcardLeaveGameScreen::Template()
{
    const std::string name = "DownloadingPostcardLeaveGameScreen";
    return ScreenTemplate::Of<DownloadingPostcardLeaveGameScreen>(
        name, [name](engine::Transform& parent) -> engine::GameObject& {
            auto& root = CreateScreenObject(name, parent);
            auto& screen = root.AddComponent<DownloadingPostcardLeaveGameScreen>();
            auto panel = BuildNoticePanel(root, screen, MessageText);
            auto& okRect = static_cast<engine::RectTransform&>(panel.ok.GetTransform());
            okRect.SetAnchoredPosition({ 200, -190 });
            auto& exit = ControlTemplates::Button(*panel.ok.GetTransform().Parent(), "ExitButton", "Exit");
            static_cast<engine::RectTransform&>(exit.GetTransform()).SetAnchoredPosition({ -200, -190 });
            exit.onClick.AddListener([&screen] { screen.OnClickExit(); });
            return root;
        });
}

void DownloadingPostcardLeaveGameScreen::OnClickExit()
{
    engine::QuitRequest::Current().Quit();
}

} // namespace lumvale
