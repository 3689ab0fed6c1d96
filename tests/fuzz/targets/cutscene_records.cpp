/*
 * Reads the raw fuzz bytes into a list of cutscene configurations.
 */
#include "FuzzTarget.h"

#include "postcards/CutsceneRecords.h"

// A postcard's cutscene file.
LUMVALE_FUZZ_TARGET(cutscene_records)
{
    fuzz::ScratchDir();
    lumvale::CutsceneConfigList list;
    fuzz::ReadRecord(data, size, list);
    return 0;
}
