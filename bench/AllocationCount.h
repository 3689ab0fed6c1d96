#pragma once

#include <cstdint>

namespace benchsupport {

// Every heap allocation (operator new of each kind, malloc and its kin) since the program
// started, so a benchmark can report allocations per frame. Counted in the release build only: the sanitizer build
// keeps its own allocator. To see who allocates inside a count, run the benchmark under gdb: a breakpoint here whose
// commands toggle a second one, on malloc, that prints `bt` and continues.
std::int64_t Allocations();

} // namespace benchsupport
