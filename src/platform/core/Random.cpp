/*
 * Draws integers and floats from one 32-bit Mersenne Twister engine.
 */
#include "platform/core/Random.h"

namespace engine {

Random::Random(std::uint32_t seed)
    : engine_(seed)
{ }

Random& Random::Shared()
{
    static Random shared;
    return shared;
}

int Random::Range(int minInclusive, int maxExclusive)
{
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Widened first, because the full int range overflows int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Scales the draw without division: with span 10, a draw of 2^31 gives 5.
    const auto offset = (static_cast<std::uint64_t>(engine_()) * span) >> 32;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(offset));
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

float Random::Value()
{
    // Keeps 24 bits, which float holds exactly; the largest draw gives 1.
    return static_cast<float>(engine_() >> 8) / 16777215.0f;
}

} // namespace engine
