#pragma once

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace scenetest {

// Journal of lifecycle calls, "<tag>.<hook>" per line.
struct Journal {
    std::vector<std::string> lines;
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// A journal, a manual clock, its frame loop and a scene manager driven by it.
class SceneFixture : public ::testing::Test {
protected:
    void Frame() { loop.RunFrame(); }

    Journal journal; // outlives the scene, whose teardown still writes to it
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent currentLoop { loop };
    engine::SceneManager scenes { loop };
};

class Recorder;

// Optional actions a Recorder runs inside its hooks.
struct RecorderActions {
    std::function<void(Recorder&)> awake {}, start {}, update {}, destroy {};
};

// Writes every hook it receives to a journal.
class Recorder : public engine::Component {
public:
    using Actions = RecorderActions;

    Recorder(Journal& journal, std::string tag, Actions actions = {})
        : journal_(journal)
        , tag_(std::move(tag))
        , actions_(std::move(actions))
    { }

    const std::string& Tag() const { return tag_; }

protected:
    void Awake() override { Write("Awake", actions_.awake); }
    void OnEnable() override { Write("OnEnable", {}); }
    void Start() override { Write("Start", actions_.start); }
    void Update() override { Write("Update", actions_.update); }
    void LateUpdate() override { Write("LateUpdate", {}); }
    void OnDisable() override { Write("OnDisable", {}); }
    void OnDestroy() override { Write("OnDestroy", actions_.destroy); }
    void OnApplicationPause(bool paused) override
    {
        journal_.lines.push_back(tag_ + ".Pause(" + (paused ? "true)" : "false)"));
    }
    void OnApplicationFocus(bool focused) override
    {
        journal_.lines.push_back(tag_ + ".Focus(" + (focused ? "true)" : "false)"));
    }

private:
    void Write(const char* hook, const std::function<void(Recorder&)>& action)
    {
        journal_.lines.push_back(tag_ + "." + hook);
        if (action)
            action(*this);
    }

    Journal& journal_;
    std::string tag_;
    Actions actions_;
};

// Makes an object carrying a recorder tagged with the object's name.
inline Recorder& MakeRecorded(
    Journal& journal, std::string name, Recorder::Actions actions = {}, engine::Transform* parent = nullptr)
{
    auto& object = engine::GameObject::Create(name, parent);
    return object.AddComponent<Recorder>(journal, std::move(name), std::move(actions));
}

} // namespace scenetest
