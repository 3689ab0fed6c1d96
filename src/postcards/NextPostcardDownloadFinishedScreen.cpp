/*
 * Shows a notice worded for the screen it appeared over, and its button leads back to the root
 * screen. The template builds the panel with the game wording, and OnScreenLoading sets the final
 * text once the intent can be read. A click closes the notice first, then PopToRootAsync watches
 * the navigation stack.
 */
#include "postcards/NextPostcardDownloadFinishedScreen.h"

#include "hud/LumvaleNavigationScreen.h"
#include "hud/ScreenHUD.h"
#include "platform/core/Awaitables.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "postcards/MetagameScreen.h"
#include "postcards/NoticeScreen.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"

#include <algorithm>

namespace lumvale {

namespace {

bool IsBoardScreen(const INavigation::ScreenHandle& screen)
{
    return screen && dynamic_cast<const ScreenHUD*>(screen.Get()) != nullptr;
}

} // namespace

std::shared_ptr<const ScreenTemplate> NextPostcardDownloadFinishedScreen::Template()
{
    const std::string name = "NextPostcardDownloadFinishedScreen";
    return ScreenTemplate::Of<NextPostcardDownloadFinishedScreen>(
        name, [name](engine::Transform& parent) -> engine::GameObject& {
            auto& root = CreateScreenObject(name, parent);
            auto& screen = root.AddComponent<NextPostcardDownloadFinishedScreen>();
            // OK gets no closing listener here, because GoToPostcard closes the screen as its
            // first step.
            auto panel = BuildNoticePanel(root, screen, GameScreenFinishedDownloadLabelText, false);
            panel.ok.GetGameObject().SetName("GoToPostcardButton");
            panel.ok.onClick.AddListener([&screen] { screen.OnGoToPostcardClick(); });
            screen.label = panel.message;
            return root;
        });
}

void NextPostcardDownloadFinishedScreen::OnScreenLoading()
{
    const auto* source = Intent ? Intent->SourceScreen : nullptr;
    // A missing intent or source casts to null and gets the game wording, as does a popup opened
    // over the lobby.
    if (label)
        label->SetText(dynamic_cast<const MetagameScreen*>(source) ? MetagameScreenFinishedDownloadLabelText
                                                                   : GameScreenFinishedDownloadLabelText);
}

void NextPostcardDownloadFinishedScreen::OnGoToPostcardClick()
{
    // The wait for the board outlives this screen: the navigation owns it.
    auto* host = dynamic_cast<UIScreenWithoutIntent*>(Navigation);
    if (leaving_ || !host)
        return;
    // Set before the task starts, so a second click during the close cannot run a second pop.
    leaving_ = true;
    host->Tasks().Run(GoToPostcard(this, Navigation, host->Tasks().Token()));
}

engine::Task<> NextPostcardDownloadFinishedScreen::GoToPostcard(
    NextPostcardDownloadFinishedScreen* self, INavigation* navigation, engine::CancellationToken token)
{
    if (auto* lumvaleNavigation = dynamic_cast<LumvaleNavigationScreen*>(navigation))
        co_await lumvaleNavigation->CloseScreen(self, true);
    else
        self->Close();
    // From here on only the navigation and the token are used, never self, which has been closed.
    co_await PopToRootAsync(navigation, token);
}

engine::Task<> NextPostcardDownloadFinishedScreen::PopToRootAsync(
    INavigation* navigation, engine::CancellationToken token)
{
    for (;;) {
        const auto& stack = navigation->Stack();
        // With lobby, board and popup stacked, the loop waits until the popup goes, then pops.
        // With the lobby alone it ends without popping.
        if (std::none_of(stack.begin(), stack.end(), IsBoardScreen))
            co_return;
        if (!stack.empty() && IsBoardScreen(stack.back())) {
            navigation->PopToRoot(true);
            co_return;
        }
        co_await engine::NextFrame(token);
    }
}

} // namespace lumvale
