#pragma once

#include "hud/HintData.h"

namespace lumvale {

// A view that can show and withdraw a hint's attention look.
class IHintable {
public:
    virtual ~IHintable() = default;
    virtual void Hint(const HintData& data) = 0;
    virtual void StopHint(const HintData& data) = 0;
};

} // namespace lumvale
