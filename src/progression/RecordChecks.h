#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace lumvale::recordjson {

// A record read from a file or a save must be a JSON object; anything else is a corrupt document.
inline void RequireObject(const nlohmann::json& j, const char* what)
{
    if (!j.is_object())
        throw std::invalid_argument(std::string(what) + " is not an object");
}

} // namespace lumvale::recordjson
