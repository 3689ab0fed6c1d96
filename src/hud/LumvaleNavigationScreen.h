#pragma once

#include "platform/core/Event.h"
#include "screenkit/NavigationScreen.h"

#include <functional>
#include <vector>

namespace lumvale {

// The game's navigation stack and the scene's INavigation service. Every instantiated screen is
// injected; screens pushed through Push are tracked until their close task completes; any screen
// of the stack can be closed, not only the top.
class LumvaleNavigationScreen : public NavigationScreen {
public:
    // Set by the composition root: gives a new screen's object its dependencies.
    std::function<void(engine::GameObject&)> injector;
    // Set by the composition root: whether the support desk's screens are open; the back key
    // does nothing while they are.
    std::function<bool()> isSupportDeskOpen = [] { return false; };

    // A tracked screen has closed.
    engine::Event<UIScreenWithoutIntent*> ScreenClosed;

    UIScreenWithoutIntent* PushScreen(ScreenRequest request, bool animated) override;
    // Closes a screen anywhere in the stack; completes when it is gone. A screen not in the stack
    // is left alone.
    engine::Task<> CloseScreen(UIScreenWithoutIntent* screen, bool animated);
    // Exactly one tracked screen, and it is the main screen.
    bool IsOnlyMainScreenExists() const;
    const std::vector<ScreenHandle>& TrackingScreens() const { return trackingScreens; }

    void OnAndroidBackPressed() override;

protected:
    UIScreenWithoutIntent& InstantiateScreen(const ScreenTemplate& screenTemplate, engine::Transform& parent) override;

private:
    engine::Task<> TrackUntilClosed(ScreenHandle screen, engine::Task<bool> closeTask);

    std::vector<ScreenHandle> trackingScreens;
};

} // namespace lumvale
