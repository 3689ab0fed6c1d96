/*
 * Steps a state machine over a shared controller and samples the current state's clip onto the
 * object. The controller holds the definitions, while parameter values, play time and the clip
 * binding live here. EnsureInitialised ties the two together and runs before parameters are set or
 * states change. Advance adds time, picks at most one transition and hands it to Play, which runs
 * the exit callbacks, then Enter, then Show.
 */
#include "platform/anim/Animator.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

#include <cmath>

namespace engine {

void Animator::EnsureInitialised()
{
    // Compares pointers, so assigning another controller resets parameters and state, while
    // editing the bound one in place does not. Attached behaviours survive the switch.
    if (bound_ == controller)
        return;
    bound_ = controller;
    parameters_.clear();
    // Points into the previous controller's states, which may just have been freed by the
    // assignment to bound_.
    current_ = nullptr;
    entered_ = false;
    binding_.reset();
    time_ = 0;
    if (!bound_)
        return;
    for (const auto& parameter : bound_->parameters)
        parameters_[parameter.name] = { parameter.type, parameter.defaultValue };
    // Selected but not yet entered: the enter callbacks wait for the first Advance, or are skipped
    // if Play picks a state before that.
    current_ = bound_->FindState(bound_->defaultState);
}

Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type, bool report)
{
    // Binding first lets setters work before OnEnable; otherwise a later initialisation would
    // overwrite the value with its default.
    EnsureInitialised();
    const auto found = parameters_.find(name);
    if (found == parameters_.end() || found->second.type != type) {
        if (report)
            Log::Warning("Animator on \"" + Name() + "\" has no parameter \"" + std::string(name) + "\" of that type");
        return nullptr;
    }
    return &found->second;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const
{
    // Neither binds nor checks the type: an unknown name reads as false or 0, and GetInteger on a
    // float parameter of 2.7 returns 2.
    const auto found = parameters_.find(name);
    return found == parameters_.end() ? nullptr : &found->second;
}

void Animator::SetTrigger(std::string_view name)
{
    if (auto* p = FindParameter(name, AnimatorParameterType::Trigger, true))
        p->value = 1;
}

void Animator::ResetTrigger(std::string_view name)
{
    if (auto* p = FindParameter(name, AnimatorParameterType::Trigger, true))
        p->value = 0;
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (auto* p = FindParameter(name, AnimatorParameterType::Bool, true))
        p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const
{
    const auto* p = FindParameter(name);
    return p && p->value != 0;
}

void Animator::SetInteger(std::string_view name, int value)
{
    if (auto* p = FindParameter(name, AnimatorParameterType::Int, true))
        p->value = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const
{
    const auto* p = FindParameter(name);
    return p ? static_cast<int>(p->value) : 0;
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (auto* p = FindParameter(name, AnimatorParameterType::Float, true))
        p->value = value;
}

float Animator::GetFloat(std::string_view name) const
{
    const auto* p = FindParameter(name);
    return p ? p->value : 0.0f;
}

bool Animator::HasState(std::string_view stateName) const
{
    // Asks the assigned controller rather than the bound one, so the answer is right even before
    // initialisation.
    return controller && controller->FindState(stateName);
}

bool Animator::Play(std::string_view stateName, float normalizedTime)
{
    EnsureInitialised();
    const AnimatorState* state = bound_ ? bound_->FindState(stateName) : nullptr;
    if (!state) {
        Log::Error("Animator on \"" + Name() + "\" has no state \"" + std::string(stateName) + "\"");
        return false;
    }
    // A default state that was never entered gets no exit callbacks. Playing the current state
    // again does exit and re-enter it.
    if (entered_ && current_) {
        const AnimatorState* leaving = current_;
        for (const auto& [name, behaviour] : behaviours_)
            if (name == leaving->name)
                behaviour->OnStateExit(*this, leaving->hash);
        OnStateExited.Invoke(leaving->hash);
    }
    Enter(*state, normalizedTime);
    Show();
    return true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const
{
    AnimatorStateInfo info;
    if (!current_)
        return info;
    info.shortNameHash = current_->hash;
    info.name = current_->name;
    info.speed = current_->speed;
    info.length = current_->clip ? current_->clip->length : 0.0f;
    info.loop = current_->clip && current_->clip->IsLooping();
    // A state without a clip, or with one of zero length, counts as finished once entered,
    // matching the 1.0 that Advance uses.
    info.normalizedTime = info.length > 0 ? time_ / info.length : (entered_ ? 1.0f : 0.0f);
    return info;
}

void Animator::AddBehaviour(std::string_view stateName, std::shared_ptr<StateMachineBehaviour> behaviour)
{
    if (behaviour)
        behaviours_.emplace_back(std::string(stateName), std::move(behaviour));
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    for (const auto& condition : transition.conditions) {
        const Parameter* p = FindParameter(condition.parameter);
        // A missing parameter reads as 0, so IfNot holds for it. An empty condition list holds
        // too, which lets an exit time alone trigger a transition.
        const float v = p ? p->value : 0.0f;
        bool holds = false;
        switch (condition.mode) {
        case ConditionMode::If:
            holds = v != 0;
            break;
        case ConditionMode::IfNot:
            holds = v == 0;
            break;
        case ConditionMode::Greater:
            holds = v > condition.threshold;
            break;
        case ConditionMode::Less:
            holds = v < condition.threshold;
            break;
        case ConditionMode::Equals:
            holds = v == condition.threshold;
            break;
        case ConditionMode::NotEqual:
            holds = v != condition.threshold;
            break;
        }
        if (!holds)
            return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& transition)
{
    for (const auto& condition : transition.conditions) {
        const auto found = parameters_.find(condition.parameter);
        // Clears the triggers named by the taken transition, whatever the condition mode; other
        // triggers stay set for later steps.
        if (found != parameters_.end() && found->second.type == AnimatorParameterType::Trigger)
            found->second.value = 0;
    }
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, float before, float after) const
{
    if (!transition.hasExitTime)
        return true;
    const float e = transition.exitTime;
    // Here the test stays true once passed, so conditions met later can still fire the transition.
    // An exit time of 2.5 on a looping clip means two and a half loops.
    if (e >= 1 || !(current_->clip && current_->clip->IsLooping()))
        return after >= e;
    // Below 1 on a looping state: each loop passes the exit point once.
    return std::floor(after - e) >= 0 && std::floor(after - e) > std::floor(before - e);
}

void Animator::Enter(const AnimatorState& state, float normalizedTime)
{
    current_ = &state;
    const float length = state.clip ? state.clip->length : 0.0f;
    time_ = normalizedTime * length;
    entered_ = true;
    // Built on each entry, so objects are looked up again under the root as it is now. State and
    // time are set before the callbacks, which therefore see the new state.
    binding_ = state.clip ? std::make_unique<ClipBinding>(state.clip, GetGameObject()) : nullptr;
    for (const auto& [name, behaviour] : behaviours_)
        if (name == state.name)
            behaviour->OnStateEnter(*this, state.hash);
    OnStateEntered.Invoke(state.hash);
}

void Animator::Show()
{
    // time_ keeps growing past the clip's length, and Sample expects a time already wrapped.
    if (binding_ && current_ && current_->clip)
        binding_->Sample(current_->clip->WrapTime(time_));
}

void Animator::Advance(float deltaSeconds)
{
    EnsureInitialised();
    if (!current_)
        return;
    if (!entered_) {
        Enter(*current_, 0);
        Show();
    }
    const float length = current_->clip ? current_->clip->length : 0.0f;
    const float before = length > 0 ? time_ / length : 1.0f;
    // The speeds multiply: 0.1 s at animator speed 1 and state speed 2 adds 0.2 s, or 0.4 of a 0.5
    // s clip.
    time_ += deltaSeconds * speed * current_->speed;
    const float after = length > 0 ? time_ / length : 1.0f;
    // One transition per step, any-state transitions first.
    const AnimatorTransition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass) {
        for (const auto& transition : bound_->transitions) {
            const bool fromHere = pass == 0 ? transition.from.empty() : transition.from == current_->name;
            // Skipping an any-state transition into the current state keeps a condition that stays
            // true from restarting it on each step. A transition that names its own state as
            // source may still loop back.
            if (!fromHere || (pass == 0 && transition.to == current_->name))
                continue;
            if (ConditionsHold(transition) && ExitTimeReached(transition, before, after)) {
                taken = &transition;
                break;
            }
        }
    }
    if (!taken) {
        Show();
        return;
    }
    // Must precede Play, so that a trigger set by a state callback is not wiped. The new state
    // starts at 0; time left over from this step is dropped.
    ConsumeTriggers(*taken);
    Play(taken->to, 0);
}

void Animator::OnEnable()
{
    EnsureInitialised();
}

void Animator::Update()
{
    if (updateMode == UpdateMode::Manual)
        return;
    if (const FrameLoop* loop = FrameLoop::TryCurrent())
        Advance(loop->GetClock().DeltaTime());
}

} // namespace engine
