/*
 * Checks the order button that follows a prop in the postcard scene: its counter, progress ring
 * and animator flags, its click, and the arrow it becomes when the prop is out of view. Each test
 * builds a scene, lets Button create a hidden button aimed at prop A, and hands it an order
 * through Show. The state that depends on position is read after a frame has run.
 */
#include "postcards/MetagameOrderButton.h"
#include "PostcardSceneFixture.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "progression/Order.h"

#include <gtest/gtest.h>

namespace {

using namespace scenetest;

constexpr const char* ThreeTasks = R"({"id": "o1", "tasks": [
    {"id": "t1", "position": 1, "required_items": [{"id": "A", "quantity": 1}]},
    {"id": "t2", "position": 2, "required_items": [{"id": "B", "quantity": 1}]},
    {"id": "t3", "position": 3, "required_items": [{"id": "C", "quantity": 1}]}]})";

class MetagameOrderButtonTest : public PostcardSceneFixture {
protected:
    // A lambda called on the spot, so each test gets its own canvas before its body starts; the
    // fixture keeps a reference and does not own the object.
    engine::GameObject& canvas = []() -> engine::GameObject& {
        auto& object = engine::GameObject::Create("Canvas");
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Canvas>();
        return object;
    }();

    MetagameOrderButton& Button(PostcardImagePresenter& scene)
    {
        auto& button = MetagameOrderButton::Factory().Create(canvas.GetTransform(), *scene.Camera());
        button.Follower()->target = &Prop(scene, "A").OrderButtonPosition();
        // Starts hidden so that the visible flag seen later comes from Show.
        button.Hide();
        return button;
    }
    static bool Bool(const MetagameOrderButton& b, const char* name) { return b.GetAnimator()->GetBool(name); }
};

TEST_F(MetagameOrderButtonTest, CounterRingAndStateFollowTheTasks)
{
    auto& scene = Build({});
    auto& button = Button(scene);
    auto order = MakeOrder(OrderType::Story, ThreeTasks);
    struct Case {
        const char* name;
        int taskIndex;
        bool currentReady;
        const char* counter;
        // The ring runs from 0.13 to 0.87: at 2/3 it is 0.13 + 0.74 * 2 / 3, about 0.623. The
        // counter is the task index plus one, held at the task count, so index 3 still reads
        // "3/3".
        float ring;
        // Ready needs the last task matched or all tasks done; partial means the current task is
        // matched but others follow. The two are never both set in these cases.
        bool ready, partial;
    };
    const std::vector<Case> cases {
        { "second current, not ready", 1, false, "2/3", 0.13f + 0.74f * 2 / 3, false, false },
        { "second current and ready", 1, true, "2/3", 0.13f + 0.74f * 2 / 3, false, true },
        { "last current and ready", 2, true, "3/3", 0.87f, true, false },
        { "all completed", 3, false, "3/3", 0.87f, true, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        order->Data().TaskIndex = test.taskIndex;
        // Index 3 lies past the last task, so there is no current task to prepare.
        if (test.taskIndex < 3) {
            // The same order serves all cases, so matches left by an earlier one are removed
            // first.
            order->CurrentTask().CleanUpMatchedItems();
            if (test.currentReady)
                order->CurrentTask().SetMatchedItemState({ "X", 1 });
        }
        button.Show(order);
        EXPECT_EQ(button.taskCounterLabel->Text(), test.counter);
        EXPECT_NEAR(button.RemapedValue(), test.ring, 1e-5f);
        EXPECT_TRUE(Bool(button, "IsVisible"));
        EXPECT_EQ(Bool(button, "IsReady"), test.ready);
        EXPECT_EQ(Bool(button, "IsPartial"), test.partial);
    }
    std::shared_ptr<Order> clicked;
    auto subscription = button.Clicked.Subscribe([&](const auto& o) { clicked = o; });
    button.OnClick();
    EXPECT_EQ(clicked, order);
    button.Hide();
    EXPECT_FALSE(Bool(button, "IsVisible"));
    // Hiding lowers the flag but keeps the order bound to the button.
    EXPECT_EQ(button.Order, order);
}

TEST_F(MetagameOrderButtonTest, AnOffScreenPropShowsAnArrowTurnedTowardItWithAnUprightIcon)
{
    auto& scene = Build({});
    auto& button = Button(scene);
    button.Show(MakeOrder(OrderType::Story, ThreeTasks));
    RunFrames(1);
    EXPECT_FALSE(button.IsOffScreen());
    EXPECT_TRUE(button.normalButtonContainer->ActiveSelf());
    EXPECT_FALSE(button.offScreenButtonContainer->ActiveSelf());

    // Put the followed point at viewport x 0.995, level with the view's centre.
    auto& camera = *scene.Camera();
    const float depth = scene.postcardContainer->Position().z;
    auto& point = engine::GameObject::Create("Far right");
    // 0.995 is still inside the 0 to 1 range of the viewport, so the arrow has to appear slightly
    // before the point leaves the view.
    point.GetTransform().SetPosition(camera.ViewportToWorldPoint({ 0.995f, 0.5f, depth }));
    button.Follower()->target = &point.GetTransform();
    RunFrames(1);
    EXPECT_TRUE(button.IsOffScreen());
    EXPECT_FALSE(button.normalButtonContainer->ActiveSelf());
    EXPECT_TRUE(button.offScreenButtonContainer->ActiveSelf());
    // Angles read back as 0 to 360, so a clockwise quarter turn of -90 shows as 270.
    EXPECT_NEAR(button.offScreenButtonContainer->GetTransform().LocalEulerAngles().z, 270, 0.5f);
    const auto icon = button.offScreenButtonIcon->Rotation();
    // The icon's own rotation must cancel the turn of its container. No rotation has w of 1 or -1,
    // as a quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(icon.w), 1, 1e-4f);
}

} // namespace
