/*
 * Keeps the board's generator function for derived commands to draw from.
 */
#include "board/AbilityCommand.h"

#include "board/BoardServices.h"

namespace lumvale {

void AbilityCommand::Inject(const BoardServices& services)
{
    nextRandom_ = services.nextRandom;
}

} // namespace lumvale
