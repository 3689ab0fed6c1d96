/*
 * Keeps one process-wide list of layer names, in which a layer's index is its sort value.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<std::string>& LayerNames()
{
    static std::vector<std::string> names { "Default" };
    return names;
}

} // namespace

void SortingLayers::Define(std::vector<std::string> names)
{
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    LayerNames() = std::move(names);
}

int SortingLayers::Value(std::string_view name)
{
    const auto& names = LayerNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    // Recurses at most once, because Define puts "Default" into any list that lacks it, at the
    // front, where its value is 0.
    return Value("Default");
}

const std::vector<std::string>& SortingLayers::Names()
{
    return LayerNames();
}

} // namespace engine
