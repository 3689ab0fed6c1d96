#include "platform/device/UnreadableFile.h"

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"

#include <fmt/format.h>

#include <system_error>

namespace engine {

bool MoveUnreadableAside(const std::filesystem::path& file, std::string_view what)
{
    std::error_code error;
    // The reader already moved bad bytes aside; nothing is left to lose.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error)))
        return true;
    const auto kept = AtomicFile::KeepAside(file);
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        // An empty file is removed, not kept: it held nothing.
        if (kept)
            Log::Error(fmt::format(
                "{} {} could not be read; starting empty; it is kept in {}", what, file.string(), kept->string()));
        return true;
    }
    Log::Error(fmt::format("{} {} could not be read or moved aside; starting empty, and its changes are not saved "
                           "this run so the file stays as it is",
        what, file.string()));
    return false;
}

} // namespace engine
