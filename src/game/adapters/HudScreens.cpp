/*
 * Each call pushes its screen on the navigation given at construction, which must outlive this
 * object.
 */
#include "game/adapters/HudScreens.h"

#include "extras/SettingsScreen.h"
#include "postcards/AlbumScreen.h"
#include "screenkit/INavigation.h"

namespace lumvale {

void HudScreens::OpenSettings()
{
    navigation_.Push<SettingsScreen>(true);
}

void HudScreens::OpenAlbum()
{
    navigation_.Push<AlbumScreen>(true);
}

} // namespace lumvale
