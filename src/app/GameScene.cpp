/*
 * Starts the services, then builds the canvas from the splash and loading templates and pushes the
 * splash screen; the loading screen is only supplied as a template here.
 */
#include "app/GameScene.h"

#include "hud/GameCanvas.h"
#include "hud/LoadingScreen.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/SplashScreen.h"
#include "services/core/ServicesStartup.h"

namespace lumvale {

void BuildGameScene(engine::Scene&)
{
    orvani::StartServices();
    auto& navigation = BuildGameCanvas({ SplashScreen::Template(), LoadingScreen::Template() });
    navigation.Push<SplashScreen>(true);
}

} // namespace lumvale
