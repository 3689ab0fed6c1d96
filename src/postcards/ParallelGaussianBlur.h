#pragma once

#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {
class Texture;
}

namespace lumvale {

// Blurs an RGBA texture in place with three box blurs per channel along the rows, then three
// along the columns, close to a Gaussian of standard deviation Radial. Worker threads live only inside GaussianBlur,
// which joins them.
class ParallelGaussianBlur : public engine::Component {
public:
    static constexpr int MaxWorkers = 8;

    // Blurred when the component becomes enabled, if set.
    std::shared_ptr<engine::Texture> Tex2D;
    int Radial = 1;
    // Wall time of the last blur; diagnostic only.
    double TimeUsedMilliseconds = 0;

    // Threads sharing each pass, the calling one included; clamped to 1..MaxWorkers.
    void SetWorkerCount(int workers);
    int WorkerCount() const { return workers_; }

    // Blurs the pixels and applies them; returns when every worker has finished.
    void GaussianBlur(engine::Texture& texture);

    // The n box widths whose succession approximates a Gaussian of the given sigma.
    static std::vector<int> boxesForGauss(int sigma, int n);

protected:
    void OnEnable() override;

private:
    int workers_ = DefaultWorkers();
    static int DefaultWorkers();
};

} // namespace lumvale
