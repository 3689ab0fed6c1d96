#pragma once

#include "platform/core/DateTime.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvani {

// The round-trip text of a UTC time: "2026-01-01T08:30:00.0000000Z", always seven fraction digits.
class RoundTripTime {
public:
    // Room for the text of any tick count, the usual 28 characters or a wider year.
    using Text = std::array<char, 48>;

    static std::string Format(engine::DateTime utc);
    // The same text in the caller's buffer, for writers that must not allocate; views `into`.
    static std::string_view Format(engine::DateTime utc, Text& into);
    // Exactly that form, with "Z" or a "+HH:MM"/"-HH:MM" offset; the result is UTC. Other text: none.
    static std::optional<engine::DateTime> Parse(std::string_view text);
};

} // namespace orvani
