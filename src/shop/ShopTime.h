#pragma once

#include "platform/core/DateTime.h"

#include <string>
#include <string_view>

namespace lumvale {

// The shop's stored local times: invariant "M/d/yyyy HH:mm:ss", whatever the device's culture.
namespace ShopTime {
std::string Format(engine::DateTime localTime);
// Empty or unreadable text is the earliest date-time.
engine::DateTime Parse(std::string_view text);
// The start of the day after the time's date.
engine::DateTime NextMidnight(engine::DateTime localTime);
} // namespace ShopTime

} // namespace lumvale
