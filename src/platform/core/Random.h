#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The process-wide random source; tests seed it for repeatable draws.
class Random {
public:
    explicit Random(std::uint32_t seed = std::random_device {}());

    static Random& Shared();

    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    // In [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // In [min, max].
    float Range(float min, float max);
    // In [0, 1].
    float Value();

private:
    std::mt19937 engine_;
};

} // namespace engine
