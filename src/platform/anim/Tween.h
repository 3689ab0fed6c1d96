#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Ease.h"
#include "platform/core/Task.h"
#include "platform/render/Color.h"
#include "platform/scene/Object.h"
#include "platform/scene/VectorMath.h"

#include <functional>
#include <memory>

namespace engine {

class Sequence;

namespace detail {
struct TweenState;
struct SequenceState;
} // namespace detail

enum class LoopType { Restart, Yoyo };

// Scaled tweens move with the frame delta times TweenManager::timeScale, unscaled ones with the frame delta.
enum class TweenTime { Scaled, Unscaled };

// Handle to a running tween or sequence; copies refer to the same tween. A tween starts on the
// next tick of the TweenManager after it was made (after its delay), reads its start value then,
// and is removed once it completes or is killed. An empty or finished handle ignores every call.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(float seconds);
    // loops < 0: forever (never completes). A tween inside a sequence cannot loop forever; a
    // sequence loops by restarting only.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(TweenTime time);
    // The tween dies with the object: once it is destroyed the tween is killed without callbacks.
    Tween& SetTarget(const Object& target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback); // after each loop
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Killing stops it where it is; with complete, it first jumps to its end and completes.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const; // made and not yet finished or killed
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration() const; // one loop, without the delay
    float Elapsed() const; // time played, without the delay, over all loops

    // Completes when the tween completes; a killed tween cancels it (its awaiters are not resumed).
    Task<> AsyncWaitForCompletion() const;

    explicit operator bool() const { return static_cast<bool>(state_); }

protected:
    friend class Sequence;
    friend class TweenManager;
    template <class T> friend Tween MakeValueTween(std::function<T()>, std::function<void(T)>, T, float);
    explicit Tween(std::shared_ptr<detail::TweenState> state)
        : state_(std::move(state))
    { }
    std::shared_ptr<detail::TweenState> state_;
};

// A timeline of tweens, intervals and callbacks, played as one tween.
class Sequence : public Tween {
public:
    Sequence() = default;
    // Adds at the end of the timeline.
    Sequence& Append(Tween tween);
    // Adds at the start of the last item added (tween, interval or callback).
    Sequence& Join(Tween tween);
    // Adds at a fixed time; the timeline grows to hold it.
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class Tweens;
    explicit Sequence(std::shared_ptr<detail::TweenState> state)
        : Tween(std::move(state))
    { }
    detail::SequenceState& Seq() const;
};

// Makes tweens on TweenManager::Current(). The default ease is OutQuad.
class Tweens {
public:
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float seconds);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float seconds);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float seconds);
    static Sequence CreateSequence();
    // Kills every tween whose target is the object; returns how many.
    static int Kill(const Object& target, bool complete = false);
};

} // namespace engine
