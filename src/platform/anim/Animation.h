#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One clip of an Animation: its play time and speed.
struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float time = 0; // seconds played
    float speed = 1;
    bool enabled = false; // playing
    float Length() const { return clip ? clip->length : 0.0f; }
    float NormalizedTime() const { return Length() > 0 ? time / Length() : 0.0f; }
};

// Plays clips by name on its object, one at a time, each frame from Update (frame delta).
// A clip that wraps Once stops at its end and the next queued clip starts; Loop, PingPong and
// ClampForever play until stopped.
class Animation : public Component {
public:
    // Played at the first enable when playAutomatically is set; added under its own name.
    std::shared_ptr<AnimationClip> clip;
    bool playAutomatically = true;

    // Adds (or replaces) a clip under a name.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    bool HasClip(std::string_view name) const { return FindState(name) != nullptr; }
    std::size_t ClipCount() const { return states_.size(); }
    AnimationState* GetState(std::string_view name);

    // Rewinds and plays the clip, stopping the others and clearing the queue; false (logged) when
    // there is no clip of that name.
    bool Play(std::string_view name);
    bool Play(); // the default clip
    // Plays after the current clip has stopped; at once when nothing plays.
    bool PlayQueued(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Shows one frame of a clip at a normalised time without playing it.
    void Sample(std::string_view name, float normalizedTime);

    // Shows the playing clip at its end, where it keeps playing from (a clip that wraps Once ends
    // on the next step).
    void JumpToEnd();

    // Advances the playing clip; Update calls it with the frame delta.
    void Advance(float deltaSeconds);

    // Raised for each clip event the playhead passes, in time order.
    Event<const AnimationEvent&> OnAnimationEvent;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Entry {
        AnimationState state;
        std::unique_ptr<ClipBinding> binding;
    };
    Entry* Find(std::string_view name);
    const AnimationState* FindState(std::string_view name) const;
    ClipBinding& Binding(Entry& entry);
    void StartState(Entry& entry);
    void RaiseEvents(const AnimationClip& clip, float from, float to);

    std::vector<std::unique_ptr<Entry>> states_;
    Entry* playing_ = nullptr;
    // Entries are never removed, so the queue holds them and not their names.
    std::vector<Entry*> queue_;
    bool autoPlayed_ = false;
};

} // namespace engine
