#pragma once

#include "onboarding/Tutorial.h"
#include "platform/core/Event.h"
#include "platform/core/TaskScope.h"

#include <memory>
#include <vector>

namespace lumvale {

class INavigation;

// Shows ready tutorials one at a time on the overlay screen, the lower priority value first and,
// at equal priority, the one that became ready first.
class TutorialQueue {
public:
    explicit TutorialQueue(INavigation& navigation);
    TutorialQueue(const TutorialQueue&) = delete;
    TutorialQueue& operator=(const TutorialQueue&) = delete;

    void Enqueue(std::shared_ptr<Tutorial> tutorial);
    // Shows a tutorial made outside the queue as the playing one, so nothing is shown over or under
    // it; false, showing nothing, while another plays. Its close refreshes the queue.
    bool Play(std::shared_ptr<Tutorial> tutorial);
    // Completes the first enqueued tutorial of the kind and drops it; nothing when none is.
    void CompleteTutorial(TutorialType tutorialType);
    bool IsAnyTutorialActive() const { return currentPlayingTutorial_ != nullptr; }
    Tutorial* GetTutorial(TutorialType tutorialType) const;

    const Tutorial* CurrentPlayingTutorial() const { return currentPlayingTutorial_.get(); }

private:
    struct Entry {
        std::shared_ptr<Tutorial> tutorial;
        engine::Subscription readiness;
    };

    void OnTutorialReadinessChanged(Tutorial& tutorial, bool state);
    void Refresh();
    void Show(std::shared_ptr<Tutorial> tutorial);
    void OnScreenClosed();
    static engine::Task<> DropAfterFrame(TutorialQueue* self, engine::CancellationToken token);
    void Drop(const Tutorial* tutorial);

    INavigation& navigation_;
    std::vector<Entry> tutorials_;
    std::vector<std::shared_ptr<Tutorial>> readyToStartTutorials_;
    std::shared_ptr<Tutorial> currentPlayingTutorial_;
    std::shared_ptr<Tutorial> lastShownTutorial_;
    bool lastShownOutsideQueue_ = false;
    engine::Subscription screenClosed_;
    engine::TaskScope tasks_;
};

} // namespace lumvale
