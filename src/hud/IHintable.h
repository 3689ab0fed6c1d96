#pragma once

namespace lumvale {

// What an idle hint points at; the kinds below tell a view which hint clip to play.
struct HintData {
    virtual ~HintData() = default;
};
struct HintDataProducerItem : HintData { };
struct HintDataCollectableItem : HintData { };

// A view the hint watchers can point at.
class IHintable {
public:
    virtual ~IHintable() = default;
    virtual void Hint(const HintData& data) = 0;
    virtual void StopHint(const HintData& data) = 0;
};

} // namespace lumvale
