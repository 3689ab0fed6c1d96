#pragma once

#include "onboarding/HintWatcher.h"
#include "platform/core/FrameLoop.h"

#include <map>

namespace lumvale {

// Ticks the hint watchers once a frame in the order of their kinds with one shared can-proceed
// flag, and pauses and resumes them all around tutorials. Pausing has no count.
class HintManager {
public:
    explicit HintManager(engine::FrameLoop& loop);

    // One watcher per kind; a second of a kind is refused with an error.
    void AddWatcher(HintWatcher& watcher);
    // Joins the frame's tick list; nothing is ticked before.
    void Load();
    void Tick();
    void PauseAllHints();
    void ResumeAllHints();

private:
    engine::FrameLoop& loop_;
    engine::FrameLoop::Registration tick_;
    std::map<HintWatcherType, HintWatcher*> watchers_;
};

} // namespace lumvale
