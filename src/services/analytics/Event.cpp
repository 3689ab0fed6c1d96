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

} // namespace orvani
