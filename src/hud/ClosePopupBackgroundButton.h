#pragma once

#include "platform/scene/Component.h"

namespace lumvale {

// The background of a popup. Its button's click (OnClickClose) closes the nearest screen among
// its parents, with animation.
class ClosePopupBackgroundButton : public engine::Component {
public:
    void OnClickClose();
};

} // namespace lumvale
