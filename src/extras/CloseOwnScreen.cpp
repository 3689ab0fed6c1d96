/*
 * Runs the host's close task for a screen navigated by LumvaleNavigationScreen; any other
 * navigation, null included, gets plain Close.
 */
#include "extras/CloseOwnScreen.h"

#include "hud/LumvaleNavigationScreen.h"

namespace lumvale {

void CloseOwnScreen(UIScreenWithoutIntent& screen)
{
    if (auto* host = dynamic_cast<LumvaleNavigationScreen*>(screen.Navigation)) {
        screen.Tasks().Run(host->CloseScreen(&screen, true));
        return;
    }
    screen.Close();
}

} // namespace lumvale
