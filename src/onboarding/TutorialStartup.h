#pragma once

#include "onboarding/Tutorial.h"

#include <memory>
#include <vector>

namespace lumvale {

class PlayerModel;
class TutorialQueue;

// The start-up's pass over the tutorial kinds, after the models have loaded: a completed kind is
// skipped; a kind never begun, or one that cannot be completed unseen, is enqueued; the rest are
// completed without being shown. Answers the tutorials made.
std::vector<std::shared_ptr<Tutorial>> CreateTutorials(
    const Tutorial::Factory& factory, TutorialQueue& queue, PlayerModel& playerModel);

} // namespace lumvale
