/*
 * Switches one layout property of an element between its original and its target values as the
 * screen changes. Awake records the originals, subscribes to screen changes and applies the
 * current screen; Apply then works from those originals or the targets, not from the element's
 * present layout. The safe-area modes derive their value from the screen's insets instead of using
 * a custom target alone.
 */
#include "hud/LayoutAdjuster.h"

#include "hud/ScreenManager.h"
#include "hud/UIRectExtensions.h"
#include "platform/scene/GameObject.h"

namespace lumvale {

void LayoutAdjuster::Awake()
{
    rect_ = GetTransform().AsRect();
    if (!rect_)
        return;
    originalAnchoredPosition_ = rect_->AnchoredPosition();
    // Offsets are turned into inward distances in the order top, right, bottom, left. An OffsetMax
    // of (-10, -20) gives right 10 and top 20.
    originalPadding_ = { -rect_->OffsetMax().y, -rect_->OffsetMax().x, rect_->OffsetMin().y, rect_->OffsetMin().x };
    originalSizeDelta_ = rect_->SizeDelta();
    if (const auto* element = GetComponent<engine::LayoutElement>())
        originalPreferredWidth_ = element->preferredWidth;
    // Comes after the originals are stored, because Apply reads them.
    screenChanged_ = ScreenManager::ScreenChanged().Subscribe([this](const ScreenData& screen) { Apply(screen); });
    if (const auto* manager = ScreenManager::Instance())
        Apply(manager->CurrentScreenData());
}

// Flags are joined by "or": with condition 5 (top safe area and portrait) a portrait screen
// without a top inset is still valid.
bool LayoutAdjuster::IsValid(const ScreenData& screen) const
{
    if (condition == None)
        return true;
    return ((condition & DeviceHasTopSafeArea) && screen.TopSafeArea > 0)
        || ((condition & DeviceHasBottomSafeArea) && screen.BottomSafeArea > 0)
        || ((condition & DeviceIsPortrait) && screen.IsPortrait)
        || ((condition & DeviceIsNarrow) && screen.IsNarrowDevice)
        || ((condition & DeviceIsLandscape) && !screen.IsPortrait);
}

void LayoutAdjuster::Apply(const ScreenData& screen)
{
    // Apply can be called from outside, so it must cope with an element that has no rect or has
    // not been through Awake.
    if (!rect_)
        return;
    const bool valid = IsValid(screen);
    const engine::Vector2 position = valid ? targetAnchoredPosition : originalAnchoredPosition_;
    Padding padding = valid ? targetPadding : originalPadding_;
    const engine::Vector2 size = valid ? targetSizeDelta : originalSizeDelta_;
    float preferredWidth = valid ? targetPreferredWidth : originalPreferredWidth_;
    // The screen's padding is taken off only above the threshold. An inset of 100 with threshold
    // 40 and padding 20 gives 80, while an inset of 30 stays 30.
    const float top
        = screen.TopSafeArea - (screen.TopSafeArea > screen.TopSafeAreaThreshold ? screen.TopSafeAreaPadding : 0);
    const float bottom = screen.BottomSafeAreaUIScale
        - (screen.BottomSafeArea > screen.BottomSafeAreaThreshold ? screen.BottomSafeAreaPadding : 0);

    // Position and size are written here and return at once; padding and preferred width only
    // change the local value, which the switch below then writes.
    if (value == Value::TopSafeArea || value == Value::BottomSafeArea) {
        const bool isTop = value == Value::TopSafeArea;
        const float adjustment = isTop ? top : bottom;
        switch (property) {
        case Property::AnchoredPosition:
            rect_->SetAnchoredPosition(originalAnchoredPosition_ + engine::Vector2 { 0, isTop ? -top : bottom });
            return;
        case Property::Padding:
            (isTop ? padding.top : padding.bottom) += adjustment;
            break;
        case Property::WidthAndHeight:
            rect_->SetSizeDelta(originalSizeDelta_ + engine::Vector2 { 0, isTop ? -top : bottom });
            return;
        case Property::PreferredWidth:
            preferredWidth = adjustment;
            break;
        }
    }
    switch (property) {
    case Property::AnchoredPosition:
        rect_->SetAnchoredPosition(position);
        break;
    case Property::Padding:
        UIRectExtensions::Left(*rect_, padding.left);
        UIRectExtensions::Top(*rect_, padding.top);
        UIRectExtensions::Right(*rect_, padding.right);
        UIRectExtensions::Bottom(*rect_, padding.bottom);
        break;
    case Property::WidthAndHeight:
        rect_->SetSizeDelta(size);
        break;
    case Property::PreferredWidth:
        if (auto* element = GetComponent<engine::LayoutElement>())
            element->preferredWidth = preferredWidth;
        break;
    }
}

} // namespace lumvale
