#pragma once

#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>

namespace engine {
class Button;
}

namespace lumvale {

// Tells the player a rewarded video they asked for could not be shown; its only control closes it.
class RewardedVideoFailedPopup : public UIScreen<EmptyIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    engine::Button* closeButton = nullptr;

protected:
    void Start() override;
};

} // namespace lumvale
