#include "game/GameScene.h"

#include "game/GameComposition.h"
#include "hud/GameCanvas.h"
#include "hud/LoadingScreen.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/SplashScreen.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/scene/GameObject.h"
#include "services/core/ServicesStartup.h"

namespace lumvale {

void BuildGameScene(engine::Scene&)
{
    orvani::StartServices();
    auto& navigation = BuildGameCanvas({ SplashScreen::Template(), LoadingScreen::Template() });
    navigation.Push<SplashScreen>(true);
    auto installer = std::make_unique<GameInstaller>(
        engine::FrameLoop::Current(), GameSettings::Load(engine::Resources()), ViewPorts());
    engine::Log::Info("Composed the game's services");
    engine::GameObject::Create("GameInstaller").AddComponent<GameComposition>(std::move(installer));
}

} // namespace lumvale
