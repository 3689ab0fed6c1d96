#pragma once

#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreenWithoutIntent.h"

#include <memory>
#include <optional>
#include <utility>

namespace lumvale {

// A screen with a typed intent (its input) and loading hooks. Screens without input use
// EmptyIntent and get no intent object.
template <class TIntent> class UIScreen : public UIScreenWithoutIntent {
public:
    using IntentType = TIntent;

    // Stores the intent and runs the load sequence: OnScreenLoading, then LoadScreenAsync, then
    // OnScreenLoaded when it succeeded or OnScreenLoadFailed when it failed (neither when it was
    // cancelled). The sequence is not waited for; with an instant load it all runs inside this call.
    void SetIntent(std::optional<TIntent> intent)
    {
        Intent = std::move(intent);
        Tasks().Run(LoadSequence());
    }

    // Another template to build for this intent, or none. Asked of the screen type before a push
    // instantiates anything; a screen type declares its own to replace this one.
    static std::shared_ptr<const ScreenTemplate> ScreenTemplateOverride(const std::optional<TIntent>& /*intent*/)
    {
        return nullptr;
    }

protected:
    std::optional<TIntent> Intent;

    virtual engine::Task<> LoadScreenAsync() { return engine::Task<>::CompletedTask(); }
    virtual void OnScreenLoading() { }
    virtual void OnScreenLoadFailed() { }
    virtual void OnScreenLoaded() { }

private:
    engine::Task<> LoadSequence()
    {
        OnScreenLoading();
        auto load = LoadScreenAsync();
        bool loaded = true;
        try {
            co_await load;
        } catch (...) {
            loaded = false;
        }
        if (loaded)
            OnScreenLoaded();
        else
            OnScreenLoadFailed();
    }
};

} // namespace lumvale
