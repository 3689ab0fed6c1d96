#pragma once

#include "platform/core/DateTime.h"

#include <cstdint>
#include <string>

namespace lumvale {

// The countdown texts of the shop's tiles. Hours are whole hours left in total, so a refresh more
// than a day away reads "30h 0m", not the hour of its day.
namespace ShopCountdown {
std::int64_t TotalHours(engine::TimeSpan left);
std::int64_t MinutesPart(engine::TimeSpan left);
// A product tile of the old design.
std::string ProductResetText(engine::TimeSpan left);
// A product tile of the new design; its fixed-width tags are balanced.
std::string ProductHoursText(engine::TimeSpan left);
// The bundle tile: "{0}h {1}m", minutes at least 1 in the last hour.
std::string BundleText(engine::TimeSpan left);
} // namespace ShopCountdown

} // namespace lumvale
