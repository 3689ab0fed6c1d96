#pragma once

#include "services/analytics/Decimal.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace orvani::analytics {

// A payload value of an analytics record: null, a 32- or 64-bit integer, an unsigned byte, a float,
// a double, a decimal, a boolean or text.
using Object
    = std::variant<std::monostate, std::int32_t, std::int64_t, std::uint8_t, float, double, Decimal, bool, std::string>;

// Payload maps. Text values may be null ("error" of an asset-bundle load without one).
using TextMap = std::map<std::string, std::optional<std::string>>;
using ObjectMap = std::map<std::string, Object>;

// One analytics event as callers describe it; copied whenever it is passed on.
struct Event {
    std::optional<std::string> Name;
    std::optional<std::string> GameType;
    std::optional<std::string> ScreenName;
    std::optional<std::string> ArgumentType;
    std::optional<std::string> ArgumentValue;
    std::optional<std::string> Subgame;
    std::optional<TextMap> Payload;
    std::optional<ObjectMap> PayloadObject;
};

} // namespace orvani::analytics

namespace orvani {

class DictionaryEx {
public:
    // The same entries with their texts as objects (a null text becomes a null object).
    static std::optional<analytics::ObjectMap> ToObjDictionary(const std::optional<analytics::TextMap>& map);
    // The same, taking the texts over instead of copying them.
    static std::optional<analytics::ObjectMap> ToObjDictionary(std::optional<analytics::TextMap>&& map);
};

} // namespace orvani
