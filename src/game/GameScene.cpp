#include "game/GameScene.h"

#include "game/GameComposition.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/core/ServicesStartup.h"

namespace lumvale {

namespace {

void BuildSplash()
{
    auto& root = engine::GameObject::Create("SplashCanvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();

    auto& background = engine::GameObject::Create("Background", &root.GetTransform());
    background.AddComponent<engine::RectTransform>().Stretch();
    background.AddComponent<engine::Image>().color = engine::Color::FromBytes(52, 94, 140);

    auto& title = engine::GameObject::Create("Title", &root.GetTransform());
    auto& titleRect = title.AddComponent<engine::RectTransform>();
    titleRect.SetSizeDelta({ 1000, 240 });
    auto& label = title.AddComponent<engine::Label>();
    label.SetFontSize(160);
    label.SetAlignment(engine::TextAlignment::Center);
    label.SetText("<b>Lumvale</b>");
}

} // namespace

void BuildGameScene(engine::Scene&)
{
    orvani::StartServices();
    BuildSplash();
    auto installer = std::make_unique<GameInstaller>(
        engine::FrameLoop::Current(), GameSettings::Load(engine::Resources()), ViewPorts());
    engine::Log::Info("Composed the game's services");
    engine::GameObject::Create("GameInstaller").AddComponent<GameComposition>(std::move(installer));
}

} // namespace lumvale
