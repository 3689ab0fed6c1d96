#pragma once

#include "services/analytics/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumvale {

// The base of every analytics event the game sends: a subclass fills one record from its
// constructor arguments, the caller converts it and hands it to Analytics::LogEvent. Numbers are
// written with the invariant culture whatever the device's locale, so the records read the same
// on every device.
class MergeEvent {
public:
    using Payload = orvani::analytics::TextMap;

    virtual ~MergeEvent() = default;

    orvani::analytics::Event Event;

    orvani::analytics::Event ToEvent() const { return Event; }
    operator orvani::analytics::Event() const { return Event; }

    // Plain decimal integer text.
    static std::string IntegerText(std::int64_t value);
    // Fixed point with two digits after the point.
    static std::string TwoDecimals(double value);
    // The shortest text that reads back as the same float.
    static std::string GeneralText(float value);
    static const char* BoolText(bool value) { return value ? "True" : "False"; }
    static std::string ToLower(std::string_view text);

protected:
    MergeEvent() = default;

    // Adds an entry, making the payload when there is none; a key already present keeps its value.
    void AddPayload(const std::string& key, std::optional<std::string> value);
};

} // namespace lumvale
