/*
 * Every tutorial made here ends up either in the queue or force-completed.
 */
#include "onboarding/TutorialStartup.h"

#include "board/PlayerModel.h"
#include "onboarding/TutorialQueue.h"

namespace lumvale {

std::vector<std::shared_ptr<Tutorial>> CreateTutorials(
    const Tutorial::Factory& factory, TutorialQueue& queue, PlayerModel& playerModel)
{
    std::vector<std::shared_ptr<Tutorial>> made;
    for (const auto kind : Tutorial::Factory::Kinds()) {
        if (playerModel.IsTutorialCompleted(kind))
            continue;
        auto tutorial = factory.Create(kind);
        made.push_back(tutorial);
        // A step index of -1 goes to the queue whatever CouldBeAutocompleted answers. The returned
        // list holds the force-completed ones too, so it is not the queue's content.
        if (tutorial->StepIndex() == -1 || !tutorial->CouldBeAutocompleted())
            queue.Enqueue(tutorial);
        else
            tutorial->ForceCompleteTutorial();
    }
    return made;
}

} // namespace lumvale
