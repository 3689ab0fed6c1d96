/*
 * Passes one flag per frame through the watchers in map order, so a watcher that clears it can
 * hold back those after it.
 */
#include "onboarding/HintManager.h"

#include "platform/core/Log.h"

#include <string>

namespace lumvale {

HintManager::HintManager(engine::FrameLoop& loop)
    : loop_(loop)
{ }

void HintManager::AddWatcher(HintWatcher& watcher)
{
    // When the kind is taken, emplace keeps the first watcher.
    if (!watchers_.emplace(watcher.WatcherType, &watcher).second)
        engine::Log::Error(
            "A hint watcher of kind " + std::to_string(static_cast<int>(watcher.WatcherType)) + " is already added");
}

void HintManager::Load()
{
    // A repeated Load keeps the existing registration, so the watchers are not ticked twice a
    // frame.
    if (!tick_)
        tick_ = loop_.AddTick([this] { Tick(); });
}

void HintManager::Tick()
{
    bool canProceed = true;
    for (auto& [type, watcher] : watchers_)
        watcher->Tick(canProceed);
}

void HintManager::PauseAllHints()
{
    for (auto& [type, watcher] : watchers_)
        watcher->Pause();
}

void HintManager::ResumeAllHints()
{
    for (auto& [type, watcher] : watchers_)
        watcher->Resume();
}

} // namespace lumvale
