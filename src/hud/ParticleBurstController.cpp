/*
 * Restarts the assigned particle system on request, doing nothing when none is set.
 */
#include "hud/ParticleBurstController.h"

namespace lumvale {

void ParticleBurstController::Burst()
{
    if (!ps)
        return;
    ps->Stop(true);
    ps->Play();
}

} // namespace lumvale
