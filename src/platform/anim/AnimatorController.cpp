/*
 * Builds animator controllers from JSON and caches them by name. FromJson reads parameters, then
 * states, then transitions, because later parts are checked against earlier ones. Any problem is
 * thrown as an exception and caught in one place, so callers get either a complete controller or
 * null. Animators share the loaded object and keep pointers to its states.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"

#include <nlohmann/json.hpp>
#include <zlib.h>

#include <map>
#include <stdexcept>
#include <unordered_map>

namespace engine {

std::int32_t StringToHash(std::string_view name)
{
    // zlib returns an unsigned long, which may be wider than 32 bits. Narrowing first and then
    // changing the sign makes hashes with the top bit set negative: "123456789" gives 0xCBF43926,
    // reported as -873187034.
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(crc));
}

namespace {

template <class T> T Named(const std::map<std::string, T, std::less<>>& names, const std::string& text)
{
    const auto found = names.find(text);
    // Matching is exact and case-sensitive; the exception ends up in FromJson's catch block and
    // rejects the whole controller.
    if (found == names.end())
        throw std::runtime_error("unknown value \"" + text + "\"");
    return found->second;
}

const std::map<std::string, AnimatorParameterType, std::less<>> ParameterTypes = {
    { "float", AnimatorParameterType::Float },
    { "int", AnimatorParameterType::Int },
    { "bool", AnimatorParameterType::Bool },
    { "trigger", AnimatorParameterType::Trigger },
};

const std::map<std::string, ConditionMode, std::less<>> ConditionModes = {
    { "if", ConditionMode::If },
    { "if_not", ConditionMode::IfNot },
    { "greater", ConditionMode::Greater },
    { "less", ConditionMode::Less },
    { "equals", ConditionMode::Equals },
    { "not_equal", ConditionMode::NotEqual },
};

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json, std::string fallbackName)
{
    auto controller = std::make_shared<AnimatorController>();
    // Set before parsing so that the error line has a name even if reading "name" throws.
    controller->name = fallbackName;
    try {
        controller->name = json.value("name", fallbackName);
        for (const auto& p : json.value("parameters", nlohmann::json::array())) {
            AnimatorParameter parameter;
            parameter.name = p.at("name").get<std::string>();
            parameter.type = Named(ParameterTypes, p.at("type").get<std::string>());
            const auto& value = p.value("default", nlohmann::json(0));
            // Parameters are stored as floats whatever their type, so true becomes 1 and false 0.
            // A default that is neither boolean nor number throws.
            parameter.defaultValue = value.is_boolean() ? (value.get<bool>() ? 1.0f : 0.0f) : value.get<float>();
            controller->parameters.push_back(std::move(parameter));
        }
        for (const auto& s : json.at("states")) {
            AnimatorState state;
            state.name = s.at("name").get<std::string>();
            state.hash = StringToHash(state.name);
            state.speed = s.value("speed", 1.0f);
            if (s.contains("clip")) {
                state.clip = ClipLibrary::Get(s.at("clip").get<std::string>());
                // Leaving out "clip" is allowed, but naming one that cannot be found is an error.
                if (!state.clip)
                    throw std::runtime_error("state \"" + state.name + "\" names a missing clip");
            }
            // FindState returns the first match, so a second state of the same name could never be
            // reached.
            if (controller->FindState(state.name))
                throw std::runtime_error("state \"" + state.name + "\" is defined twice");
            controller->states.push_back(std::move(state));
        }
        if (controller->states.empty())
            throw std::runtime_error("there are no states");
        // The fallback argument is evaluated even when "default_state" is present, so front()
        // relies on the empty check above.
        controller->defaultState = json.value("default_state", controller->states.front().name);
        if (!controller->FindState(controller->defaultState))
            throw std::runtime_error("the default state \"" + controller->defaultState + "\" does not exist");
        for (const auto& t : json.value("transitions", nlohmann::json::array())) {
            AnimatorTransition transition;
            transition.from = t.value("from", "any");
            // An empty source is the internal mark for any state, so "any" cannot serve as the
            // name of a source state.
            if (transition.from == "any")
                transition.from.clear();
            transition.to = t.at("to").get<std::string>();
            transition.hasExitTime = t.value("has_exit_time", false);
            transition.exitTime = t.value("exit_time", 1.0f);
            for (const auto& c : t.value("conditions", nlohmann::json::array())) {
                AnimatorCondition condition;
                condition.parameter = c.at("parameter").get<std::string>();
                condition.mode = Named(ConditionModes, c.value("mode", std::string("if")));
                condition.threshold = c.value("threshold", 0.0f);
                bool known = false;
                for (const auto& parameter : controller->parameters)
                    known = known || parameter.name == condition.parameter;
                // Checked here because the animator silently reads an unknown parameter as 0,
                // which would hide a misspelt name.
                if (!known)
                    throw std::runtime_error("a condition names the unknown parameter \"" + condition.parameter + "\"");
                transition.conditions.push_back(std::move(condition));
            }
            if ((!transition.from.empty() && !controller->FindState(transition.from))
                || !controller->FindState(transition.to))
                throw std::runtime_error("a transition names an unknown state");
            // With neither, the transition would fire on the first step that considers it.
            if (!transition.hasExitTime && transition.conditions.empty())
                throw std::runtime_error("a transition needs a condition or an exit time");
            controller->transitions.push_back(std::move(transition));
        }
    } catch (const std::exception& error) {
        Log::Error("Animator controller \"" + controller->name + "\" is not readable: " + error.what());
        return nullptr;
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(std::string_view name)
{
    static std::unordered_map<std::string, std::shared_ptr<AnimatorController>> loaded;
    if (const auto found = loaded.find(std::string(name)); found != loaded.end())
        return found->second;
    std::shared_ptr<AnimatorController> controller;
    if (auto json = Resources().LoadJson("Animators/" + std::string(name)))
        controller = FromJson(*json, std::string(name));
    // Null is cached too, so a missing or invalid controller is not read again on later calls.
    // Successful loads return the same object to all callers, and a change to it affects each
    // animator using it.
    loaded[std::string(name)] = controller;
    return controller;
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const
{
    // The returned pointer refers to an element of states, so adding or removing states can leave
    // it dangling; animators hold such a pointer while they play.
    for (const auto& state : states)
        if (state.name == stateName)
            return &state;
    return nullptr;
}

} // namespace engine
