/*
 * Tutorials wait in the order they were enqueued and also join a second list, sorted by priority,
 * while they report themselves ready. When nothing plays, the front of that list is pushed as a
 * screen; its close frees the slot, and a frame later the shown tutorial is dropped and the next
 * one gets its turn. A tutorial played from outside takes the same slot but has no entry to drop.
 */
#include "onboarding/TutorialQueue.h"

#include "onboarding/TutorialScreen.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "screenkit/INavigation.h"

#include <algorithm>

namespace lumvale {

TutorialQueue::TutorialQueue(INavigation& navigation)
    : navigation_(navigation)
{ }

void TutorialQueue::Enqueue(std::shared_ptr<Tutorial> tutorial)
{
    if (!tutorial)
        return;
    Entry entry { tutorial, {} };
    entry.readiness = tutorial->ReadyToStart.Subscribe(
        [this](Tutorial& changed, bool ready) { OnTutorialReadinessChanged(changed, ready); });
    tutorials_.push_back(std::move(entry));
}

void TutorialQueue::OnTutorialReadinessChanged(Tutorial& tutorial, bool state)
{
    const auto ready = std::find_if(readyToStartTutorials_.begin(), readyToStartTutorials_.end(),
        [&](const auto& t) { return t.get() == &tutorial; });
    if (state && ready == readyToStartTutorials_.end()) {
        const auto entry = std::find_if(
            tutorials_.begin(), tutorials_.end(), [&](const Entry& e) { return e.tutorial.get() == &tutorial; });
        if (entry == tutorials_.end())
            return;
        readyToStartTutorials_.push_back(entry->tutorial);
        // Appending and then sorting stably keeps the order of arrival within a priority: with A
        // at 1 and B at 3, a new C at 1 gives A, C, B.
        std::stable_sort(readyToStartTutorials_.begin(), readyToStartTutorials_.end(),
            [](const auto& a, const auto& b) { return a->Priority() < b->Priority(); });
    } else if (!state && ready != readyToStartTutorials_.end()) {
        readyToStartTutorials_.erase(ready);
    }
    Refresh();
}

void TutorialQueue::Refresh()
{
    if (readyToStartTutorials_.empty() || currentPlayingTutorial_)
        return;
    // The slot is taken before the push, because a tutorial that completes while its screen loads
    // frees it again inside Show; set afterwards, it would stay taken.
    currentPlayingTutorial_ = readyToStartTutorials_.front();
    lastShownOutsideQueue_ = false;
    Show(currentPlayingTutorial_);
}

bool TutorialQueue::Play(std::shared_ptr<Tutorial> tutorial)
{
    if (!tutorial || currentPlayingTutorial_)
        return false;
    currentPlayingTutorial_ = tutorial;
    lastShownOutsideQueue_ = true;
    Show(std::move(tutorial));
    return true;
}

void TutorialQueue::Show(std::shared_ptr<Tutorial> tutorial)
{
    lastShownTutorial_ = tutorial;
    auto* screen = navigation_.Push<TutorialScreen>(TutorialScreenIntent { tutorial }, true);
    if (!screen) {
        engine::Log::Error("The tutorial screen could not be pushed");
        // A queued tutorial is still in the ready list, so a later Refresh can try it again.
        currentPlayingTutorial_.reset();
        return;
    }
    // A tutorial with nothing to play completes while its screen loads, before the push returns.
    if (screen->IsClosing()) {
        // Closed was raised before the queue could subscribe, so its handler is called directly.
        OnScreenClosed();
        return;
    }
    screenClosed_ = screen->Closed.Subscribe([this] { OnScreenClosed(); });
}

void TutorialQueue::OnScreenClosed()
{
    screenClosed_.Reset();
    currentPlayingTutorial_.reset();
    tasks_.Run(DropAfterFrame(this, tasks_.Token()));
}

engine::Task<> TutorialQueue::DropAfterFrame(TutorialQueue* self, engine::CancellationToken token)
{
    co_await engine::NextFrame(token);
    // A tutorial from Play has no entry, and Drop would log an error for it.
    if (!self->lastShownOutsideQueue_)
        self->Drop(self->lastShownTutorial_.get());
    self->Refresh();
}

void TutorialQueue::Drop(const Tutorial* tutorial)
{
    const auto entry = std::find_if(
        tutorials_.begin(), tutorials_.end(), [&](const Entry& e) { return e.tutorial.get() == tutorial; });
    if (entry == tutorials_.end()) {
        engine::Log::Error("Can't find tutorial in a list");
        return;
    }
    // Left in the ready list, it would be shown again by the next Refresh.
    std::erase_if(readyToStartTutorials_, [&](const auto& t) { return t.get() == tutorial; });
    // Keep it alive until its subscription is gone.
    auto dropped = std::move(*entry);
    tutorials_.erase(entry);
}

void TutorialQueue::CompleteTutorial(TutorialType tutorialType)
{
    const auto entry = std::find_if(
        tutorials_.begin(), tutorials_.end(), [&](const Entry& e) { return e.tutorial->Type() == tutorialType; });
    if (entry == tutorials_.end())
        return;
    // This copy keeps the tutorial alive through Complete, whose callbacks may change the list,
    // and through Drop.
    auto tutorial = entry->tutorial;
    tutorial->Complete();
    Drop(tutorial.get());
    Refresh();
}

Tutorial* TutorialQueue::GetTutorial(TutorialType tutorialType) const
{
    for (const auto& entry : tutorials_)
        if (entry.tutorial->Type() == tutorialType)
            return entry.tutorial.get();
    return nullptr;
}

} // namespace lumvale
