/*
 * Tests the playing, queueing and sampling of animation clips on a small tree of objects, and the
 * loading of clips by name. Clips are written as JSON in the tests, and frames of fixed length
 * move time forward, so each expected value follows from the keys by simple arithmetic. The
 * fixture collects raised events as "function:string", which lets a test check their order and
 * number as well as the pose.
 */
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include "support/LogCapture.h"
#include "support/LoopFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A refused clip comes back as null after the failed expectation; the fatal ASSERT macros cannot
// be used in a function that returns a value.
std::shared_ptr<AnimationClip> ClipFrom(const char* json)
{
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(json));
    EXPECT_TRUE(clip);
    return clip;
}

const char* PopJson = R"({
    "name": "Pop", "length": 1, "wrap": "once",
    "curves": [
        {"path": "Icon", "property": "scale", "interpolation": "linear",
         "keys": [{"time": 0, "value": [0, 0, 1]}, {"time": 1, "value": [2, 2, 1]}]},
        {"path": "", "property": "alpha", "interpolation": "linear",
         "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
        {"path": "Badge", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.75, "value": true}]}
    ],
    "events": [{"time": 0.5, "function": "Half", "string": "mid"}, {"time": 1, "function": "End"}]
})";

// The order of the members matters: the children need root's transform, and the subscription needs
// both animation and events. Declared last, it is destroyed first, before the list its callback
// writes to.
class AnimationTest : public testsupport::LoopFixture {
protected:
    SceneManager scenes { loop };
    GameObject& root = GameObject::Create("Root");
    GameObject& icon = GameObject::Create("Icon", &root.GetTransform());
    GameObject& badge = GameObject::Create("Badge", &root.GetTransform());
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    Animation& animation = root.AddComponent<Animation>();
    std::vector<std::string> events;
    Subscription subscription = animation.OnAnimationEvent.Subscribe(
        [this](const AnimationEvent& e) { events.push_back(e.functionName + ":" + e.stringParameter); });
};

TEST_F(AnimationTest, PlaysAClipOnTheObjectAndItsChildrenAndRaisesItsEvents)
{
    animation.AddClip(ClipFrom(PopJson), "Pop");
    ASSERT_TRUE(animation.Play("Pop"));
    // No frame has run yet, so the key at time 0 is expected to be applied by Play itself.
    EXPECT_FALSE(badge.ActiveSelf());
    // At 0.6 s the scale is 2 * 0.6 = 1.2. Alpha passed its last key at 0.5 and holds 1, "Half"
    // has been raised, and the badge still waits for its key at 0.75.
    RunFrames(6, 0.1);
    EXPECT_NEAR(icon.GetTransform().LocalScale().x, 1.2f, 1e-4f);
    EXPECT_NEAR(group.alpha, 1, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string> { "Half:mid" }));
    EXPECT_FALSE(badge.ActiveSelf());
    RunFrames(2, 0.1);
    EXPECT_TRUE(badge.ActiveSelf());
    EXPECT_TRUE(animation.IsPlaying("Pop"));
    // 1.1 s in total, past the length of 1. The clip stops on its last pose without wrapping, and
    // "End" carries an empty string.
    RunFrames(3, 0.1);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_NEAR(icon.GetTransform().LocalScale().x, 2, 1e-4f);
    EXPECT_EQ(events, (std::vector<std::string> { "Half:mid", "End:" }));
}

TEST_F(AnimationTest, QueuedClipStartsWhenTheCurrentOneEnds)
{
    animation.AddClip(ClipFrom(PopJson), "Pop");
    animation.AddClip(ClipFrom(R"({"name": "Idle", "length": 0.4, "wrap": "loop",
        "curves": [{"path": "Icon", "property": "position", "interpolation": "linear",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [4, 0, 0]}]}],
        "events": [{"time": 0, "function": "Loop"}]})"),
        "Idle");
    animation.Play("Pop");
    animation.PlayQueued("Idle");
    RunFrames(8, 0.125); // Pop ends exactly on the eighth frame
    EXPECT_TRUE(animation.IsPlaying("Idle"));
    RunFrames(4, 0.125); // 0.5 s into a 0.4 s loop
    // Idle starts from 0 when Pop ends. After 0.5 s it has wrapped to 0.1 s, and 4 * 0.1 / 0.4
    // gives 1.
    EXPECT_NEAR(icon.GetTransform().LocalPosition().x, 1, 1e-3f);
    EXPECT_TRUE(animation.IsPlaying("Idle"));
    // The loop's own event at time 0: at the start and once per completed loop.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Loop:"), 2);
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(AnimationTest, SampleShowsOneFrameWithoutPlaying)
{
    animation.AddClip(ClipFrom(PopJson), "Pop");
    animation.Sample("Pop", 1);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_NEAR(icon.GetTransform().LocalScale().x, 2, 1e-4f);
    EXPECT_TRUE(badge.ActiveSelf());
    // Sampling may go back in time: 2 * 0.25 gives 0.5. Neither call raises events, though the
    // first one lies at or beyond both event times.
    animation.Sample("Pop", 0.25f);
    EXPECT_NEAR(icon.GetTransform().LocalScale().x, 0.5f, 1e-4f);
    EXPECT_TRUE(events.empty());
}

TEST_F(AnimationTest, ColourCurvesDriveTheGraphicAndMissingPathsAreSkipped)
{
    auto& image = icon.AddComponent<Image>();
    auto clip = ClipFrom(R"({"name": "Tint", "length": 1, "curves": [
        {"path": "Icon", "property": "color", "interpolation": "linear",
         "keys": [{"time": 0, "value": [1, 1, 1, 1]}, {"time": 1, "value": [1, 0, 0, 0.5]}]},
        {"path": "Nowhere/Deep", "property": "scale", "keys": [{"time": 0, "value": [3, 3, 3]}]}]})");
    // Halfway, green goes from 1 to 0.5 and alpha, between 1 and 0.5, to 0.75. The path that
    // matches no child must not keep the other curve from being applied.
    clip->SampleAnimation(root, 0.5f);
    EXPECT_NEAR(image.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(image.color.a, 0.75f, 1e-4f);
}

TEST_F(AnimationTest, UnreadableClipsAndUnknownNamesAreReported)
{
    testsupport::LogCapture logs;
    // One unknown property refuses the whole clip, and the log names it.
    EXPECT_FALSE(AnimationClip::FromJson(nlohmann::json::parse(R"({"name": "X", "length": 1,
        "curves": [{"property": "wobble", "keys": []}]})")));
    EXPECT_TRUE(logs.Contains("wobble"));
    EXPECT_FALSE(AnimationClip::FromJson(nlohmann::json::parse(R"({"name": "Y"})")));
    EXPECT_FALSE(animation.Play("Missing"));
    EXPECT_TRUE(logs.Contains("Missing"));
}

TEST_F(AnimationTest, ClipsLoadByNameFromTheBuiltInContent)
{
    // Empties the library first, so that the results do not depend on lookups made by earlier
    // tests.
    ClipLibrary::Clear();
    auto clip = ClipLibrary::Get("ItemIdle");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->IsLooping());
    EXPECT_GT(clip->length, 0);
    testsupport::LogCapture logs;
    EXPECT_FALSE(ClipLibrary::Get("NoSuchClip"));
    // The second lookup of the same missing name must add no log line, so the miss has to be
    // remembered.
    EXPECT_FALSE(ClipLibrary::Get("NoSuchClip"));
    EXPECT_EQ(logs.Lines().size(), 1u);
}

} // namespace
} // namespace engine
