/*
 * Feeds a screen tracker from two events raised by hand, and checks which screens it reports as
 * current and previous and which changes it announces. Screens are empty components on game
 * objects, and the fixture records each announced change as a pair of previous and current.
 */
#include "ShellTestSupport.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "shell/ScreenTracker.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace lumvale;

namespace {

class TestScreen final : public engine::Component { };

// The events a navigation stack raises.
struct FakeNavigation {
    engine::Event<TestScreen*> ScreenPushed;
    engine::Event<TestScreen*> ScreenResumed;
};

class ScreenTrackerTest : public shelltest::ShellFixture {
protected:
    ScreenTrackerTest()
    {
        changed = tracker.ScreenChanged.Subscribe([this](engine::Component* previous, engine::Component* current) {
            changes.emplace_back(previous, current);
        });
    }

    TestScreen& NewScreen(const char* name) { return engine::GameObject::Create(name).AddComponent<TestScreen>(); }

    engine::SceneManager scenes { loop };
    // Members are built from top to bottom and destroyed in reverse. The tracker needs navigation
    // to exist first, and the subscription comes last so that it goes before the vector its
    // callback writes to.
    FakeNavigation navigation;
    ScreenTracker tracker { navigation };
    std::vector<std::pair<engine::Component*, engine::Component*>> changes;
    engine::Subscription changed;
};

TEST_F(ScreenTrackerTest, FollowsPushesAndResumes)
{
    auto& main = NewScreen("Main");
    auto& shop = NewScreen("Shop");

    navigation.ScreenPushed.Invoke(&main);
    // Pushing the screen that is already current is not a change: the four events give three
    // pairs.
    navigation.ScreenPushed.Invoke(&main);
    navigation.ScreenPushed.Invoke(&shop);
    navigation.ScreenResumed.Invoke(&main);

    using Change = std::pair<engine::Component*, engine::Component*>;
    EXPECT_EQ(changes, (std::vector<Change> { { nullptr, &main }, { &main, &shop }, { &shop, &main } }));
    EXPECT_EQ(tracker.CurrentScreen(), &main);
    EXPECT_EQ(tracker.PreviousScreen(), &shop);
}

TEST_F(ScreenTrackerTest, DestroyedCurrentScreenDoesNotBecomePrevious)
{
    auto& main = NewScreen("Main");
    auto& popup = NewScreen("Popup");
    auto& shop = NewScreen("Shop");
    navigation.ScreenPushed.Invoke(&main);
    navigation.ScreenPushed.Invoke(&popup);
    engine::Destroy(popup.GetGameObject());
    // Lets the destruction happen before the next push. The shop then follows main, the last
    // screen still alive.
    RunFrames(1);

    navigation.ScreenPushed.Invoke(&shop);
    EXPECT_EQ(tracker.PreviousScreen(), &main);
    EXPECT_EQ(
        changes.back(), std::make_pair(static_cast<engine::Component*>(&main), static_cast<engine::Component*>(&shop)));
}

} // namespace
