#include "FuzzTarget.h"

#include "onboarding/HintWatcher.h"

// The hint watchers' timings from the game settings.
LUMVALE_FUZZ_TARGET(hint_settings)
{
    fuzz::ScratchDir();
    lumvale::HintWatcher::Data settings;
    fuzz::ReadRecord(data, size, settings);
    return 0;
}
