#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testsupport {

// A test picture of gradients (red, green), a checkerboard (blue) and bands (alpha), 0xRRGGBBAA.
// The squares and bands divide 270x480 and 1080x1920, so no sliver lies along a border, where
// extending a blurred edge and extending the original differ by design.
inline std::vector<std::uint32_t> GradientsAndEdges(int width, int height)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto r = static_cast<std::uint32_t>(255 * x / std::max(1, width - 1));
            const auto g = static_cast<std::uint32_t>(255 * y / std::max(1, height - 1));
            const auto b = static_cast<std::uint32_t>(((x / 30 + y / 40) % 2) * 255);
            const auto a = static_cast<std::uint32_t>((x / 45) % 2 == 0 ? 64 : 230);
            pixels[static_cast<std::size_t>(y) * width + x] = r << 24 | g << 16 | b << 8 | a;
        }
    return pixels;
}

// A true separable Gaussian on one thread: radius 3 sigma, edges clamped, rounded at the end.
inline std::vector<std::uint32_t> ReferenceGaussian(
    const std::vector<std::uint32_t>& pixels, int width, int height, int sigma)
{
    const int radius = 3 * sigma;
    std::vector<double> kernel(static_cast<std::size_t>(2 * radius + 1));
    double total = 0;
    for (int i = -radius; i <= radius; ++i)
        total += kernel[static_cast<std::size_t>(i + radius)] = std::exp(-0.5 * i * i / (double(sigma) * sigma));
    for (auto& k : kernel)
        k /= total;
    const auto count = pixels.size();
    std::array<std::vector<double>, 4> channel, pass;
    for (int c = 0; c < 4; ++c) {
        channel[c].resize(count);
        pass[c].resize(count);
        for (std::size_t i = 0; i < count; ++i)
            channel[c][i] = static_cast<double>((pixels[i] >> (24 - 8 * c)) & 0xFF);
    }
    auto at = [width](int x, int y) { return static_cast<std::size_t>(y) * width + x; };
    for (int c = 0; c < 4; ++c) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                double sum = 0;
                for (int i = -radius; i <= radius; ++i)
                    sum += kernel[static_cast<std::size_t>(i + radius)]
                        * channel[c][at(std::clamp(x + i, 0, width - 1), y)];
                pass[c][at(x, y)] = sum;
            }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                double sum = 0;
                for (int i = -radius; i <= radius; ++i)
                    sum += kernel[static_cast<std::size_t>(i + radius)]
                        * pass[c][at(x, std::clamp(y + i, 0, height - 1))];
                channel[c][at(x, y)] = sum;
            }
    }
    std::vector<std::uint32_t> out(count);
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c)
            out[i] |= static_cast<std::uint32_t>(std::clamp(std::lround(channel[c][i]), 0L, 255L)) << (24 - 8 * c);
    return out;
}

struct ChannelDifference {
    double mean = 0;
    int max = 0;
};

// Mean and largest absolute difference of each channel (red, green, blue, alpha).
inline std::array<ChannelDifference, 4> CompareChannels(
    const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b)
{
    std::array<ChannelDifference, 4> result {};
    for (int c = 0; c < 4; ++c) {
        double sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const int d = std::abs(int((a[i] >> (24 - 8 * c)) & 0xFF) - int((b[i] >> (24 - 8 * c)) & 0xFF));
            sum += d;
            result[c].max = std::max(result[c].max, d);
        }
        result[c].mean = a.empty() ? 0 : sum / static_cast<double>(a.size());
    }
    return result;
}

} // namespace testsupport
