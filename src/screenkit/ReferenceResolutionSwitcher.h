#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

namespace lumvale {

// Switches its canvas scaler's reference resolution between the phone value and the tablet
// values for portrait and landscape.
class ReferenceResolutionSwitcher : public engine::Component {
public:
    // Designer settings.
    engine::Vector2 phoneReferenceResolution { 1080, 1920 };
    engine::Vector2 tabletPortraitReferenceResolution { 1536, 2048 };
    engine::Vector2 tabletLandscapeReferenceResolution { 2048, 1536 };

    void ApplyCanvasResolution();

protected:
    void Start() override;
    void OnDestroy() override { screenChanged_.Reset(); }

private:
    engine::Subscription screenChanged_;
};

} // namespace lumvale
