#pragma once

#include "platform/core/Event.h"

#include <cstdint>

namespace engine {
class Transform;
} // namespace engine

namespace lumvale {

// The inventory screen's button that buys one more slot; the shop provides it.
class IBuySlotButton {
public:
    virtual ~IBuySlotButton() = default;
    virtual void SetPrice(std::int32_t price) = 0;
    // Off at once, then open after the delay in seconds.
    virtual void ShowAnimation(double startDelay) = 0;
    virtual void HideAnimation() = 0;
    virtual engine::Event<>& ClickedEvent() = 0;
    virtual engine::Transform& ButtonTransform() = 0;
};

} // namespace lumvale
