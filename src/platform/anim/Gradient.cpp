/*
 * Evaluates a colour gradient whose colour keys and alpha keys are two independent tracks. The
 * constructor sorts both by time, and Evaluate relies on that order when it runs Blend over each
 * track and puts the blended alpha into the colour.
 */
#include "platform/anim/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys)
    : colorKeys_(std::move(colorKeys))
    , alphaKeys_(std::move(alphaKeys))
{
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

namespace {
template <class Key, class Value, class Get>
Value Blend(
    const std::vector<Key>& keys, float t, Value fallback, Get get, Value (*lerp)(const Value&, const Value&, float))
{
    if (keys.empty())
        return fallback;
    if (t <= keys.front().time)
        return get(keys.front());
    // Two keys at the same time make a hard step, with the stable sort keeping their given order:
    // with keys A and B both at 0.5, t = 0.5 gives A and anything later starts from B.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float u = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
            return lerp(get(keys[i - 1]), get(keys[i]), u);
        }
    }
    return get(keys.back());
}

Color LerpColor(const Color& a, const Color& b, float u)
{
    return Lerp(a, b, u);
}
float LerpFloat(const float& a, const float& b, float u)
{
    return a + (b - a) * u;
}
} // namespace

Color Gradient::Evaluate(float t) const
{
    const Color rgb = Blend(
        colorKeys_, t, Color::White(), [](const ColorKey& k) { return k.color; }, &LerpColor);
    const float alpha = Blend(
        alphaKeys_, t, 1.0f, [](const AlphaKey& k) { return k.alpha; }, &LerpFloat);
    return rgb.WithAlpha(alpha);
}

} // namespace engine
