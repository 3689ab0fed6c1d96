#include "FuzzTarget.h"

#include "platform/device/Preferences.h"

// The preferences file, read as the device layer reads it at start.
LUMVALE_FUZZ_TARGET(preferences_file)
{
    const auto file = fuzz::WriteScratch("preferences.json", fuzz::Text(data, size));
    engine::Preferences preferences(file);
    preferences.GetString("OVS_CloudSave_KeysState");
    preferences.GetInt("OVS_Analytics_EventCounter");
    return 0;
}
