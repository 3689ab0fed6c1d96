#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorStateInfo {
    std::int32_t shortNameHash = 0;
    std::string name;
    float normalizedTime = 0; // whole loops plus the fraction of the current one
    float length = 0; // seconds of one loop at speed 1
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Runs an AnimatorController on its object: enters the default state on its first step, takes the
// first transition whose conditions hold (from any state first, then from the current one) and
// shows the current state's clip. Advance is the step; Update calls it with the frame delta unless
// the update mode is Manual (tests and code that step it themselves).
class Animator : public Component {
public:
    enum class UpdateMode { Normal, Manual };

    std::shared_ptr<AnimatorController> controller;
    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Switches to a state now (its exit and enter callbacks run) at a normalised time.
    bool Play(std::string_view stateName, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    bool HasState(std::string_view stateName) const;

    void Advance(float deltaSeconds);

    // Hooks of one state; GetBehaviours finds them by type across all states.
    void AddBehaviour(std::string_view stateName, std::shared_ptr<StateMachineBehaviour> behaviour);
    template <class T> std::vector<T*> GetBehaviours() const
    {
        std::vector<T*> out;
        for (const auto& [state, behaviour] : behaviours_)
            if (auto* match = dynamic_cast<T*>(behaviour.get()))
                out.push_back(match);
        return out;
    }

    // Raised with the state's short-name hash after its behaviours ran.
    Event<std::int32_t> OnStateEntered;
    Event<std::int32_t> OnStateExited;

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Parameter {
        AnimatorParameterType type;
        float value;
    };
    Parameter* FindParameter(std::string_view name, AnimatorParameterType type, bool report);
    const Parameter* FindParameter(std::string_view name) const;
    void EnsureInitialised();
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    bool ExitTimeReached(const AnimatorTransition& transition, float before, float after) const;
    void Enter(const AnimatorState& state, float normalizedTime);
    void Show();

    std::shared_ptr<AnimatorController> bound_;
    std::map<std::string, Parameter, std::less<>> parameters_;
    const AnimatorState* current_ = nullptr;
    float time_ = 0; // seconds in the current state
    bool entered_ = false;
    std::unique_ptr<ClipBinding> binding_;
    std::vector<std::pair<std::string, std::shared_ptr<StateMachineBehaviour>>> behaviours_;
};

} // namespace engine
