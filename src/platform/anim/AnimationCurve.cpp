/*
 * Evaluates keyframed float curves, converts them to and from JSON, and moves a value smoothly
 * towards a target. Evaluate depends on keys sorted by time, which the constructor and AddKey
 * maintain. Tangents are slopes in value per unit of time, set by the caller, by Linear and
 * EaseInOut, or by AutoTangents. Evaluate is const but updates a cached segment index, so threads
 * must not evaluate one curve at the same time.
 */
#include "platform/anim/AnimationCurve.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys))
{ }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys)
    : keys_(std::move(keys))
{
    // Stable, so keys that share a time keep the order in which they were given.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1)
{
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve { { t0, v0, 0, slope }, { t1, v1, slope, 0 } };
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1)
{
    return AnimationCurve { { t0, v0, 0, 0 }, { t1, v1, 0, 0 } };
}

void AnimationCurve::AddKey(Keyframe key)
{
    auto at = std::lower_bound(
        keys_.begin(), keys_.end(), key.time, [](const Keyframe& k, float time) { return k.time < time; });
    if (at != keys_.end() && at->time == key.time)
        *at = key;
    else
        keys_.insert(at, key);
}

void AnimationCurve::AutoTangents(TangentMode mode)
{
    const std::size_t n = keys_.size();
    auto slope = [&](std::size_t a, std::size_t b) {
        const float dt = keys_[b].time - keys_[a].time;
        return dt > 0 ? (keys_[b].value - keys_[a].value) / dt : 0.0f;
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (mode == TangentMode::Linear) {
            keys_[i].inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
            keys_[i].outTangent = i + 1 < n ? slope(i, i + 1) : 0.0f;
        } else {
            // Keys at times 0, 1, 2 with values 0, 4, 6 give the middle key a slope of (6 - 0) / 2
            // = 3.
            const float s = (i > 0 && i + 1 < n) ? slope(i - 1, i + 1) : 0.0f;
            keys_[i].inTangent = keys_[i].outTangent = s;
        }
    }
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys_.empty())
        return 0;
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    // The cached segment is a hint: it may be out of range after the keys change, or start after
    // the requested time when playback jumps back, and then the walk restarts at 0. The end checks
    // above guarantee a later key, so the walk stops inside the array.
    std::size_t i = lastSegment_ < keys_.size() - 1 && keys_[lastSegment_].time <= time ? lastSegment_ : 0;
    while (keys_[i + 1].time < time)
        ++i;
    lastSegment_ = i;
    const Keyframe& a = keys_[i];
    const Keyframe& b = keys_[i + 1];
    const float dt = b.time - a.time;
    if (dt <= 0)
        return b.value;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent))
        return a.value; // a stepped key holds its value to the next key
    const float t = (time - a.time) / dt;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are scaled by dt because t runs from 0 to 1 over the segment. EaseInOut(0, 0, 1, 1)
    // at 0.25 gives h01 = 0.15625, a slow start.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void to_json(nlohmann::json& j, const AnimationCurve& curve)
{
    j = nlohmann::json::array();
    for (const Keyframe& key : curve.Keys())
        j.push_back(
            { { "time", key.time }, { "value", key.value }, { "in", key.inTangent }, { "out", key.outTangent } });
}

void from_json(const nlohmann::json& j, AnimationCurve& curve)
{
    std::vector<Keyframe> keys;
    bool allTangents = true;
    for (const auto& item : j) {
        Keyframe key;
        key.time = item.at("time").get<float>();
        key.value = item.at("value").get<float>();
        // One key lacking either tangent makes AutoTangents recompute them for the whole curve,
        // including those that were given.
        allTangents = allTangents && item.contains("in") && item.contains("out");
        key.inTangent = item.value("in", 0.0f);
        key.outTangent = item.value("out", 0.0f);
        keys.push_back(key);
    }
    curve = AnimationCurve(std::move(keys));
    if (!allTangents)
        curve.AutoTangents(AnimationCurve::TangentMode::Smooth);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it. From rest at 0 towards 10, with smoothTime 1 and a
    // step of 0.1, decay is about 0.819, the result about 0.17 and velocity about 3.28.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = clampedTarget + (change + temp) * decay;
    // Never overshoot the original target.
    if ((target - current > 0) == (output > target)) {
        // With output now equal to target, velocity becomes 0 and the next call starts from rest.
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

} // namespace engine
