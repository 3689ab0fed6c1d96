#pragma once

#include "hud/IBuySlotButton.h"
#include "platform/core/Event.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>

namespace engine {
class Animation;
class AnimationClip;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class OrvaniButton;

// The inventory screen's button that buys one more slot, with its off, open and click clips.
class BuyInventorySlotButton : public engine::Component, public IBuySlotButton {
public:
    static constexpr const char* OffClip = "off";
    static constexpr const char* OpenClip = "open";
    static constexpr const char* ClickClip = "click";

    // The stock button with its clips.
    static BuyInventorySlotButton& Create(engine::Transform& parent);

    engine::Label* priceLabel = nullptr;

    engine::Event<> Clicked;

    void SetPrice(std::int32_t price) override;
    void ShowAnimation(double startDelay) override;
    void HideAnimation() override;
    engine::Event<>& ClickedEvent() override { return Clicked; }
    engine::Transform& ButtonTransform() override { return GetTransform(); }
    void OnClick();

private:
    // The animation player of its object, taken at first use.
    engine::Animation* Player();

    engine::Animation* player_ = nullptr;
    engine::TaskScope tasks_;
};

} // namespace lumvale
