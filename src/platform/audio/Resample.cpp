/*
 * Changes the pitch of interleaved audio by stepping through the source `pitch` frames per output
 * frame and blending the two neighbouring frames.
 */
#include "platform/audio/Resample.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<std::int16_t> ResampleForPitch(std::span<const std::int16_t> samples, int channels, float pitch)
{
    const auto width = static_cast<std::size_t>(std::max(channels, 1));
    const std::size_t frames = samples.size() / width;
    // Written as a negation so that a NaN pitch is rejected too.
    if (frames == 0 || !(pitch > 0))
        return {};
    const auto outFrames
        = std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(frames / static_cast<double>(pitch))));
    std::vector<std::int16_t> out(outFrames * width);
    for (std::size_t i = 0; i < outFrames; ++i) {
        // At pitch 1.5, output frame 3 reads position 4.5, halfway between frames 4 and 5.
        const double at = static_cast<double>(i) * pitch;
        const auto first = std::min(static_cast<std::size_t>(at), frames - 1);
        // At the end both neighbours are the last frame, so nothing past it is read.
        const auto second = std::min(first + 1, frames - 1);
        const double weight = std::min(at - static_cast<double>(first), 1.0);
        for (std::size_t c = 0; c < width; ++c) {
            const double a = samples[first * width + c];
            const double b = samples[second * width + c];
            out[i * width + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * weight));
        }
    }
    return out;
}

} // namespace engine
