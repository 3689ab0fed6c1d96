#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace lumvale::LumvaleEnumerableExtensions {

// One element with probability proportional to its weight, from exactly one draw of the
// generator (NextDouble() in [0, 1)). clampedWeight: the weights already sum to 1. Gives the
// index of the element, none when the walk finds no element.
template <class T, class WeightSelector, class Generator>
std::optional<std::size_t> RandomIndexByWeight(
    std::span<const T> elements, WeightSelector weightSelector, Generator& generator, bool clampedWeight)
{
    float total = 0;
    for (const auto& element : elements)
        total += static_cast<float>(weightSelector(element));
    double r = generator.NextDouble();
    double threshold = clampedWeight ? r : r * static_cast<double>(total);
    float running = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        running += static_cast<float>(weightSelector(elements[i]));
        if (threshold <= static_cast<double>(running))
            return i;
    }
    return std::nullopt;
}

// As above, giving the element itself (a pointer into the sequence), or null.
template <class T, class WeightSelector, class Generator>
const T* RandomElementByWeight(
    std::span<const T> elements, WeightSelector weightSelector, Generator& generator, bool clampedWeight)
{
    auto index = RandomIndexByWeight(elements, weightSelector, generator, clampedWeight);
    return index ? &elements[*index] : nullptr;
}

} // namespace lumvale::LumvaleEnumerableExtensions
