#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

namespace lumvale {

// Drives the radial fill of an image.
class CircleProgressbar : public engine::Component {
public:
    // None: the image on the same object.
    engine::Image* progressBarImage = nullptr;

    float Progress() const;
    void SetProgress(float progress);

protected:
    void Awake() override;
};

} // namespace lumvale
