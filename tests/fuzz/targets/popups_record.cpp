/*
 * Reads the raw fuzz bytes into one popup trigger configuration through the shared reader.
 */
#include "FuzzTarget.h"

#include "screenkit/PopupsTriggerConfigHelper.h"

// The remote record "popups".
LUMVALE_FUZZ_TARGET(popups_record)
{
    fuzz::ScratchDir();
    lumvale::PopupsTriggerConfigHelper::PopupTriggerConfig config;
    fuzz::ReadRecord(data, size, config);
    return 0;
}
