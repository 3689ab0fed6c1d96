#pragma once

#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"

#include <cstdint>

namespace orvani {

// Tells the game once when saving begins to fail (a full disk, a folder that turned read-only):
// each run of failed writes raises SavingFailed once, on the frame loop, whichever thread's write
// failed. A run that was told is not told again by the watcher of a reloaded scene.
class SaveFailureNotice {
public:
    explicit SaveFailureNotice(engine::FrameLoop& loop);
    SaveFailureNotice(const SaveFailureNotice&) = delete;
    SaveFailureNotice& operator=(const SaveFailureNotice&) = delete;

    engine::Event<> SavingFailed;

private:
    void Check();

    engine::FrameLoop::Registration tick_;
};

} // namespace orvani
