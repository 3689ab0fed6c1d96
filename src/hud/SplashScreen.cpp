/*
 * Builds the splash screen in code and fills in the app version once it has loaded. The builder
 * leaves the version label without text and hands it to the component, whose OnScreenLoaded writes
 * it.
 */
#include "hud/SplashScreen.h"

#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"

namespace lumvale {

namespace {

// Makes a centred label on a new child object. The object gets its RectTransform here, which
// callers may rely on when they cast the label's transform.
engine::Label& AddLabel(
    engine::Transform& parent, const char* name, engine::Vector2 position, engine::Vector2 size, float fontSize)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    auto& label = object.AddComponent<engine::Label>();
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::TextAlignment::Center);
    return label;
}

engine::GameObject& BuildSplash(engine::Transform& parent)
{
    auto& root = CreateScreenObject("SplashScreen", parent);
    auto& screen = root.AddComponent<SplashScreen>();
    // The start-up closes its cover once the world is loaded; the back key does not.
    screen.AndroidBackClosesScreen = false;

    auto& background = engine::GameObject::Create("Background", &root.GetTransform());
    background.AddComponent<engine::RectTransform>().Stretch();
    background.AddComponent<engine::Image>().color = Theme::Palette::Splash();

    AddLabel(root.GetTransform(), "Title", { 0, 0 }, { 1000, 240 }, Theme::Type::Display).SetText("<b>Lumvale</b>");

    auto& version = AddLabel(root.GetTransform(), "Version", { 0, 0 }, { 600, 80 }, Theme::Type::Lead);
    auto& versionRect = static_cast<engine::RectTransform&>(version.GetTransform());
    // Both anchors move to the middle of the bottom edge, so the label keeps its distance of 120
    // units from that edge on any screen height. This replaces the position passed to AddLabel.
    versionRect.SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    versionRect.SetAnchoredPosition({ 0, 120 });
    screen.versionLabel = version;
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> SplashScreen::Template()
{
    return ScreenTemplate::Of<SplashScreen>("SplashScreen", BuildSplash);
}

void SplashScreen::OnScreenLoaded()
{
    // The label is held by a handle and may be unset, in which case no version is shown.
    if (versionLabel)
        versionLabel->SetText(orvani::SDK::Stats().AppVersion());
}

} // namespace lumvale
