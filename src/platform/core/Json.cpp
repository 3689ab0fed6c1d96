#include "platform/core/Json.h"

#include "platform/core/Log.h"

namespace engine {

std::optional<nlohmann::json> TryParseJson(std::string_view text, std::string_view what)
{
    try {
        return nlohmann::json::parse(text);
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

} // namespace detail

} // namespace engine
