#pragma once

#include "platform/scene/Component.h"

namespace lumvale {

// Turns an element about its z axis.
class RotateUIVFX : public engine::Component {
public:
    float speed = 5; // degrees per second

protected:
    void Update() override;
};

} // namespace lumvale
