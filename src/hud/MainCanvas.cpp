/*
 * Caches the canvas's rectangle on first use; a canvas without one throws and caches nothing, so a
 * later call looks again.
 */
#include "hud/MainCanvas.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <stdexcept>

namespace lumvale {

engine::RectTransform& MainCanvas::RootRect()
{
    if (!rootRect_) {
        rootRect_ = GetTransform().AsRect();
        if (!rootRect_)
            throw std::logic_error("the main canvas \"" + Name() + "\" has no rect transform");
    }
    return *rootRect_;
}

} // namespace lumvale
