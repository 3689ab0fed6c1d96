#pragma once

#include "platform/scene/Handle.h"
#include "platform/ui/Selectable.h"
#include "services/core/SceneSingleton.h"

namespace orvani {

// A full-screen button of the scene, shown while an advert is on screen so that no tap reaches the
// game.
class AdBlocker : public SceneSingleton<AdBlocker> {
public:
    engine::Handle<engine::Button> button;

    // Ignored when the scene has no blocker or its button is gone.
    static void SetShown(bool shown);

protected:
    void Start() override;
};

} // namespace orvani
