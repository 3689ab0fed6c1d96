/*
 * Builds and drives a bar that keeps its value in the fill's right anchor instead of a field.
 * SetValue writes that anchor and GetValue reads it back, so whatever else moves the anchor
 * changes the value too.
 */
#include "hud/ProgressBar.h"

#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "screenkit/Theme.h"

namespace lumvale {

ProgressBar& ProgressBar::CreateDownloadBar(
    engine::Transform& parent, const std::string& name, engine::Vector2 size, engine::Vector2 position)
{
    auto& bar = engine::GameObject::Create(name, &parent);
    auto& barRect = bar.AddComponent<engine::RectTransform>();
    barRect.SetSizeDelta(size);
    barRect.SetAnchoredPosition(position);
    bar.AddComponent<engine::Image>().color = Theme::Palette::Trough();
    auto& fill = engine::GameObject::Create("Fill", &bar.GetTransform());
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    // Left and right anchors both at 0 start the value at 0; 0 to 1 vertically ties the fill to
    // the trough's full height.
    fillRect.SetAnchors({ 0, 0 }, { 0, 1 });
    fill.AddComponent<engine::Image>().color = Theme::Palette::Fill();
    auto& progressBar = bar.AddComponent<ProgressBar>();
    progressBar.fill = &fillRect;
    return progressBar;
}

void ProgressBar::SetValue(float value)
{
    if (!fill)
        return;
    // A value of 0.25 puts the right anchor a quarter of the way across; the vertical anchors are
    // kept.
    fill->SetAnchors({ 0, fill->AnchorMin().y }, { value, fill->AnchorMax().y });
}

float ProgressBar::GetValue() const
{
    return fill ? fill->AnchorMax().x : 0.0f;
}

} // namespace lumvale
