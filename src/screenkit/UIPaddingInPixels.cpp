/*
 * Shifts one edge or the height of an element to make room for a banner, and remembers the offset
 * it added. Each update takes that offset back before working out a new one, so the padding
 * follows the current banner type, display and canvas size.
 */
#include "screenkit/UIPaddingInPixels.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "screenkit/ScreenManager.h"
#include "services/core/DeviceDisplay.h"
#include "services/core/SDK.h"

namespace lumvale {

void UIPaddingInPixels::Start()
{
    if (auto* screens = screenkit::ScreenManager::Instance())
        screenChanged_ = screens->ScreenChanged.Subscribe([this] { UpdatePadding(); });
    UpdatePadding();
}

void UIPaddingInPixels::UpdatePadding()
{
    // This undo relies on the mode being the one used for the last apply; another mode would shift
    // a different edge.
    DoApplyPadding(previousUiOffset * -1.0f);
    previousUiOffset = ApplyPadding();
}

engine::Vector2 UIPaddingInPixels::ApplyPadding()
{
    const auto* ads = orvani::SDK::Ads();
    const bool big = ads && ads->GetBannerType() == orvani::BannerType::BigBanner;
    const float padding = big ? bigBannerPadding : smallBannerPadding;
    const bool horizontal = mode == Mode::LeftPadding || mode == Mode::RightPadding;
    const float display = horizontal ? orvani::DeviceDisplay::width() : orvani::DeviceDisplay::height();
    // No display size yet (a window not shown): no room rather than a division by zero.
    if (!(display > 0))
        return {};
    // Padding 50 at scale 3 on a 2400-pixel display is 150 / 2400 = 0.0625; a root canvas 1920
    // units high then gives 120 units.
    const float fraction = padding * orvani::DeviceDisplay::nativeScaleFactor() / display;
    auto* canvas = GetComponentInParent<engine::Canvas>(true);
    // The zero returned here becomes the previous offset, so the next update has nothing to take
    // back.
    if (!canvas)
        return {};
    const auto rootSize = canvas->RootCanvas()->Rect().Size();
    const engine::Vector2 offset { fraction * rootSize.x, fraction * rootSize.y };
    DoApplyPadding(offset);
    return offset;
}

void UIPaddingInPixels::DoApplyPadding(engine::Vector2 offset)
{
    auto* rect = GetTransform().AsRect();
    if (!rect)
        return;
    switch (mode) {
    case Mode::TopPadding:
        // Room at the top or right lowers the max offset; room at the left or bottom raises the
        // min offset.
        rect->SetOffsetMax(rect->OffsetMax() - engine::Vector2 { 0, offset.y });
        break;
    case Mode::LeftPadding:
        rect->SetOffsetMin(rect->OffsetMin() + engine::Vector2 { offset.x, 0 });
        break;
    case Mode::BottomPadding:
        rect->SetOffsetMin(rect->OffsetMin() + engine::Vector2 { 0, offset.y });
        break;
    case Mode::RightPadding:
        rect->SetOffsetMax(rect->OffsetMax() - engine::Vector2 { offset.x, 0 });
        break;
    case Mode::Height:
        rect->SetSizeDelta(rect->SizeDelta() + engine::Vector2 { 0, offset.y });
        break;
    }
}

} // namespace lumvale
