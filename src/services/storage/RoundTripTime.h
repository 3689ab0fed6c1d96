#pragma once

#include "platform/core/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvani {

// The round-trip text of a UTC time: "2026-01-01T08:30:00.0000000Z", always seven fraction digits.
class RoundTripTime {
public:
    static std::string Format(engine::DateTime utc);
    // Exactly that form, with "Z" or a "+HH:MM"/"-HH:MM" offset; the result is UTC. Other text: none.
    static std::optional<engine::DateTime> Parse(std::string_view text);
};

} // namespace orvani
