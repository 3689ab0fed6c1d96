#pragma once

#include "platform/render/Color.h"

#include <vector>

namespace engine {

// Colour over 0..1 from colour keys and alpha keys, blended linearly; without keys it is white.
class Gradient {
public:
    struct ColorKey {
        float time = 0;
        Color color;
    };
    struct AlphaKey {
        float time = 0;
        float alpha = 1;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);

    Color Evaluate(float t) const;
    const std::vector<ColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& AlphaKeys() const { return alphaKeys_; }

private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

} // namespace engine
