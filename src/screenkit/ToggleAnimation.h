#pragma once

#include "screenkit/BaseControlAnimation.h"
#include "screenkit/OrvaniToggle.h"

#include <cstdint>

namespace lumvale {

// The on and off looks of an OrvaniToggle on the same object, and its enabled or disabled look
// shortly after an interactable change.
class ToggleAnimation : public BaseControlAnimation {
public:
    // Extra wait after the current value's clip before the interactable look plays.
    static constexpr float InteractableDelay = 0.1f;

    void SetupInitialState() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ControlInteractable() const override;

private:
    const std::shared_ptr<engine::AnimationClip>& ValueClip() const;
    void Unsubscribe();

    OrvaniToggle* toggle_ = nullptr;
    std::uint64_t valueId_ = 0, interactableId_ = 0;
};

} // namespace lumvale
