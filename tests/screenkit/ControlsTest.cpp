/*
 * Drives a button and a toggle and checks which clip their animation components play and what they
 * report. Each object is built inactive, with player, control and looks added before it is
 * activated, so the parts start together. The clips change nothing; their names show what plays,
 * and their lengths set how long the interactable looks wait. Stopping the player by hand clears
 * an earlier clip, so that an empty name means nothing new has started.
 */
#include "screenkit/ButtonAnimation.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/OrvaniToggle.h"
#include "screenkit/ToggleAnimation.h"

#include "../platform/ui/UiFixture.h"
#include "KitTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumvale {
namespace {

using engine::PointerEvent;
using kittest::Clip;

class ControlsTest : public engine::testing::UiFixture {
protected:
    void Frames(int n, double dt = 0.05) { loop.RunFrames(n, dt); }
    // Asks for the four clips in this order, so if several played at once the first listed would
    // be named.
    static std::string Playing(const engine::Animation& player)
    {
        return kittest::Playing(player, { "Active", "Normal", "Enabled", "Disabled" });
    }

    // Serves button and toggle alike, since both looks components have the same four clip fields.
    // The active clip's 0.2 s is the length that the delays below are measured from.
    template <class TAnimation> TAnimation& AddLooks(engine::GameObject& object)
    {
        auto& looks = object.AddComponent<TAnimation>();
        looks.activeStateAnimation = Clip("Active", 0.2f);
        looks.normalStateAnimation = Clip("Normal", 0.3f);
        looks.enabledAnimation = Clip("Enabled", 0.1f);
        looks.disabledAnimation = Clip("Disabled", 0.1f);
        return looks;
    }
};

TEST_F(ControlsTest, FingerSlidingOffAndBackPlaysNormalThenActiveAndReleaseOutsidePlaysNothing)
{
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& image = MakeImage("Play", canvas.GetTransform(), { 0, 0 }, { 300, 100 });
    auto& object = image.GetGameObject();
    object.SetActive(false);
    auto& player = object.AddComponent<engine::Animation>();
    auto& button = object.AddComponent<OrvaniButton>();
    AddLooks<ButtonAnimation>(object);
    object.SetActive(true);
    std::vector<bool> moves;
    button.onFingerMoveOutWhilePressed.AddListener([&](bool out) { moves.push_back(out); });
    ui.Layout();
    Frames(1);

    using T = PointerEvent::Type;
    Pointer(T::Down, 540, 960);
    EXPECT_EQ(Playing(player), "Active");
    EXPECT_TRUE(moves.empty()) << "the press itself comes before the button counts as pressed";
    // (100, 100) is far off the 300 x 100 image, so this is a slide out with the finger still
    // down.
    Pointer(T::Move, 100, 100);
    EXPECT_EQ(moves, std::vector<bool> { true });
    EXPECT_TRUE(button.FingerMovedOutWhilePressed());
    EXPECT_EQ(Playing(player), "Normal");
    Pointer(T::Move, 100, 120);
    EXPECT_EQ(moves.size(), 1u) << "moving out counts once";
    Pointer(T::Move, 540, 960);
    EXPECT_EQ(moves, (std::vector<bool> { true, false }));
    EXPECT_EQ(Playing(player), "Active");
    Pointer(T::Move, 100, 100);
    // Silences the clip from sliding out; whatever played after this would come from the release.
    player.Stop();
    Pointer(T::Up, 100, 100);
    EXPECT_EQ(Playing(player), "") << "a finger that moved out plays no normal clip on release";
    EXPECT_FALSE(button.FingerMovedOutWhilePressed());
}

TEST_F(ControlsTest, InteractableLooksFollowEveryDisableAndTheFirstEnable)
{
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& image = MakeImage("Play", canvas.GetTransform());
    auto& object = image.GetGameObject();
    object.SetActive(false);
    auto& player = object.AddComponent<engine::Animation>();
    auto& button = object.AddComponent<OrvaniButton>();
    std::vector<bool> reports;
    // Added before activation, because the only report of an enabled look comes at that moment.
    button.onSetInteractable.AddListener([&](bool on) { reports.push_back(on); });
    AddLooks<ButtonAnimation>(object);
    object.SetActive(true);
    EXPECT_EQ(reports, std::vector<bool> { true });
    using T = PointerEvent::Type;
    Pointer(T::Move, 540, 960);
    EXPECT_EQ(reports.size(), 1u) << "later enabled looks report nothing";

    button.SetInteractable(false);
    // The report comes at once, before a frame has run; only the clip is delayed.
    EXPECT_EQ(reports, (std::vector<bool> { true, false }));
    // The disabled look waits for the length of the active clip (0.2 s).
    Frames(3);
    // 3 frames are 0.15 s, short of 0.2 s; two more make 0.25 s, and the clip has started.
    EXPECT_EQ(Playing(player), "");
    Frames(2);
    EXPECT_EQ(Playing(player), "Disabled");

    // A hidden button that becomes interactable starts no delayed clip.
    object.SetActive(false);
    player.Stop();
    button.SetInteractable(true);
    // 0.5 s is well past the 0.2 s delay, so a clip that was still pending would show by now.
    Frames(10);
    EXPECT_EQ(Playing(player), "");
}

TEST_F(ControlsTest, ToggleOnPlaysActiveAndItsInteractableLookComesAfterTheValueClipAndAPause)
{
    engine::Canvas& canvas = MakeCanvas("Canvas");
    engine::Image& image = MakeImage("Sound", canvas.GetTransform());
    auto& object = image.GetGameObject();
    object.SetActive(false);
    auto& player = object.AddComponent<engine::Animation>();
    auto& toggle = object.AddComponent<OrvaniToggle>();
    // Starts the toggle off without telling listeners, so that SetIsOn(true) below is a real
    // change and plays the active clip.
    toggle.SetIsOnWithoutNotify(false);
    AddLooks<ToggleAnimation>(object);
    object.SetActive(true);
    Frames(1);

    toggle.SetIsOn(true);
    EXPECT_EQ(Playing(player), "Active");
    player.Stop();
    toggle.SetInteractable(false);
    // Active is 0.2 s long; the look comes 0.1 s after it.
    Frames(5);
    // 5 frames are 0.25 s, after the clip's length but still inside the pause; 7 frames are 0.35
    // s, past 0.2 + 0.1 = 0.3 s.
    EXPECT_EQ(Playing(player), "");
    Frames(2);
    EXPECT_EQ(Playing(player), "Disabled");
}

} // namespace
} // namespace lumvale
