#pragma once

#include "screenkit/BaseControlAnimation.h"
#include "screenkit/OrvaniButton.h"

#include <cstdint>

namespace lumvale {

// The pressed and normal looks of an OrvaniButton on the same object, and its enabled or disabled
// look after an interactable change.
class ButtonAnimation : public BaseControlAnimation {
public:
    void SetupInitialState() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool ControlInteractable() const override;

private:
    void OnSetInteractable(bool interactable);

    OrvaniButton* button_ = nullptr;
    std::uint64_t interactableId_ = 0, fingerId_ = 0, downId_ = 0, upId_ = 0, clearId_ = 0;
};

} // namespace lumvale
