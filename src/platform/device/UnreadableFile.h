#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// For a store whose load found nothing usable (AtomicFile::Load answered Unusable): a file that is
// still in place could not be read at all (a read error, or bad bytes the reader could not move).
// It is moved aside as ".corrupt", so the store's first save cannot replace what it holds. True
// when the store may write; false when the file stays in place, and the store then refuses its
// writes for the rest of the run. `what` names the store in the error line.
bool MoveUnreadableAside(const std::filesystem::path& file, std::string_view what);

} // namespace engine
