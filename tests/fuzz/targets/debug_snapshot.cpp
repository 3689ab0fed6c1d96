/*
 * Plants the fuzz bytes as a snapshot's board.json under a scratch data directory and restores
 * that folder.
 */
#include "FuzzTarget.h"

#include "extras/DebugSnapshots.h"
#include "platform/device/Paths.h"
#include "services/cloudsave/CloudSave.h"
#include "services/core/SDK.h"

#include <filesystem>
#include <fstream>

// A debug snapshot's board file restored into the cloud-save store.
LUMVALE_FUZZ_TARGET(debug_snapshot)
{
    // The redirection lasts until the target returns, so the SDK reset at the end still runs under
    // it.
    engine::Paths::ScopedDataDir scoped { fuzz::ScratchDir() };
    orvani::CloudSave::InstallModule();
    const auto folder = lumvale::DebugSnapshots::SavesInternalPath() / "fuzz";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the semicolon, so the bytes are on disk before Restore
    // runs.
    std::ofstream(folder / "board.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    lumvale::DebugSnapshots::Restore(folder);
    orvani::SDK::Reset();
    return 0;
}
