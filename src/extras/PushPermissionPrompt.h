#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace lumvale {

// The window's face of the system's notification permission prompt: while the push SDK holds a
// request it shows "Allow notifications?" above every screen; its buttons answer the request.
class PushPermissionPrompt : public engine::Component {
public:
    static constexpr int Allowed = 2;
    static constexpr int Denied = 1;

    static PushPermissionPrompt& Build(engine::Transform& canvasRoot);

    engine::GameObject* panel = nullptr;

    // A request made while a cutscene flow runs waits for its end: the story's opening is not
    // covered.
    void FollowCutsceneFlow(engine::Event<>& started, engine::Event<>& ended);
    void Update() override;
    static void Answer(int status);

private:
    bool cutsceneRunning_ = false;
    engine::Subscription cutsceneStarted_;
    engine::Subscription cutsceneEnded_;
};

} // namespace lumvale
