/*
 * Shifts the current screen to previous when another one is shown, then raises ScreenChanged.
 */
#include "shell/ScreenTracker.h"

namespace lumvale {

void ScreenTracker::OnScreenShown(Screen* screen)
{
    if (screen == CurrentScreen())
        return;
    // With no live current screen, the older previous screen is kept.
    if (CurrentScreen())
        previousScreen_ = currentScreen_;
    currentScreen_ = screen;
    ScreenChanged.Invoke(PreviousScreen(), screen);
}

} // namespace lumvale
