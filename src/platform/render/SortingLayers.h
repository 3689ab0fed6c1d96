#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Named sorting layers, drawn in list order. "Default" always exists.
class SortingLayers {
public:
    static void Define(std::vector<std::string> names);
    // The layer's position in the list; unknown names sort as "Default".
    static int Value(std::string_view name);
    static const std::vector<std::string>& Names();
};

} // namespace engine
