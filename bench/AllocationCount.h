#pragma once

#include <cstdint>

namespace benchsupport {

// Every operator new since the program started, so a benchmark can report allocations per
// frame. Counted in the release build only: the sanitizer build keeps its own allocator.
// To see who allocates inside a count, run the benchmark under gdb: a breakpoint here whose
// commands toggle a second one, on operator new, that prints `bt` and continues.
std::int64_t Allocations();

} // namespace benchsupport
