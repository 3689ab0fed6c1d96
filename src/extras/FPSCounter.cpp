/*
 * Counts frames and sums their time in Update until the sum passes UpdateRate, then turns both
 * into a rate and starts again from zero. Show is the one place that writes to the label, and both
 * Update and SetVisible go through it.
 */
#include "extras/FPSCounter.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/Theme.h"

#include <cmath>
#include <limits>
#include <string>

namespace lumvale {

FPSCounter& FPSCounter::Create()
{
    auto& root = engine::GameObject::Create("FPSCounter");
    root.AddComponent<engine::RectTransform>();
    // No scaler: one canvas unit is one screen pixel.
    root.AddComponent<engine::Canvas>().SetSortingOrder(std::numeric_limits<std::int16_t>::max());
    auto& counter = root.AddComponent<FPSCounter>();
    auto& text = engine::GameObject::Create("Text", &root.GetTransform());
    auto& rect = text.AddComponent<engine::RectTransform>();
    // Anchors and pivot all at the top-left corner make the position an offset from that corner: 5
    // to the right and 5 down.
    rect.SetAnchors({ 0, 1 }, { 0, 1 });
    rect.SetPivot({ 0, 1 });
    rect.SetAnchoredPosition({ 5, -5 });
    rect.SetSizeDelta({ 200, 100 });
    auto& label = text.AddComponent<engine::Label>();
    label.SetFontSize(Theme::Type::Heading);
    label.SetStyle(engine::FontStyle::Bold);
    label.color = Theme::Palette::Meter();
    label.raycastTarget = false;
    label.SetAlignment(engine::TextAlignment::TopLeft);
    counter.label_ = &label;
    // visible_ is still false here, so this call switches the label off until SetVisible(true).
    counter.Show();
    return counter;
}

void FPSCounter::SetVisible(bool visible)
{
    visible_ = visible;
    Show();
}

void FPSCounter::Update()
{
    ++frames_;
    elapsed_ += engine::FrameLoop::Current().GetClock().DeltaTime();
    // With the default 0.5, frames of 0.032 s give 0.48 after 15 and 0.512 after 16; the rate is
    // then 16 / 0.512 = 31.25, stored as 31.
    if (elapsed_ <= UpdateRate)
        return;
    // The default rounding mode sends halves to the even neighbour.
    fps_ = static_cast<std::int32_t>(std::nearbyint(static_cast<double>(frames_) / elapsed_));
    frames_ = 0;
    elapsed_ = 0;
    Show();
}

void FPSCounter::Show()
{
    if (!label_)
        return;
    // A hidden label keeps its old text, but fps_ goes on changing; showing it again writes the
    // latest rate at once.
    label_->SetEnabled(visible_);
    if (visible_)
        label_->SetText(std::to_string(fps_));
}

} // namespace lumvale
