#pragma once

#include <cstdint>
#include <memory>
#include <random>

namespace lumvale {

// The board rules' shared generator: merge bonuses, producer spawns, bubble contents. Each scene
// composition makes a new one, so every scene load starts a fresh sequence.
class MergeRandom {
public:
    class Generator {
    public:
        explicit Generator(std::uint32_t seed)
            : engine_(seed)
        { }
        // A non-negative integer.
        std::int32_t Next();
        // Uniform in [0, 1).
        double NextDouble();

    private:
        std::mt19937 engine_;
    };

    // Seeds a new shared generator with the millisecond part of the local time.
    MergeRandom();

    static Generator& Current();

private:
    static std::unique_ptr<Generator>& Slot();
};

} // namespace lumvale
