/*
 * Plays one named clip at a time by moving its unwrapped play time forward and sampling the
 * wrapped time through a ClipBinding. Each step poses the object first, then raises the events
 * passed, and only then ends the clip and takes the next from the queue. Event handlers may call
 * back into Play or Stop, so the order of these steps matters. Entries live on the heap and stay
 * for the component's life, which lets playing_ and the queue hold plain pointers to them.
 */
#include "platform/anim/Animation.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Animation::AddClip(std::shared_ptr<AnimationClip> newClip, std::string name)
{
    if (!newClip) {
        Log::Error("Animation on \"" + Name() + "\": no clip to add as \"" + name + "\"");
        return;
    }
    // A replaced clip keeps its entry, so pointers in the queue stay valid. The binding must go,
    // because it refers to the curves of the old clip.
    if (Entry* existing = Find(name)) {
        if (playing_ == existing)
            playing_ = nullptr;
        existing->state.clip = std::move(newClip);
        existing->state.enabled = false;
        existing->binding.reset();
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->state.name = std::move(name);
    entry->state.clip = std::move(newClip);
    states_.push_back(std::move(entry));
}

Animation::Entry* Animation::Find(std::string_view name)
{
    for (auto& entry : states_)
        if (entry->state.name == name)
            return entry.get();
    return nullptr;
}

const AnimationState* Animation::FindState(std::string_view name) const
{
    for (const auto& entry : states_)
        if (entry->state.name == name)
            return &entry->state;
    return nullptr;
}

AnimationState* Animation::GetState(std::string_view name)
{
    Entry* entry = Find(name);
    return entry ? &entry->state : nullptr;
}

// Made on first use and kept, so the paths are looked up once. Children added or renamed later are
// not picked up until AddClip replaces the clip.
ClipBinding& Animation::Binding(Entry& entry)
{
    if (!entry.binding)
        entry.binding = std::make_unique<ClipBinding>(entry.state.clip, GetGameObject());
    return *entry.binding;
}

void Animation::StartState(Entry& entry)
{
    if (playing_ && playing_ != &entry)
        playing_->state.enabled = false;
    playing_ = &entry;
    entry.state.time = 0;
    entry.state.enabled = true;
    Binding(entry).Sample(0);
    // RaiseEvents leaves out its lower bound, so starting from -1 is what lets an event at time 0
    // fire.
    RaiseEvents(*entry.state.clip, -1, 0);
}

bool Animation::Play(std::string_view name)
{
    Entry* entry = Find(name);
    if (!entry) {
        Log::Error("Animation on \"" + Name() + "\" has no clip \"" + std::string(name) + "\"");
        return false;
    }
    // Cleared before the start, so that a clip queued by a handler of a time 0 event is kept.
    queue_.clear();
    StartState(*entry);
    return true;
}

bool Animation::Play()
{
    if (!clip)
        return false;
    // Covers a call that comes before Awake has added the default clip.
    if (!Find(clip->name))
        AddClip(clip, clip->name);
    return Play(clip->name);
}

bool Animation::PlayQueued(std::string_view name)
{
    if (!Find(name)) {
        Log::Error("Animation on \"" + Name() + "\" has no clip \"" + std::string(name) + "\"");
        return false;
    }
    if (!IsPlaying()) {
        StartState(*Find(name));
        return true;
    }
    // The same clip may be queued more than once. Only the end of a clip that wraps Once takes
    // from the queue, so behind a looping clip an entry keeps waiting.
    queue_.push_back(Find(name));
    return true;
}

void Animation::Stop()
{
    queue_.clear();
    if (playing_) {
        playing_->state.enabled = false;
        playing_->state.time = 0;
    }
    playing_ = nullptr;
}

// Stopping the playing clip by name empties the whole queue. For another name, all its queued
// entries go and the current clip plays on.
void Animation::Stop(std::string_view name)
{
    if (playing_ && playing_->state.name == name)
        Stop();
    else
        std::erase_if(queue_, [name](const Entry* queued) { return queued->state.name == name; });
}

bool Animation::IsPlaying() const
{
    return playing_ != nullptr;
}

bool Animation::IsPlaying(std::string_view name) const
{
    return playing_ && playing_->state.name == name;
}

void Animation::Sample(std::string_view name, float normalizedTime)
{
    Entry* entry = Find(name);
    if (!entry) {
        Log::Error("Animation on \"" + Name() + "\" has no clip \"" + std::string(name) + "\"");
        return;
    }
    const AnimationClip& c = *entry->state.clip;
    // For a clip of 2 seconds, 0.5 shows the pose at 1 second. The state's own time is left alone.
    Binding(*entry).Sample(c.WrapTime(normalizedTime * c.length));
}

// Takes unwrapped times and covers the range after from, up to and including to, so consecutive
// steps raise an event on their border once. A step that stands still or runs backwards raises
// nothing.
void Animation::RaiseEvents(const AnimationClip& c, float from, float to)
{
    if (c.events.empty() || to <= from)
        return;
    const float length = c.length;
    if (c.IsLooping() && length > 0) {
        // Events of every cycle the step crosses, in order.
        const float firstCycle = std::floor(std::max(0.0f, from) / length);
        // With a length of 2 and an event at 0.5, a step from 1.9 to 4.6 visits cycles 0, 1 and 2
        // and raises the event twice, at 2.5 and 4.5.
        for (float cycle = firstCycle; cycle * length <= to; ++cycle) {
            for (const auto& event : c.events) {
                const float at = cycle * length + event.time;
                if (at > from && at <= to)
                    OnAnimationEvent.Invoke(event);
            }
        }
        return;
    }
    for (const auto& event : c.events)
        if (event.time > from && event.time <= std::min(to, length))
            OnAnimationEvent.Invoke(event);
}

// Events jumped over are not raised, as the next Advance counts from the clip's length.
void Animation::JumpToEnd()
{
    if (!playing_ || playing_->state.Length() <= 0)
        return;
    const AnimationClip& c = *playing_->state.clip;
    playing_->state.time = c.length;
    Binding(*playing_).Sample(c.WrapTime(c.length));
}

void Animation::Advance(float deltaSeconds)
{
    if (!playing_)
        return;
    Entry* entry = playing_;
    AnimationState& state = entry->state;
    const AnimationClip& c = *state.clip;
    const float before = state.time;
    state.time += deltaSeconds * state.speed;
    const bool ends = c.wrapMode == WrapMode::Once && state.time >= c.length;
    // Sampled before the events are raised, so handlers see the object in its new pose.
    Binding(*entry).Sample(c.WrapTime(state.time));
    RaiseEvents(c, before, state.time);
    if (!ends || playing_ != entry)
        return; // still playing, or an event handler switched clips
    state.enabled = false;
    playing_ = nullptr;
    if (!queue_.empty()) {
        Entry* next = queue_.front();
        // Removed before the start, because a time 0 handler may change the queue. Time left over
        // is dropped: a 1 second clip stepped from 0.95 by 0.1 starts the next at 0, not 0.05.
        queue_.erase(queue_.begin());
        StartState(*next);
    }
}

void Animation::Awake()
{
    if (clip && !Find(clip->name))
        AddClip(clip, clip->name);
}

void Animation::OnEnable()
{
    // The flag lets this happen once, so disabling and enabling the object again does not restart
    // the clip.
    if (!autoPlayed_ && playAutomatically && clip) {
        autoPlayed_ = true;
        Play();
    }
}

void Animation::Update()
{
    const FrameLoop* loop = FrameLoop::TryCurrent();
    if (loop)
        Advance(loop->GetClock().DeltaTime());
}

} // namespace engine
