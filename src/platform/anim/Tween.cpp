/*
 * Runs tweens and sequences as shared state objects that a manager advances once per tick. Tween
 * and Sequence are handles on a state; MakeValueTween and CreateSequence register it with the
 * current manager, whose Tick calls Advance, which waits out the delay and hands the elapsed time
 * to GotoElapsed. There loops, callbacks and completion are worked out, and ApplyLocal applies the
 * time within the loop; a sequence's version drives its children through their own GotoElapsed. A
 * state that is complete or killed no longer moves and is dropped by the manager. Delay, loops and
 * sequence contents can be set just until the state has started.
 */
#include "platform/anim/Tween.h"

#include "platform/anim/TweenManager.h"
#include "platform/anim/TweenState.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace detail {

template <> float ValueTweenState<float>::Interpolate(const float& a, const float& b, float e)
{
    return a + (b - a) * e;
}
template <> Vector2 ValueTweenState<Vector2>::Interpolate(const Vector2& a, const Vector2& b, float e)
{
    return a + (b - a) * e;
}
template <> Vector3 ValueTweenState<Vector3>::Interpolate(const Vector3& a, const Vector3& b, float e)
{
    return a + (b - a) * e;
}
template <> Color ValueTweenState<Color>::Interpolate(const Color& a, const Color& b, float e)
{
    return { a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e, a.a + (b.a - a.a) * e };
}

float TweenState::Eased(float t) const
{
    // The input is clamped, the result is not, so back and elastic eases still overshoot. A curve,
    // when set, wins over the named ease.
    t = std::clamp(t, 0.0f, 1.0f);
    return easeCurve ? easeCurve->Evaluate(t) : Evaluate(ease, t);
}

void TweenState::ApplyLocal(float, float)
{ }

void TweenState::Advance(float dt)
{
    if (Finished())
        return;
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay)
            return;
        // Time beyond the delay is not lost: with delay 0.5, delayElapsed 0.4 and dt 0.3, the
        // tween starts 0.2 s in.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    GotoElapsed(elapsed + dt);
}

// Moves to an absolute time counted over all loops, finishing the loops in between one by one.
// With duration 1, three restarting loops and a move from 0.8 to 2.3, it ends the first two loops
// at local time 1, calls onStepComplete after each, and settles at local 0.3 of the third.
void TweenState::GotoElapsed(float targetElapsed)
{
    if (Finished())
        return;
    if (!started) {
        started = true;
        Begin();
        if (onStart)
            onStart();
    }
    const float previous = elapsed;
    elapsed = std::max(previous, std::min(targetElapsed, Total()));
    // With no length there is nothing to loop over, so the tween completes at once, even when
    // loops is negative; the loop below would then never reach an end.
    if (duration <= 0) {
        ApplyLocal(0, 0);
        completedLoops = std::max(loops, 1);
        complete = true;
    } else {
        float previousLocal = previous - static_cast<float>(completedLoops) * duration;
        for (;;) {
            const float loopStart = static_cast<float>(completedLoops) * duration;
            if (elapsed < loopStart + duration || (loops >= 0 && completedLoops >= loops)) {
                ApplyLocal(std::min(elapsed - loopStart, duration), previousLocal);
                break;
            }
            ApplyLocal(duration, previousLocal);
            ++completedLoops;
            if (onStepComplete)
                onStepComplete();
            if (Finished() || (loops >= 0 && completedLoops >= loops)) {
                complete = !killed;
                break;
            }
            if (loopType == LoopType::Restart)
                Rewind();
            previousLocal = 0;
            ApplyLocal(0, 0);
        }
    }
    if (killed)
        return;
    if (onUpdate)
        onUpdate();
    if (complete) {
        if (onComplete)
            onComplete();
        if (completion)
            completion->TrySetResult();
    }
}

void TweenState::Rewind()
{ }

// With completeFirst the state runs to its end through GotoElapsed, skipping what is left of the
// delay, so the usual callbacks fire and waiting tasks succeed. Otherwise it stops where it is and
// waiting tasks are cancelled.
void TweenState::Kill(bool completeFirst)
{
    if (Finished())
        return;
    if (completeFirst) {
        if (loops < 0) {
            // A tween that loops forever completes at the end of its current loop.
            loops = completedLoops + 1;
        }
        GotoElapsed(Total());
        if (complete) {
            if (onKill)
                onKill();
            return;
        }
    }
    killed = true;
    if (onKill)
        onKill();
    if (completion)
        completion->TrySetCanceled();
}

void SequenceState::Add(float start, SequenceItem item)
{
    item.start = start;
    float end = start;
    if (item.tween) {
        item.tween->inSequence = true;
        end += item.tween->Span();
    }
    // The sequence lasts until its latest end: an item spanning 3 s placed at 1 stretches a 2 s
    // sequence to 4. Span() is read on joining, so later changes to the child do not lengthen the
    // sequence.
    duration = std::max(duration, end);
    lastStart = start;
    items.push_back(std::move(item));
}

void SequenceState::Begin()
{
    // Sorting once is enough, as items can no longer be added after the start; the stable sort
    // keeps items with equal starts in the order they were added.
    std::stable_sort(
        items.begin(), items.end(), [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
}

void SequenceState::Rewind()
{
    // Clears the children's progress but not their started flag, so their Begin and onStart do not
    // run again on the next loop; killed children stay killed.
    for (auto& item : items) {
        item.done = false;
        if (item.tween) {
            item.tween->elapsed = 0;
            item.tween->delayElapsed = 0;
            item.tween->completedLoops = 0;
            item.tween->complete = false;
            item.tween->Rewind();
        }
    }
}

void SequenceState::ApplyLocal(float local, float)
{
    for (auto& item : items) {
        if (item.done || item.start > local)
            continue;
        if (item.callback) {
            item.done = true;
            item.callback();
        } else if (!item.tween->killed) {
            // The child's delay is counted here because children bypass Advance: at local 2, a
            // child starting at 1 with delay 0.5 is moved to 0.5. While the delay runs, the child
            // is left alone.
            const float into = local - item.start - item.tween->delay;
            if (into >= 0 || item.tween->delay <= 0)
                item.tween->GotoElapsed(std::max(0.0f, into));
            item.done = item.tween->complete;
        }
        if (killed || complete)
            return; // a callback killed or completed the sequence
    }
}

} // namespace detail

template <class T> Tween MakeValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float seconds)
{
    auto state = std::make_shared<detail::ValueTweenState<T>>();
    state->getter = std::move(getter);
    state->setter = std::move(setter);
    state->to = end;
    state->duration = std::max(0.0f, seconds);
    // The manager holds the state even if the caller drops the handle. Movement waits for a tick,
    // so the setters below can still be chained.
    TweenManager::Current().Add(state);
    return Tween(state);
}

Tween& Tween::SetEase(Ease ease)
{
    if (state_) {
        state_->ease = ease;
        state_->easeCurve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve)
{
    if (state_)
        state_->easeCurve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (state_ && !state_->started)
        state_->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (state_ && !state_->started) {
        if (type == LoopType::Yoyo && dynamic_cast<detail::SequenceState*>(state_.get())) {
            Log::Warning("A sequence loops by restarting; Yoyo is taken as Restart");
            type = LoopType::Restart;
        }
        // Zero loops means one; a negative count loops forever.
        state_->loops = loops == 0 ? 1 : loops;
        state_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(TweenTime time)
{
    if (state_)
        state_->time = time;
    return *this;
}

Tween& Tween::SetTarget(const Object& target)
{
    if (state_)
        state_->target = target.GetLifetime();
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback)
{
    if (state_)
        state_->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback)
{
    if (state_)
        state_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback)
{
    if (state_)
        state_->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (state_)
        state_->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback)
{
    if (state_)
        state_->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete)
{
    if (state_)
        state_->Kill(complete);
}

void Tween::Pause()
{
    if (state_)
        state_->paused = true;
}

void Tween::Play()
{
    if (state_)
        state_->paused = false;
}

bool Tween::IsActive() const
{
    return state_ && !state_->Finished();
}
bool Tween::IsPlaying() const
{
    return IsActive() && !state_->paused;
}
bool Tween::IsComplete() const
{
    return state_ && state_->complete;
}
float Tween::Duration() const
{
    return state_ ? state_->duration : 0.0f;
}
float Tween::Elapsed() const
{
    return state_ ? state_->elapsed : 0.0f;
}

Task<> Tween::AsyncWaitForCompletion() const
{
    if (!state_)
        throw std::logic_error("waiting for an empty tween");
    // The source is made on the first wait and shared by later ones. A tween that has already
    // ended must settle it here, since it will not finish a second time.
    if (!state_->completion) {
        state_->completion = std::make_shared<TaskCompletionSource<>>();
        if (state_->complete)
            state_->completion->TrySetResult();
        else if (state_->killed)
            state_->completion->TrySetCanceled();
    }
    return state_->completion->GetTask();
}

detail::SequenceState& Sequence::Seq() const
{
    return static_cast<detail::SequenceState&>(*state_);
}

namespace {
bool Insertable(const std::shared_ptr<detail::TweenState>& sequence, const Tween& tween,
    const std::shared_ptr<detail::TweenState>& child)
{
    if (!sequence || sequence->started || !tween || !child) {
        Log::Error("A tween can only be added to a sequence that has not started yet");
        return false;
    }
    // An endless child would give the sequence no end, and a child already started or owned by a
    // sequence would be driven from two places.
    if (child->started || child->inSequence || child->loops < 0 || child == sequence) {
        Log::Error("Only a new tween with a finite number of loops can join a sequence");
        return false;
    }
    return true;
}
} // namespace

Sequence& Sequence::Append(Tween tween)
{
    // Append starts at the current end, Join at lastStart: after appending A (2 s) and joining B
    // (3 s), both start at 0 and the next Append starts at 3.
    if (Insertable(state_, tween, tween.state_))
        Seq().Add(Seq().duration, { 0, tween.state_, {}, false });
    return *this;
}

Sequence& Sequence::Join(Tween tween)
{
    if (Insertable(state_, tween, tween.state_))
        Seq().Add(Seq().lastStart, { 0, tween.state_, {}, false });
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween)
{
    if (Insertable(state_, tween, tween.state_))
        Seq().Add(std::max(0.0f, atSeconds), { 0, tween.state_, {}, false });
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (state_ && !state_->started) {
        // A Join after the interval starts with the gap, not after it: at duration 2 with interval
        // 1, Join lands at 2 and Append at 3.
        Seq().lastStart = Seq().duration;
        Seq().duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds)
{
    if (state_ && !state_->started) {
        seconds = std::max(0.0f, seconds);
        for (auto& item : Seq().items)
            item.start += seconds;
        Seq().duration += seconds;
        Seq().lastStart += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    return InsertCallback(state_ ? Seq().duration : 0.0f, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback)
{
    // An empty callback must be refused: ApplyLocal takes an item without a callback for a tween
    // and would dereference null.
    if (state_ && !state_->started && callback)
        Seq().Add(std::max(0.0f, atSeconds), { 0, nullptr, std::move(callback), false });
    return *this;
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds)
{
    return MakeValueTween<float>(std::move(getter), std::move(setter), end, seconds);
}

Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float seconds)
{
    return MakeValueTween<Vector2>(std::move(getter), std::move(setter), end, seconds);
}

Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float seconds)
{
    return MakeValueTween<Vector3>(std::move(getter), std::move(setter), end, seconds);
}

Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float seconds)
{
    return MakeValueTween<Color>(std::move(getter), std::move(setter), end, seconds);
}

Sequence Tweens::CreateSequence()
{
    auto state = std::make_shared<detail::SequenceState>();
    state->ease = Ease::Linear;
    TweenManager::Current().Add(state);
    return Sequence(state);
}

int Tweens::Kill(const Object& target, bool complete)
{
    int killed = 0;
    const auto& lifetime = target.GetLifetime();
    auto& manager = TweenManager::Current();
    for (auto* list : { &manager.tweens_, &manager.added_ }) {
        // Killing runs callbacks that may create tweens and grow these lists, so the walk uses a
        // copy. Tweens still in added_ are searched too, while children are left to their sequence
        // and not counted.
        const auto snapshot = *list;
        for (const auto& state : snapshot) {
            if (state->target == lifetime && !state->Finished() && !state->inSequence) {
                state->Kill(complete);
                ++killed;
            }
        }
    }
    return killed;
}

namespace {
TweenManager* currentTweenManager = nullptr;
}

// Managers nest: a new one becomes current and its destructor brings back the previous one, so
// they must be destroyed in reverse order.
TweenManager::TweenManager(FrameLoop& loop)
    : loop_(loop)
    , previous_(currentTweenManager)
{
    currentTweenManager = this;
    tick_ = loop_.AddTick([this] { Tick(loop_.GetClock().DeltaTime()); });
}

TweenManager::~TweenManager()
{
    tick_.Reset();
    KillAll();
    currentTweenManager = previous_;
}

TweenManager& TweenManager::Current()
{
    if (!currentTweenManager)
        throw std::logic_error("no TweenManager is running");
    return *currentTweenManager;
}

void TweenManager::Add(std::shared_ptr<detail::TweenState> state)
{
    state->manager = this;
    // Callbacks can add tweens while Tick walks tweens_; keeping new ones apart makes them wait
    // for the next tick instead of running within the current one.
    added_.push_back(std::move(state));
}

void TweenManager::Tick(float deltaSeconds)
{
    tweens_.insert(tweens_.end(), std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
    added_.clear();
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        auto* state = tweens_[i].get();
        if (state->inSequence || state->Finished() || state->paused)
            continue;
        // A vanished target ends the tween before it is advanced again; onKill is not called, but
        // waiting tasks are cancelled.
        if (state->TargetGone()) {
            state->killed = true;
            if (state->completion)
                state->completion->TrySetCanceled();
            continue;
        }
        const float dt = state->time == TweenTime::Scaled ? deltaSeconds * timeScale : deltaSeconds;
        try {
            state->Advance(dt);
        } catch (...) {
            Log::Exception(std::current_exception());
            state->Kill(false);
        }
    }
    // Children go too; their sequence keeps them alive through its items.
    std::erase_if(tweens_, [](const auto& state) { return state->inSequence || state->Finished(); });
}

std::size_t TweenManager::ActiveCount() const
{
    std::size_t count = 0;
    for (auto* list : { &tweens_, &added_ })
        for (const auto& state : *list)
            count += (!state->inSequence && !state->Finished()) ? 1 : 0;
    return count;
}

// Ends the tweens without calling onKill or onComplete; waiting tasks are cancelled.
void TweenManager::KillAll()
{
    for (auto* list : { &tweens_, &added_ }) {
        for (const auto& state : *list) {
            if (!state->Finished()) {
                state->killed = true;
                if (state->completion)
                    state->completion->TrySetCanceled();
            }
        }
    }
    tweens_.clear();
    added_.clear();
}

} // namespace engine
