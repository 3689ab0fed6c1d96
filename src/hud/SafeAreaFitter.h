#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace lumvale {

struct ScreenData;

// Keeps its rectangle inside the screen's safe area: stretched over its parent less the insets at
// the top and the bottom, taken again whenever the screen changes, so nothing under it sits
// beneath a notch or a home indicator.
class SafeAreaFitter : public engine::Component {
protected:
    void Awake() override;
    void Start() override;

private:
    // A screen change is the cue; the insets come from the canvas system's own screen.
    void Fit();

    engine::Subscription screenChanged_;
};

} // namespace lumvale
