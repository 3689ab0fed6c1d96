#pragma once

#include "platform/core/DateTime.h"

#include <cstdint>

namespace lumvale {

// The game's "now" in unix seconds and milliseconds, read from the engine clock of the running
// frame loop. Seconds are 64-bit so that "now" survives 2038.
namespace UnixTimestamp {
std::int64_t GetTotalSeconds();
// With the fraction of a millisecond; item timers are held in these.
double GetTotalMilliseconds();
// Seconds between the epoch and the date-time's own reading, cut off toward zero.
std::int64_t ConvertToTimestamp(engine::DateTime dateTime);
engine::DateTime UnixTimestampToUtcTime(double unixSeconds);
// The same instant as a local clock reading.
engine::DateTime UnixTimeStampToDateTime(double unixSeconds);
} // namespace UnixTimestamp

} // namespace lumvale
