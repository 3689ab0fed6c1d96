/*
 * Opens and closes the postcard notice on a bare canvas and checks its text and its opacity.
 */
#include "postcards/PostcardMessage.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/LoopFixture.h"

#include <gtest/gtest.h>

namespace {

class PostcardMessageTest : public testsupport::LoopFixture {
protected:
    engine::SceneManager scenes { loop };
};

TEST_F(PostcardMessageTest, AHiddenNoticeOpensWithItsTextAndCloses)
{
    auto& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    auto& message = lumvale::PostcardMessage::Build(canvas.GetTransform(), "LockedMessage", "");
    const auto& group = *message.GetComponent<engine::CanvasGroup>();
    // Opacity is compared only after 30 frames, so that a fade has time to finish. The first
    // comparison proves that a new notice starts hidden without any call to SetVisible.
    RunFrames(30);
    EXPECT_EQ(group.alpha, 0);

    // The text is set while the notice is still invisible, so it never opens with an old one.
    message.SetText("The next party unlocks at level 4!");
    message.SetVisible(true);
    RunFrames(30);
    EXPECT_EQ(message.label->Text(), "The next party unlocks at level 4!");
    EXPECT_EQ(group.alpha, 1);

    message.SetVisible(false);
    RunFrames(30);
    EXPECT_EQ(group.alpha, 0);
}

} // namespace
