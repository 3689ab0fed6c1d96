#pragma once

#include "platform/scene/Handle.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>

namespace engine {
class Label;
}

namespace lumvale {

// The first screen of a start, and the cover while the configuration reloads: the game's name and
// its version.
class SplashScreen : public UIScreen<EmptyIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();

    engine::Handle<engine::Label> versionLabel;

protected:
    void OnScreenLoaded() override;
};

} // namespace lumvale
