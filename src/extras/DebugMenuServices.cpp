/*
 * Marks the tutorial kinds from Order through Random as completed, in the queue first and then on
 * the player's record; a missing service is skipped, and the loop needs enum values without gaps.
 */
#include "extras/DebugMenuServices.h"

#include "board/PlayerModel.h"
#include "board/PlayerSave.h"
#include "onboarding/TutorialQueue.h"

namespace lumvale {

void CompleteAllTutorials(const DebugMenuServices& services)
{
    std::vector<TutorialType> all;
    for (auto kind = static_cast<std::int32_t>(TutorialType::Order);
         kind <= static_cast<std::int32_t>(TutorialType::Random); ++kind)
        all.push_back(static_cast<TutorialType>(kind));
    if (services.tutorials)
        for (const auto kind : all)
            services.tutorials->CompleteTutorial(kind);
    if (services.player)
        services.player->CompleteTutorials(all);
}

} // namespace lumvale
