/*
 * Formats a byte count with two decimals, dividing by 1024 per unit: 1536 becomes "1.50 Kb".
 */
#include "services/core/FileSystem.h"

#include <fmt/format.h>

#include <array>

namespace orvani {

std::string FileSystem::Pretty(std::int64_t size)
{
    static constexpr std::array<const char*, 4> units { " b", " Kb", " Mb", " Gb" };
    auto value = static_cast<float>(size);
    std::size_t unit = 0;
    if (size >= 1024) {
        value /= 1024.0f;
        unit = 1;
        // The unit bound stops at the last entry, so 2048 Gb stays in Gb.
        while (value >= 1024.0f && unit + 1 < units.size()) {
            value /= 1024.0f;
            ++unit;
        }
    }
    return fmt::format("{:.2f}{}", value, units[unit]);
}

} // namespace orvani
