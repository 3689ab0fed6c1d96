/*
 * A component with a label, three optional clips and two colours, which Awake prepares and a
 * counting label then drives through ShowValue and HideValue.
 */
#pragma once

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/Label.h"

#include <cstdint>
#include <memory>

namespace lumvale {

// The signed change shown beside a counting value label ("+150", "-20").
class OrvaniValueNotificationLabel : public engine::Component {
public:
    // May be null; ShowValue then only plays the open clip.
    engine::Label* label = nullptr;
    std::shared_ptr<engine::AnimationClip> offAnimation;
    std::shared_ptr<engine::AnimationClip> openAnimation;
    std::shared_ptr<engine::AnimationClip> closeAnimation;
    engine::Color positiveColour = engine::Color::White();
    engine::Color negativeColour = engine::Color::White();

    // Settled in Awake, so a close clip assigned later does not change it.
    bool HasCloseAnimation() const { return hasCloseAnimation_; }
    // 0 shows nothing.
    void ShowValue(std::int64_t value);
    // Does nothing if there was no close clip at Awake.
    void HideValue();

protected:
    void Awake() override;

private:
    void Play(const std::shared_ptr<engine::AnimationClip>& clip);

    engine::Animation* animationComponent_ = nullptr;
    bool hasCloseAnimation_ = false;
};

} // namespace lumvale
