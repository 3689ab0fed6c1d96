#include "game/adapters/HudScreens.h"

#include "extras/SettingsScreen.h"
#include "screenkit/INavigation.h"

namespace lumvale {

void HudScreens::OpenSettings()
{
    navigation_.Push<SettingsScreen>(true);
}

} // namespace lumvale
