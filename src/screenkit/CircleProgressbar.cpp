/*
 * Passes progress straight to and from the image's fill amount, without clamping it here; with no
 * image, reading gives 0 and writing does nothing.
 */
#include "screenkit/CircleProgressbar.h"

#include "platform/scene/GameObject.h"

namespace lumvale {

void CircleProgressbar::Awake()
{
    if (!progressBarImage)
        progressBarImage = GetComponent<engine::Image>();
}

float CircleProgressbar::Progress() const
{
    return progressBarImage ? progressBarImage->fillAmount : 0.0f;
}

void CircleProgressbar::SetProgress(float progress)
{
    if (progressBarImage)
        progressBarImage->fillAmount = progress;
}

} // namespace lumvale
