#pragma once

#include "platform/anim/AnimationClip.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;

// The hash the animator reports for state and parameter names (CRC-32 of the UTF-8 name).
std::int32_t StringToHash(std::string_view name);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0; // bool: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

// From a state (or from any state when `from` is empty) to another, when every condition holds
// and, with an exit time, once the state's normalised time reaches it.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
};

// Per-state code hooks, attached to states from code (Animator::AddBehaviour).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, std::int32_t /*shortNameHash*/) { }
    virtual void OnStateExit(Animator& /*animator*/, std::int32_t /*shortNameHash*/) { }
};

struct AnimatorState {
    std::string name;
    std::int32_t hash = 0;
    std::shared_ptr<AnimationClip> clip; // may be empty: a state that shows nothing
    float speed = 1;
};

// States, parameters and transitions, authored as JSON:
// {"name": "Ribbon", "default_state": "Off",
//  "parameters": [{"name": "Open", "type": "trigger|bool|int|float", "default": 0}],
//  "states": [{"name": "Off", "clip": "RibbonOff", "speed": 1}],
//  "transitions": [{"from": "Off" (or "any"), "to": "Open", "has_exit_time": false, "exit_time": 1,
//                   "conditions": [{"parameter": "Open", "mode": "if|if_not|greater|less|equals|not_equal",
//                                   "threshold": 0}]}]}
// Clips are found by name in the ClipLibrary. Transitions switch at once (no cross-fade).
class AnimatorController {
public:
    std::string name;
    std::string defaultState;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;

    // Null with one error line when the JSON does not describe a valid controller.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, std::string fallbackName = {});
    // "Animators/<name>.json" of the built-in resources, loaded once.
    static std::shared_ptr<AnimatorController> Load(std::string_view name);

    const AnimatorState* FindState(std::string_view stateName) const;
};

} // namespace engine
