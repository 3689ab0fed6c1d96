#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Plays interleaved 16-bit frames back `pitch` times as fast by linear interpolation: the result
// holds round(frames / pitch) frames (at least one), so it lasts length / pitch at the same rate
// and every tone sounds `pitch` times higher. Pitch must be above zero.
std::vector<std::int16_t> ResampleForPitch(std::span<const std::int16_t> samples, int channels, float pitch);

} // namespace engine
