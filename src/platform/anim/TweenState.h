#pragma once

#include "platform/anim/Tween.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class TweenManager;

namespace detail {

// The shared state behind Tween handles. Time runs forward only: elapsed grows from 0 to
// the total duration (without the delay); each loop re-applies from its start.
struct TweenState {
    virtual ~TweenState() = default;

    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> easeCurve;
    TweenTime time = TweenTime::Scaled;
    std::shared_ptr<const Object::Lifetime> target;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    TweenManager* manager = nullptr;
    std::shared_ptr<TaskCompletionSource<>> completion;
    float delayElapsed = 0;
    float elapsed = 0;
    int completedLoops = 0;
    bool started = false;
    bool paused = false;
    bool complete = false;
    bool killed = false;
    bool inSequence = false;

    bool Finished() const { return complete || killed; }
    bool TargetGone() const { return target && !target->alive; }
    float Total() const
    {
        return loops < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(loops);
    }
    float Span() const { return delay + Total(); }
    float Eased(float t) const;

    // Plays dt on: the delay first, then the tween.
    void Advance(float dt);
    // Moves to a time past the delay (forward only), applying loops and callbacks.
    void GotoElapsed(float target);
    void Kill(bool completeFirst);
    // Back to the start of the first loop, keeping the captured start values (a restarting parent).
    virtual void Rewind();

protected:
    // Reads the start value.
    virtual void Begin() { }
    // Shows the tween at a time inside one loop, given the time it showed before in that loop.
    virtual void ApplyLocal(float local, float previousLocal);
};

template <class T> struct ValueTweenState final : TweenState {
    std::function<T()> getter;
    std::function<void(T)> setter;
    T from {};
    T to {};

    void Begin() override { from = getter(); }
    void ApplyLocal(float local, float) override
    {
        float t = duration > 0 ? local / duration : 1.0f;
        if (loopType == LoopType::Yoyo && completedLoops % 2 == 1)
            t = 1 - t;
        const float e = Eased(t);
        setter(Interpolate(from, to, e));
    }
    static T Interpolate(const T& a, const T& b, float e);
};

struct SequenceItem {
    float start = 0;
    std::shared_ptr<TweenState> tween; // or
    std::function<void()> callback;
    bool done = false;
};

struct SequenceState final : TweenState {
    std::vector<SequenceItem> items;
    float lastStart = 0;

    void Add(float start, SequenceItem item);
    void Rewind() override;

protected:
    void Begin() override;
    void ApplyLocal(float local, float previousLocal) override;
};

} // namespace detail
} // namespace engine
