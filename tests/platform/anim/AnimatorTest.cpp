/*
 * Drives an Animator through a small state machine and checks states, clip samples, callbacks and
 * controller loading. The fixture registers its clips, parses the controller JSON and attaches a
 * journal behaviour to each state. The tests then set parameters, step time and compare the
 * journal, the state info and the object's x position. Because every clip holds a constant x, the
 * position shows which clip was sampled. A last test feeds broken controller data to the parser
 * and counts the logged errors.
 */
#include "platform/anim/Animator.h"
#include "platform/anim/AnimationClip.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include "support/LogCapture.h"
#include "support/LoopFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Makes a clip with a single constant key at time 0, so sampling it at whatever time puts the
// object at x. It is also registered in ClipLibrary, because the controller JSON refers to clips
// by name.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, const std::string& wrap, float x)
{
    auto clip = AnimationClip::FromJson(nlohmann::json {
        { "name", name },
        { "length", length },
        { "wrap", wrap },
        { "curves",
            { { { "property", "position" }, { "interpolation", "constant" },
                { "keys", { { { "time", 0 }, { "value", { x, 0, 0 } } } } } } } },
    });
    ClipLibrary::Register(clip);
    return clip;
}

// Covers the kinds of transition: a bool from any state, a trigger, exit time alone, and exit time
// combined with a condition. Idle and Pulse share TestIdle, so x is 2 in both and they can be told
// apart by name or speed, not by position.
const char* RibbonJson = R"({
    "name": "Ribbon", "default_state": "Off",
    "parameters": [{"name": "Open", "type": "trigger"}, {"name": "Closed", "type": "bool"},
                   {"name": "Level", "type": "int", "default": 0}],
    "states": [{"name": "Off", "clip": "TestOff"}, {"name": "Opening", "clip": "TestOpening"},
               {"name": "Idle", "clip": "TestIdle"}, {"name": "Pulse", "clip": "TestIdle", "speed": 2}],
    "transitions": [
        {"from": "any", "to": "Off", "conditions": [{"parameter": "Closed", "mode": "if"}]},
        {"from": "Off", "to": "Opening", "conditions": [{"parameter": "Open", "mode": "if"}]},
        {"from": "Opening", "to": "Idle", "has_exit_time": true, "exit_time": 1},
        {"from": "Idle", "to": "Pulse", "has_exit_time": true, "exit_time": 0.5,
         "conditions": [{"parameter": "Level", "mode": "greater", "threshold": 2}]}
    ]})";

struct Journal : StateMachineBehaviour {
    // Not owned: points at the fixture's journal, so callbacks from different states land in one
    // list in the order they happen.
    std::vector<std::string>* lines;
    std::string state;
    Journal(std::vector<std::string>* l, std::string s)
        : lines(l)
        , state(std::move(s))
    { }
    void OnStateEnter(Animator&, std::int32_t hash) override
    {
        // The callback gets the hash of the short state name, so a behaviour attached to the wrong
        // state fails here.
        EXPECT_EQ(hash, StringToHash(state));
        lines->push_back("enter " + state);
    }
    void OnStateExit(Animator&, std::int32_t) override { lines->push_back("exit " + state); }
};

class AnimatorTest : public testsupport::LoopFixture {
protected:
    // The clips are registered before the controller is parsed, since a state whose clip name is
    // unknown makes FromJson fail.
    void SetUp() override
    {
        Clip("TestOff", 1, "loop", 0);
        Clip("TestOpening", 0.5f, "once", 1);
        Clip("TestIdle", 1, "loop", 2);
        controller = AnimatorController::FromJson(nlohmann::json::parse(RibbonJson));
        // A fatal failure in SetUp keeps the test body from running with a null controller.
        ASSERT_TRUE(controller);
        animator.controller = controller;
        // In Manual mode time moves through Advance, which lets a test choose the exact step.
        animator.updateMode = Animator::UpdateMode::Manual;
        for (const char* state : { "Off", "Opening", "Idle", "Pulse" })
            animator.AddBehaviour(state, std::make_shared<Journal>(&journal, state));
    }

    float X() const { return object.GetTransform().LocalPosition().x; }

    // Members are initialised in declaration order: the scene manager comes first, then the
    // object, then the animator that is added to it.
    SceneManager scenes { loop };
    GameObject& object = GameObject::Create("Ribbon");
    Animator& animator = object.AddComponent<Animator>();
    std::shared_ptr<AnimatorController> controller;
    std::vector<std::string> journal;
};

TEST_F(AnimatorTest, TriggersAndExitTimeMoveThroughTheStates)
{
    // The first Advance enters the default state and reports it, with no exit before it.
    animator.Advance(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string> { "enter Off" }));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Off"));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().shortNameHash, StringToHash("Off"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().loop);
    EXPECT_FLOAT_EQ(X(), 0);

    animator.SetTrigger("Open");
    // The transition and the sampling of the new clip happen within the same Advance, so x is
    // already 1.
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Opening"));
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().length, 0.5f);
    EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo().loop);

    // Opening started at 0 when it was entered; the step that caused the transition did not count
    // towards it. 0.25 s of a 0.5 s clip is 0.5.
    animator.Advance(0.25f);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
    animator.Advance(0.3f); // past the end of the clip: exit time 1 reached
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_EQ(
        journal, (std::vector<std::string> { "enter Off", "exit Off", "enter Opening", "exit Opening", "enter Idle" }));

    // The trigger was used up: going back to Off does not reopen it.
    animator.SetBool("Closed", true);
    // Idle has no transition of its own to Off; the one from "any" applies.
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Off"));
    // Closed is cleared first, so that the "any" transition cannot hold the animator in Off and
    // hide a trigger that is still set.
    animator.SetBool("Closed", false);
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Off"));
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesItAndResetTriggerClearsIt)
{
    animator.Advance(0.1f);
    animator.Play("Idle");
    animator.SetTrigger("Open"); // nothing leaves Idle on Open
    animator.Advance(0.1f);
    // The trigger has survived one Advance and two Play calls, so the next Advance takes the Off
    // to Opening transition.
    animator.Play("Off");
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Opening"));

    animator.Play("Off");
    animator.SetTrigger("Open");
    animator.ResetTrigger("Open");
    animator.Advance(0.1f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Off"));
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopingStateWaitsForTheNextPass)
{
    animator.Advance(0.1f);
    // Play starts the state at time 0, and the clip is 1 s long, so seconds and normalised time
    // are equal below.
    animator.Play("Idle");
    animator.Advance(0.7f); // past 0.5, but Level is not above 2 yet
    animator.SetInteger("Level", 3);
    animator.Advance(0.2f); // normalised 0.9: no crossing of 0.5 in this step
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
    // On a looping state the exit time counts once per pass: 0.5, 1.5, 2.5 and so on. The step
    // from 0.9 to 1.6 contains 1.5, and Level is now 3.
    animator.Advance(0.7f); // 1.6: crosses 1.5
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Pulse"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().speed, 2);
    // Pulse began at 0 and runs at speed 2: 0.25 s * 2 over a 1 s clip gives 0.5.
    animator.Advance(0.25f);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, EventsReportEnterAndExitWithTheShortNameHash)
{
    std::vector<std::int32_t> entered, exited;
    auto a = animator.OnStateEntered.Subscribe([&](std::int32_t h) { entered.push_back(h); });
    auto b = animator.OnStateExited.Subscribe([&](std::int32_t h) { exited.push_back(h); });
    // One Journal per state from SetUp, gathered over all states and not just the current one.
    EXPECT_EQ(animator.GetBehaviours<Journal>().size(), 4u);
    // In Normal mode the frame loop advances the animator, so the test no longer calls Advance.
    animator.updateMode = Animator::UpdateMode::Normal;
    RunFrames(1, 0.1);
    animator.SetTrigger("Open");
    RunFrames(1, 0.1);
    EXPECT_EQ(entered, (std::vector<std::int32_t> { StringToHash("Off"), StringToHash("Opening") }));
    EXPECT_EQ(exited, (std::vector<std::int32_t> { StringToHash("Off") }));
}

TEST(AnimatorController, BadDataIsRefusedWithTheReason)
{
    testsupport::LogCapture logs;
    Clip("TestOff", 1, "loop", 0);
    // In order: no states, an unknown clip, an unknown default state, a transition to an unknown
    // state, a condition on an undeclared parameter, and a transition with neither exit time nor
    // conditions.
    const char* bad[] = {
        R"({"states": []})",
        R"({"states": [{"name": "A", "clip": "NoSuchClipAnywhere"}]})",
        R"({"states": [{"name": "A"}], "default_state": "B"})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z", "has_exit_time": true}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
            "conditions": [{"parameter": "Ghost"}]}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
    };
    for (const char* json : bad)
        EXPECT_FALSE(AnimatorController::FromJson(nlohmann::json::parse(json), "Bad")) << json;
    // The name given to FromJson appears in the message. Six bad texts give six errors in total.
    EXPECT_EQ(logs.Count(LogLevel::Error, "Animator controller \"Bad\""), 6);
    ASSERT_TRUE(AnimatorController::Load("ItemView"));
}

} // namespace
} // namespace engine
