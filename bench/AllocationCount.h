#pragma once

#include <cstdint>

namespace benchsupport {

// Every operator new since the program started, so a benchmark can report allocations per
// frame. Counted in the release build only: the sanitizer build keeps its own allocator.
std::int64_t Allocations();

} // namespace benchsupport
