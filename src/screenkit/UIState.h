#pragma once

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Awaitables.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/GameObject.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace lumvale {

// The objects shown in one state, and the clips played when it is left and entered.
struct UIStateState {
    std::vector<engine::GameObject*> Objects;
    std::shared_ptr<engine::AnimationClip> InAnimation;
    std::shared_ptr<engine::AnimationClip> OutAnimation;
};

class UIStateBase {
public:
    virtual ~UIStateBase() = default;
};

// Switches a set of objects, or plays out and in clips, by a state key.
template <class T> class UIState : public UIStateBase {
public:
    std::vector<T> keys;
    std::vector<UIStateState> values; // parallel to keys

    // Does nothing for the key already set. With an animation player, plays the old state's out
    // clip and then the new state's in clip (unless a newer switch came meanwhile), then calls back;
    // without one, shows exactly the new state's objects and calls back. A key not listed switches
    // nothing and calls nothing.
    void SetState(const T& key, engine::Animation* animation = nullptr, std::function<void()> callback = {})
    {
        if (isInitialized_ && currentKey_ == key)
            return;
        isInitialized_ = true;
        currentKey_ = key;
        for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
            if (keys[i] == key) {
                animationComponent_ = animation;
                SwitchTo(values[i], std::move(callback));
                return;
            }
        }
    }

    const std::optional<T>& CurrentKey() const { return currentKey_; }

private:
    struct AnimationProcess {
        bool IsActive = true;
    };

    void SwitchTo(const UIStateState& state, std::function<void()> callback)
    {
        previousState_ = currentState_;
        currentState_ = &state;
        if (!animationComponent_) {
            for (const auto& each : values)
                for (auto* object : each.Objects)
                    if (object)
                        object->SetActive(Contains(state.Objects, object));
            if (callback)
                callback();
            return;
        }
        if (animationProcess_)
            animationProcess_->IsActive = false;
        animationProcess_ = std::make_shared<AnimationProcess>();
        const auto out = previousState_ ? previousState_->OutAnimation : nullptr;
        sequences_.Run(Sequence(
            animationComponent_, out, state.InAnimation, animationProcess_, std::move(callback), sequences_.Token()));
    }

    static bool Contains(const std::vector<engine::GameObject*>& objects, const engine::GameObject* object)
    {
        for (const auto* each : objects)
            if (each == object)
                return true;
        return false;
    }

    static engine::Task<> PlayAndWait(
        engine::Animation* player, std::shared_ptr<engine::AnimationClip> clip, engine::CancellationToken token)
    {
        if (!player->HasClip(clip->name))
            player->AddClip(clip, clip->name);
        player->Play(clip->name);
        const double seconds = (std::ceil(clip->length) * 1000 + 10) / 1000.0;
        co_await engine::Delay(seconds, token);
    }

    static engine::Task<> Sequence(engine::Animation* player, std::shared_ptr<engine::AnimationClip> out,
        std::shared_ptr<engine::AnimationClip> in, std::shared_ptr<AnimationProcess> process,
        std::function<void()> callback, engine::CancellationToken token)
    {
        if (out)
            co_await PlayAndWait(player, out, token);
        if (process->IsActive && in)
            co_await PlayAndWait(player, in, token);
        if (callback)
            callback();
    }

    std::optional<T> currentKey_;
    const UIStateState* currentState_ = nullptr;
    const UIStateState* previousState_ = nullptr;
    engine::Animation* animationComponent_ = nullptr;
    std::shared_ptr<AnimationProcess> animationProcess_;
    bool isInitialized_ = false;
    engine::TaskScope sequences_;
};

} // namespace lumvale
