/*
 * Holds the logging and throwing ends of the JSON helpers, kept out of the header's templates.
 * Failures are raised as the library's own exception types, so one catch of its base class covers
 * them.
 */
#include "platform/core/Json.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

namespace engine {

std::optional<nlohmann::json> TryParseJson(std::string_view text, std::string_view what)
{
    try {
        return ParseJson(text);
    } catch (const nlohmann::json::exception& error) {
        Log::Error("[Json] cannot parse " + std::string(what) + ": " + error.what());
        return std::nullopt;
    }
}

namespace detail {

void ThrowJsonError(const std::string& message)
{
    throw nlohmann::json::other_error::create(599, message, static_cast<const nlohmann::json*>(nullptr));
}

// Must stay an out_of_range: ParseJsonOrDiscarded catches just that type to log the refusal and
// return a discarded value.
void ThrowTooDeep()
{
    throw nlohmann::json::out_of_range::create(407, fmt::format("document nested deeper than {} levels", MaxJsonDepth),
        static_cast<const nlohmann::json*>(nullptr));
}

void LogTooDeep()
{
    Log::Error(fmt::format("[Json] document refused: nested deeper than {} levels", MaxJsonDepth));
}

} // namespace detail

} // namespace engine
