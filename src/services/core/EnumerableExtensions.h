#pragma once

#include "platform/core/Random.h"

#include <iterator>
#include <stdexcept>
#include <vector>

namespace orvani {

class EnumerableExtensions {
public:
    template <class T, class Action> static void ForEach(const std::vector<T>& array, Action&& action)
    {
        for (const auto& element : array)
            action(element);
    }

    // An element drawn with the process-wide random source; an empty sequence is an error.
    template <class Range> static auto RandomElement(const Range& enumerable)
    {
        const auto count = static_cast<int>(std::distance(std::begin(enumerable), std::end(enumerable)));
        if (count == 0)
            throw std::logic_error("RandomElement: the sequence contains no elements");
        auto it = std::begin(enumerable);
        std::advance(it, engine::Random::Shared().Range(0, count));
        return *it;
    }
};

} // namespace orvani
