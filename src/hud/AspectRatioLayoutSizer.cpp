/*
 * Derives one preferred size from the other side of the rectangle whenever the rectangle's size
 * changes. A change of mode or ratio alone is not noticed, so call SetDirty after it.
 */
#include "hud/AspectRatioLayoutSizer.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UISystem.h"

namespace lumvale {

void AspectRatioLayoutSizer::SetDirty()
{
    if (!cachedRect_)
        cachedRect_ = GetTransform().AsRect();
    if (!cachedElement_)
        cachedElement_ = GetComponent<engine::LayoutElement>();
    if (!cachedRect_ || !cachedElement_)
        return;
    const engine::Vector2 size = cachedRect_->Size();
    // Remembered so that LateUpdate stays quiet until the size changes again.
    lastSize_ = size;
    if (aspectMode == AspectMode::HeightControlsPreferredWidth) {
        // Clears what the other mode may have written.
        cachedElement_->preferredHeight = -1;
        // A height of 50 with a ratio of 2 gives a preferred width of 100.
        cachedElement_->preferredWidth = size.y * aspectRatio;
    } else {
        cachedElement_->preferredWidth = -1;
        cachedElement_->preferredHeight = size.x * aspectRatio;
    }
    engine::UISystem::NotifyLayoutChanged();
}

void AspectRatioLayoutSizer::LateUpdate()
{
    // The element's size changed since the last sizing.
    if (auto* rect = GetTransform().AsRect(); rect && rect->Size() != lastSize_)
        SetDirty();
}

} // namespace lumvale
