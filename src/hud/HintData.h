#pragma once

#include <memory>

namespace lumvale {

// The marker a hint hands its targets: which look the hint asks for. Markers carry nothing; only
// their kind is read.
class HintData {
public:
    virtual ~HintData() = default;
    // The one marker of a kind, shared: a hint shown again every few seconds makes none.
    template <class TMarker> static std::shared_ptr<const HintData> Of()
    {
        static const std::shared_ptr<const HintData> marker = std::make_shared<const TMarker>();
        return marker;
    }
    // The plain marker: a board item shows its merge hint.
    static std::shared_ptr<const HintData> Empty() { return Of<HintData>(); }
};

// A collectable item to double-tap.
class HintDataCollectableItem final : public HintData { };
// A producer to tap.
class HintDataProducerItem final : public HintData { };
// The selected producer's recharge can be skipped.
class HintDataSkipProducerCooldown final : public HintData { };
// The selected item can be sold.
class HintDataSellItem final : public HintData { };

} // namespace lumvale
