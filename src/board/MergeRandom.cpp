/*
 * Keeps one shared Mersenne Twister behind a function-local static. Constructing a MergeRandom
 * replaces it, and Current returns a reference to the one in place, so a reference held across a
 * construction dangles.
 */
#include "board/MergeRandom.h"

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"

namespace lumvale {

std::int32_t MergeRandom::Generator::Next()
{
    // Both bounds are inclusive, so results run from 0 to INT32_MAX - 1.
    return std::uniform_int_distribution<std::int32_t>(0, INT32_MAX - 1)(engine_);
}

double MergeRandom::Generator::NextDouble()
{
    return std::generate_canonical<double, 53>(engine_);
}

std::unique_ptr<MergeRandom::Generator>& MergeRandom::Slot()
{
    static std::unique_ptr<Generator> current;
    return current;
}

MergeRandom::MergeRandom()
{
    auto localMs = engine::FrameLoop::Current().GetClock().LocalNow().ToUnixMilliseconds();
    // The second modulo keeps the seed in 0 to 999 for negative times too: -1 gives -1, then 999.
    auto millisecond = static_cast<std::uint32_t>(((localMs % 1000) + 1000) % 1000);
    Slot() = std::make_unique<Generator>(millisecond);
}

MergeRandom::Generator& MergeRandom::Current()
{
    auto& slot = Slot();
    // Before the first scene composition (tools, tests) the generator starts from seed 0.
    if (!slot)
        slot = std::make_unique<Generator>(0);
    return *slot;
}

} // namespace lumvale
