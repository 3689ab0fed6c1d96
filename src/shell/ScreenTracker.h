#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <vector>

namespace lumvale {

// The current and previous screen of the navigation stack. A destroyed screen reads as none.
class ScreenTracker {
public:
    using Screen = engine::Component;

    ScreenTracker() = default;
    // Follows a navigation service whose ScreenPushed and ScreenResumed events carry its screens.
    template <class TNavigation> explicit ScreenTracker(TNavigation& navigation) { Follow(navigation); }
    template <class TNavigation> void Follow(TNavigation& navigation)
    {
        const auto shown = [this](auto* screen) { OnScreenShown(screen); };
        subscriptions_.push_back(navigation.ScreenPushed.Subscribe(shown));
        subscriptions_.push_back(navigation.ScreenResumed.Subscribe(shown));
    }
    ScreenTracker(const ScreenTracker&) = delete;
    ScreenTracker& operator=(const ScreenTracker&) = delete;

    Screen* CurrentScreen() const { return currentScreen_.Get(); }
    void SetCurrentScreen(Screen* screen) { currentScreen_ = screen; }
    Screen* PreviousScreen() const { return previousScreen_.Get(); }
    void SetPreviousScreen(Screen* screen) { previousScreen_ = screen; }

    // (previous, current)
    engine::Event<Screen*, Screen*> ScreenChanged;

    // A push or a resume of that screen.
    void OnScreenShown(Screen* screen);

private:
    engine::Handle<Screen> currentScreen_;
    engine::Handle<Screen> previousScreen_;
    std::vector<engine::Subscription> subscriptions_;
};

} // namespace lumvale
