#pragma once

#include <string_view>

namespace lumvale {

// Compares two dotted version numbers part by part (missing parts count as 0): negative when a is
// lower, 0 when equal, positive when higher. A part that is not a number counts as 0, with a
// warning in the log.
int CompareVersions(std::string_view a, std::string_view b);

} // namespace lumvale
