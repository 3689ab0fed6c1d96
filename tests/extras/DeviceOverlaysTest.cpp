/*
 * Checks the two in-game panels that stand in for device screens: the push permission prompt and
 * the support desk. Each test acts on the SDK or manager, runs frames so that the panel can
 * follow, and then reads whether the panel is active. That state lives in process-wide instances,
 * so the fixture resets it around each test.
 */
#include "ExtrasFixture.h"

#include "extras/PushPermissionPrompt.h"
#include "extras/SupportDeskPanel.h"
#include "platform/vendors/PushSdk.h"
#include "platform/vendors/SupportDeskSdk.h"
#include "services/social/ZendeskManager.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

// The window's stand-ins for the system prompt and the support desk's screens.
class DeviceOverlaysTest : public extrastest::ExtrasFixture {
protected:
    DeviceOverlaysTest()
    {
        // The panels below are member initialisers, so they are already built when these resets
        // run.
        engine::PushSdk::Instance().Reset();
        engine::SupportDeskSdk::Instance().Reset();
        orvani::ZendeskManager::Reset();
    }
    ~DeviceOverlaysTest() override
    {
        orvani::ZendeskManager::Reset();
        engine::PushSdk::Instance().Reset();
    }

    PushPermissionPrompt& prompt = PushPermissionPrompt::Build(root->GetTransform());
    SupportDeskPanel& desk = SupportDeskPanel::Build(root->GetTransform());
};

TEST_F(DeviceOverlaysTest, ThePromptShowsWhileARequestIsHeldAndItsButtonsAnswerIt)
{
    auto& sdk = engine::PushSdk::Instance();
    // Keeps the request pending until Answer() is called, which gives the prompt something to
    // show.
    sdk.holdPermissionRequests = true;
    bool answered = false;
    // Becomes true only if the callback gets Denied, so a different answer fails the test as well
    // as no answer.
    sdk.RequestPermission([&](int status) { answered = status == PushPermissionPrompt::Denied; });
    RunFrames(1);
    EXPECT_TRUE(prompt.panel->ActiveSelf());
    PushPermissionPrompt::Answer(PushPermissionPrompt::Denied);
    RunFrames(1);
    EXPECT_TRUE(answered);
    EXPECT_EQ(sdk.PermissionStatus(), PushPermissionPrompt::Denied);
    EXPECT_FALSE(prompt.panel->ActiveSelf());
}

TEST_F(DeviceOverlaysTest, APromptAskedDuringACutsceneFlowWaitsForItsEnd)
{
    engine::Event<> started, ended;
    prompt.FollowCutsceneFlow(started, ended);
    auto& sdk = engine::PushSdk::Instance();
    sdk.holdPermissionRequests = true;
    started.Invoke();
    // Asked between the two events, so the prompt must stay hidden over several frames and appear
    // only after the flow has ended.
    sdk.RequestPermission([](int) {});
    RunFrames(3);
    EXPECT_FALSE(prompt.panel->ActiveSelf());
    ended.Invoke();
    RunFrames(1);
    EXPECT_TRUE(prompt.panel->ActiveSelf());
}

TEST_F(DeviceOverlaysTest, TheSupportPanelFollowsTheOpenInterface)
{
    orvani::ZendeskManager::OpenHelpCenter();
    RunFrames(3);
    ASSERT_TRUE(orvani::ZendeskManager::IsZendeskOpen());
    EXPECT_TRUE(desk.panel->ActiveSelf());
    // Closes through the panel, and the manager must then report the desk as closed too.
    desk.CloseInterface();
    RunFrames(2);
    EXPECT_FALSE(orvani::ZendeskManager::IsZendeskOpen());
    EXPECT_FALSE(desk.panel->ActiveSelf());
}

} // namespace
