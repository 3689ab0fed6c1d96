#pragma once

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0; // slope arriving at the key
    float outTangent = 0; // slope leaving the key
};

// A curve of cubic Hermite segments through keyframes; before the first and after the last key it
// holds the end values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: starts and ends slowly.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    // Adds a key in time order; a key at an existing time replaces it.
    void AddKey(Keyframe key);
    float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time - keys_.front().time; }

    // Tangents from the neighbours (smooth: the slope between the two neighbours, flat at the ends;
    // linear: the slope towards each neighbour).
    enum class TangentMode { Smooth, Linear };
    void AutoTangents(TangentMode mode);

private:
    std::vector<Keyframe> keys_;
    // Cache for the forward walk of a playing clip: the segment of the last evaluation.
    mutable std::size_t lastSegment_ = 0;
};

// "[{"time":0,"value":0,"in":0,"out":1}, ...]"; missing tangents come from AutoTangents(Smooth).
void to_json(nlohmann::json& j, const AnimationCurve& curve);
void from_json(const nlohmann::json& j, AnimationCurve& curve);

// Moves current towards target like a critically damped spring that reaches it in about
// smoothTime; velocity is the caller's state between calls.
float SmoothDamp(
    float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed = 1e30f);

} // namespace engine
