/*
 * Turns numbers and text into the form analytics records use, and fills an event's optional
 * payload on demand.
 */
#include "shell/MergeEvent.h"

#include "platform/core/Format.h"

#include <cctype>

namespace lumvale {

std::string MergeEvent::IntegerText(std::int64_t value)
{
    return std::to_string(value);
}

std::string MergeEvent::TwoDecimals(double value)
{
    return engine::FormatValue(value, "F2");
}

std::string MergeEvent::GeneralText(float value)
{
    return engine::FormatValue(value);
}

std::string MergeEvent::ToLower(std::string_view text)
{
    std::string lower(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be as char.
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

void MergeEvent::AddPayload(const std::string& key, std::optional<std::string> value)
{
    if (!Event.Payload)
        Event.Payload.emplace();
    Event.Payload->emplace(key, std::move(value));
}

} // namespace lumvale
