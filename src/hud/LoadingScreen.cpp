/*
 * Builds the loading screen from code: a full-size dimmed background and a centred text label,
 * with no logic after construction.
 */
#include "hud/LoadingScreen.h"

#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

engine::GameObject& BuildLoading(engine::Transform& parent)
{
    auto& root = CreateScreenObject("LoadingScreen", parent);
    // Added without keeping a reference, since the component has no fields to wire up.
    root.AddComponent<LoadingScreen>();
    // The dimmed background takes every touch while the screen is up.
    auto& dim = engine::GameObject::Create("Dim", &root.GetTransform());
    dim.AddComponent<engine::RectTransform>().Stretch();
    dim.AddComponent<engine::Image>().color = Theme::Palette::Shade();

    auto& indicator = engine::GameObject::Create("Indicator", &root.GetTransform());
    // Unlike the background this has a fixed size, 600 by 120, and the label shares its object.
    indicator.AddComponent<engine::RectTransform>().SetSizeDelta({ 600, 120 });
    auto& label = indicator.AddComponent<engine::Label>();
    label.SetFontSize(Theme::Type::Figure);
    label.SetAlignment(engine::TextAlignment::Center);
    // Fixed text: nothing here animates or updates it.
    label.SetText("...");
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> LoadingScreen::Template()
{
    // The builder is handed over as a function, so the objects are made when the template is
    // instantiated, not here.
    return ScreenTemplate::Of<LoadingScreen>("LoadingScreen", BuildLoading);
}

} // namespace lumvale
