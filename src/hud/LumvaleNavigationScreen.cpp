#include "hud/LumvaleNavigationScreen.h"

#include "hud/IMainScreen.h"

#include <algorithm>
#include <utility>

namespace lumvale {

UIScreenWithoutIntent& LumvaleNavigationScreen::InstantiateScreen(
    const ScreenTemplate& screenTemplate, engine::Transform& parent)
{
    auto& screen = BuildScreen(screenTemplate, parent);
    // The screen's own setup (its Initialize) runs here, before anyone hears of it.
    if (injector)
        injector(screen.GetGameObject());
    LinkScreen(screen);
    return screen;
}

UIScreenWithoutIntent* LumvaleNavigationScreen::PushScreen(ScreenRequest request, bool animated)
{
    auto* screen = NavigationScreen::PushScreen(std::move(request), animated);
    trackingScreens.emplace_back(screen);
    Tasks().Run(TrackUntilClosed(screen, screen->CloseTask()));
    return screen;
}

engine::Task<> LumvaleNavigationScreen::TrackUntilClosed(ScreenHandle screen, engine::Task<bool> closeTask)
{
    co_await closeTask;
    std::erase(trackingScreens, screen);
    ScreenClosed.Invoke(screen.Get());
}

engine::Task<> LumvaleNavigationScreen::CloseScreen(UIScreenWithoutIntent* screen, bool animated)
{
    const auto found = std::find(navigationStack.begin(), navigationStack.end(), screen);
    if (!screen || found == navigationStack.end())
        co_return;
    ScreenHandle closing = screen;
    navigationStack.erase(found);
    const bool tracked = std::find(trackingScreens.begin(), trackingScreens.end(), closing) != trackingScreens.end();
    co_await CloseSteps(closing, animated, "LumvaleNavigationScreen::CloseScreen");
    if (closing)
        engine::Destroy(closing->GetGameObject());
    ResumeLastScreen();
    // Completing the close task lets a tracked screen's wait take it out of the list and raise
    // ScreenClosed; an untracked one is announced here. Either way once.
    if (closing)
        closing->CompleteCloseTask();
    if (!tracked)
        ScreenClosed.Invoke(closing.Get());
}

bool LumvaleNavigationScreen::IsOnlyMainScreenExists() const
{
    return trackingScreens.size() == 1 && trackingScreens.front()
        && dynamic_cast<const IMainScreen*>(trackingScreens.front().Get()) != nullptr;
}

void LumvaleNavigationScreen::OnAndroidBackPressed()
{
    if (isSupportDeskOpen && isSupportDeskOpen())
        return;
    NavigationScreen::OnAndroidBackPressed();
}

} // namespace lumvale
