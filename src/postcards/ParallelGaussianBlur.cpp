#include "postcards/ParallelGaussianBlur.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <array>
#include <barrier>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <thread>

namespace lumvale {

namespace {

int Round(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// One pixel's four channels as one register, so a line's running sums move through memory once
// and each step adds all four at a time.
using Pixel4 = float __attribute__((vector_size(16)));
using Whole4 = std::int32_t __attribute__((vector_size(16)));

// Each box's means are rounded to whole values, as the integer blur always did, so the sums stay
// exact and the result does not depend on the order of the additions. Means are never negative.
Pixel4 Whole(Pixel4 mean)
{
    return __builtin_convertvector(__builtin_convertvector(mean + 0.5f, Whole4), Pixel4);
}

// Mean of the 2r+1 neighbours along one line, ends extended. A radius wider than the line is
// reduced to fit, so the running sum never reads past it.
void BoxLine(const Pixel4* in, Pixel4* out, int length, int r)
{
    r = std::min(r, (length - 1) / 2);
    const float f = 1.0f / static_cast<float>(r + r + 1);
    const Pixel4 first = in[0];
    const Pixel4 last = in[length - 1];
    Pixel4 sum = static_cast<float>(r + 1) * first;
    for (int j = 0; j < r; ++j)
        sum += in[j];
    int ti = 0, li = 0, ri = r;
    for (int j = 0; j <= r; ++j, ++ri, ++ti) {
        sum += in[ri] - first;
        out[ti] = Whole(sum * f);
    }
    for (int j = r + 1; j < length - r; ++j, ++ri, ++li, ++ti) {
        sum += in[ri] - in[li];
        out[ti] = Whole(sum * f);
    }
    for (int j = length - r; j < length; ++j, ++li, ++ti) {
        sum += last - in[li];
        out[ti] = Whole(sum * f);
    }
}

// A box's whole means of 0..255 values stay in 0..255, so between the passes a pixel packs back
// into its four bytes: a quarter of the memory traffic of keeping the floats.
Pixel4 Unpack(std::uint32_t p)
{
    return Pixel4 { static_cast<float>(p >> 24), static_cast<float>((p >> 16) & 0xFF),
        static_cast<float>((p >> 8) & 0xFF), static_cast<float>(p & 0xFF) };
}

std::uint32_t Pack(Pixel4 p)
{
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(static_cast<int>(v), 0, 255)); };
    return byte(p[0]) << 24 | byte(p[1]) << 16 | byte(p[2]) << 8 | byte(p[3]);
}

// Lines are handled this many at a time, so the transposed writes fill whole cache lines.
constexpr int Block = 16;

// Every row gets its three boxes while it is in cache and is written transposed; then every
// column, now a row of the transposed image, gets its three and is written back. Each thread
// takes a share of the blocks of each stage; the barrier keeps the columns waiting for the rows.
class BlurJob {
public:
    BlurJob(std::span<std::uint32_t> pixels, int width, int height, int sigma, int workers)
        : pixels_(pixels)
        , width_(width)
        , height_(height)
        , workers_(workers)
        , transposed_(std::make_unique_for_overwrite<std::uint32_t[]>(static_cast<std::size_t>(width) * height))
        , barrier_(workers)
    {
        const auto boxes = ParallelGaussianBlur::boxesForGauss(sigma, 3);
        for (int k = 0; k < 3; ++k)
            radii_[k] = (boxes[k] - 1) / 2;
    }

    void Run(int worker)
    {
        const std::size_t longest = static_cast<std::size_t>(std::max(width_, height_));
        std::vector<Pixel4> a(longest), b(longest);
        std::vector<std::uint32_t> block(longest * Block);
        ForBlocks(worker, height_, [&](int y0, int rows) {
            for (int i = 0; i < rows; ++i) {
                const std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y0 + i) * width_;
                for (int x = 0; x < width_; ++x)
                    a[x] = Unpack(row[x]);
                const Pixel4* blurred = Boxes(a.data(), b.data(), width_);
                std::uint32_t* packed = block.data() + static_cast<std::size_t>(i) * width_;
                for (int x = 0; x < width_; ++x)
                    packed[x] = Pack(blurred[x]);
            }
            for (int x = 0; x < width_; ++x) {
                std::uint32_t* column = transposed_.get() + static_cast<std::size_t>(x) * height_ + y0;
                for (int i = 0; i < rows; ++i)
                    column[i] = block[static_cast<std::size_t>(i) * width_ + x];
            }
        });
        barrier_.arrive_and_wait();
        ForBlocks(worker, width_, [&](int x0, int columns) {
            for (int i = 0; i < columns; ++i) {
                const std::uint32_t* column = transposed_.get() + static_cast<std::size_t>(x0 + i) * height_;
                for (int y = 0; y < height_; ++y)
                    a[y] = Unpack(column[y]);
                const Pixel4* blurred = Boxes(a.data(), b.data(), height_);
                std::uint32_t* packed = block.data() + static_cast<std::size_t>(i) * height_;
                for (int y = 0; y < height_; ++y)
                    packed[y] = Pack(blurred[y]);
            }
            for (int y = 0; y < height_; ++y) {
                std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(y) * width_ + x0;
                for (int i = 0; i < columns; ++i)
                    row[i] = block[static_cast<std::size_t>(i) * height_ + y];
            }
        });
    }

private:
    // The worker's contiguous share of the blocks of `lines` lines.
    template <class F> void ForBlocks(int worker, int lines, F&& work) const
    {
        const int blocks = (lines + Block - 1) / Block;
        const int from = blocks * worker / workers_;
        const int to = blocks * (worker + 1) / workers_;
        for (int k = from; k < to; ++k)
            work(k * Block, std::min(Block, lines - k * Block));
    }

    // Three boxes over a line held in a, with b as scratch; returns where the result is.
    const Pixel4* Boxes(Pixel4* a, Pixel4* b, int length) const
    {
        BoxLine(a, b, length, radii_[0]);
        BoxLine(b, a, length, radii_[1]);
        BoxLine(a, b, length, radii_[2]);
        return b;
    }

    std::span<std::uint32_t> pixels_;
    int width_;
    int height_;
    int workers_;
    std::array<int, 3> radii_ {};
    std::unique_ptr<std::uint32_t[]> transposed_;
    std::barrier<> barrier_;
};

} // namespace

int ParallelGaussianBlur::DefaultWorkers()
{
    const auto cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, MaxWorkers);
}

void ParallelGaussianBlur::SetWorkerCount(int workers)
{
    workers_ = std::clamp(workers, 1, MaxWorkers);
}

std::vector<int> ParallelGaussianBlur::boxesForGauss(int sigma, int n)
{
    const double ideal = std::sqrt(static_cast<double>(12 * sigma * sigma / n + 1));
    int wl = static_cast<int>(ideal);
    if (wl % 2 == 0)
        --wl;
    const int wu = wl + 2;
    const double mIdeal
        = static_cast<double>(12 * sigma * sigma - n * wl * wl - 4 * n * wl - 3 * n) / static_cast<double>(-4 * wl - 4);
    const int m = Round(mIdeal);
    std::vector<int> sizes;
    for (int k = 0; k < n; ++k)
        sizes.push_back(k < m ? wl : wu);
    return sizes;
}

void ParallelGaussianBlur::GaussianBlur(engine::Texture& texture)
{
    const auto started = std::chrono::steady_clock::now();
    const int width = texture.Width();
    const int height = texture.Height();
    if (width > 0 && height > 0) {
        BlurJob job(texture.MutablePixels(), width, height, Radial, workers_);
        {
            std::vector<std::jthread> threads;
            for (int worker = 1; worker < workers_; ++worker)
                threads.emplace_back([&job, worker] { job.Run(worker); });
            job.Run(0);
        }
    }
    texture.Apply();
    TimeUsedMilliseconds
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void ParallelGaussianBlur::OnEnable()
{
    if (Tex2D)
        GaussianBlur(*Tex2D);
}

} // namespace lumvale
