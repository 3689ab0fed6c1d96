#include "postcards/ParallelGaussianBlur.h"

#include "platform/render/Texture.h"

#include <algorithm>
#include <array>
#include <barrier>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <span>
#include <thread>

namespace lumvale {

namespace {

using Channels = std::array<std::vector<int>, 4>;

int Round(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// Mean of the 2r+1 neighbours along one line, ends extended. A radius wider than the line is
// reduced to fit, so the running sum never reads past it.
void BoxLine(const int* in, int* out, int length, std::ptrdiff_t step, int r)
{
    r = std::min(r, (length - 1) / 2);
    const double f = 1.0 / (r + r + 1);
    const int first = in[0];
    const int last = in[(length - 1) * step];
    std::ptrdiff_t ti = 0, li = 0, ri = r * step;
    int sum = (r + 1) * first;
    for (int j = 0; j < r; ++j)
        sum += in[j * step];
    for (int j = 0; j <= r; ++j, ri += step, ti += step) {
        sum += in[ri] - first;
        out[ti] = Round(sum * f);
    }
    for (int j = r + 1; j < length - r; ++j, ri += step, li += step, ti += step) {
        sum += in[ri] - in[li];
        out[ti] = Round(sum * f);
    }
    for (int j = length - r; j < length; ++j, li += step, ti += step) {
        sum += last - in[li];
        out[ti] = Round(sum * f);
    }
}

// The work of one blur as a fixed list of phases; each thread takes its slice of every phase and
// the barrier keeps a phase from starting before the previous one has finished everywhere.
class BlurJob {
public:
    BlurJob(std::span<std::uint32_t> pixels, int width, int height, int sigma, int workers)
        : pixels_(pixels)
        , width_(width)
        , height_(height)
        , count_(static_cast<std::size_t>(width) * height)
        , workers_(workers)
        , barrier_(workers)
    {
        const auto boxes = ParallelGaussianBlur::boxesForGauss(sigma, 3);
        for (int k = 0; k < 3; ++k)
            radii_[k] = (boxes[k] - 1) / 2;
        for (auto& channel : source_)
            channel.resize(count_);
        for (auto& channel : result_)
            channel.resize(count_);
    }

    void Run(int worker)
    {
        Slice(worker, count_, [this](std::size_t from, std::size_t to) { Split(from, to); });
        for (int box = 0; box < 3; ++box) {
            // Boxes alternate source -> result -> source -> result.
            auto& in = box == 1 ? result_ : source_;
            auto& out = box == 1 ? source_ : result_;
            const int r = radii_[box];
            Slice(worker, 4 * count_, [&](std::size_t from, std::size_t to) { Copy(in, out, from, to); });
            Slice(worker, 4 * static_cast<std::size_t>(height_),
                [&](std::size_t from, std::size_t to) { Lines(out, in, from, to, height_, r, true); });
            Slice(worker, 4 * static_cast<std::size_t>(width_),
                [&](std::size_t from, std::size_t to) { Lines(in, out, from, to, width_, r, false); });
        }
        Slice(worker, count_, [this](std::size_t from, std::size_t to) { Merge(from, to); });
    }

private:
    template <class F> void Slice(int worker, std::size_t items, F&& work)
    {
        const auto from = items * static_cast<std::size_t>(worker) / static_cast<std::size_t>(workers_);
        const auto to = items * static_cast<std::size_t>(worker + 1) / static_cast<std::size_t>(workers_);
        if (from < to)
            work(from, to);
        barrier_.arrive_and_wait();
    }

    void Split(std::size_t from, std::size_t to)
    {
        for (auto i = from; i < to; ++i) {
            const auto p = pixels_[i];
            source_[0][i] = static_cast<int>(p >> 24);
            source_[1][i] = static_cast<int>((p >> 16) & 0xFF);
            source_[2][i] = static_cast<int>((p >> 8) & 0xFF);
            source_[3][i] = static_cast<int>(p & 0xFF);
        }
    }

    void Copy(const Channels& in, Channels& out, std::size_t from, std::size_t to)
    {
        for (auto item = from; item < to;) {
            const auto channel = item / count_;
            const auto begin = item % count_;
            const auto end = std::min(count_, begin + (to - item));
            std::copy(in[channel].begin() + static_cast<std::ptrdiff_t>(begin),
                in[channel].begin() + static_cast<std::ptrdiff_t>(end),
                out[channel].begin() + static_cast<std::ptrdiff_t>(begin));
            item += end - begin;
        }
    }

    // Items are (channel, line) pairs: rows when horizontal, columns otherwise.
    void Lines(const Channels& in, Channels& out, std::size_t from, std::size_t to, int lines, int r, bool horizontal)
    {
        for (auto item = from; item < to; ++item) {
            const auto channel = item / static_cast<std::size_t>(lines);
            const auto line = static_cast<std::ptrdiff_t>(item % static_cast<std::size_t>(lines));
            const auto start = horizontal ? line * width_ : line;
            if (horizontal)
                BoxLine(in[channel].data() + start, out[channel].data() + start, width_, 1, r);
            else
                BoxLine(in[channel].data() + start, out[channel].data() + start, height_, width_, r);
        }
    }

    void Merge(std::size_t from, std::size_t to)
    {
        auto byte = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); };
        for (auto i = from; i < to; ++i)
            pixels_[i] = byte(result_[0][i]) << 24 | byte(result_[1][i]) << 16 | byte(result_[2][i]) << 8
                | byte(result_[3][i]);
    }

    std::span<std::uint32_t> pixels_;
    int width_;
    int height_;
    std::size_t count_;
    int workers_;
    std::array<int, 3> radii_ {};
    Channels source_;
    Channels result_;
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
