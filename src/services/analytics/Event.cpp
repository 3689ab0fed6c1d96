#include "services/analytics/Event.h"

namespace orvani {

std::optional<analytics::ObjectMap> DictionaryEx::ToObjDictionary(const std::optional<analytics::TextMap>& map)
{
    if (!map)
        return std::nullopt;
    analytics::ObjectMap objects;
    for (const auto& [key, value] : *map) {
        if (value)
            objects.emplace(key, *value);
        else
            objects.emplace(key, std::monostate {});
    }
    return objects;
}

std::optional<analytics::ObjectMap> DictionaryEx::ToObjDictionary(std::optional<analytics::TextMap>&& map)
{
    if (!map)
        return std::nullopt;
    analytics::ObjectMap objects;
    // The keys arrive in order, so each entry goes in at the end without a search.
    for (auto& [key, value] : *map)
        objects.emplace_hint(objects.end(), key, value ? analytics::Object(std::move(*value)) : analytics::Object {});
    return objects;
}

} // namespace orvani
