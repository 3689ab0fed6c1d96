/*
 * Writes the fuzz bytes to the notification centre's default file and then asks the centre for its
 * channels.
 */
#include "FuzzTarget.h"

#include "platform/device/Paths.h"
#include "platform/vendors/LocalNotificationCenter.h"

#include <fstream>

// The local notification schedule, read when the centre starts.
LUMVALE_FUZZ_TARGET(notification_file)
{
    engine::Paths::ScopedDataDir scoped { fuzz::ScratchDir() };
    engine::LocalNotificationCenter::ResetCurrent();
    std::ofstream(engine::LocalNotificationCenter::DefaultFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The temporary stream above is closed at its semicolon, so the file is complete before the
    // centre is asked for.
    engine::LocalNotificationCenter::Current().GetNotificationChannels();
    engine::LocalNotificationCenter::ResetCurrent();
    return 0;
}
