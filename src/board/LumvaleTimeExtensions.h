#pragma once

#include "platform/core/DateTime.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace lumvale {

// Second and millisecond conversions, and short duration texts such as "1d 2h".
namespace LumvaleTimeExtensions {
double ToDoubleMilliseconds(std::int64_t seconds);
// Fraction cut off toward zero.
std::int64_t ToIntSeconds(double milliseconds);
// Whole seconds from now to the deadline (Unix milliseconds); 0 without one or once it passed.
std::int64_t SecondsLeftUntil(const std::optional<double>& finishAt);

// Every non-empty part, joined by one blank.
std::string ToReadableString(engine::TimeSpan span);
// The first maxUnits non-empty parts.
std::string ToReadableString(engine::TimeSpan span, std::int32_t maxUnits);
// Days, hours, minutes and seconds; a part whose value is 0 is the empty text.
std::array<std::string, 4> GetReadableStringElements(engine::TimeSpan span);

std::string GetDaysString(std::int64_t days);
std::string GetHoursString(std::int64_t hours);
std::string GetMinutesString(std::int64_t minutes);
std::string GetSecondsString(std::int64_t seconds);
} // namespace LumvaleTimeExtensions

} // namespace lumvale
