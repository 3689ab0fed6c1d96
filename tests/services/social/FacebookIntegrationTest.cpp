/*
 * Runs the Facebook login and logout flows against a loopback game server and a scriptable login
 * SDK. Login asks the SDK first, then shakes hands with the game server, which either links the
 * account or finds the Facebook user linked elsewhere and raises a save conflict for the player to
 * settle. The tests compare what every layer is left with: events, the stored flag, the SDK's own
 * login, the local and uploaded saves, and the analytics records.
 */
#include "SocialFixture.h"

#include "services/social/Facebook.h"
#include "services/storage/PreferencesEx.h"

namespace {

using orvani::Facebook;
using orvani::FacebookLoginFailureReason;

class FacebookIntegrationTest : public socialtest::SocialFixture {
protected:
    // What the listeners heard since the last reset. The reason stays empty until
    // LoginFailedWithReason fires, which tells a missing event from a general failure.
    struct Outcome {
        int success = 0;
        int failed = 0;
        std::optional<FacebookLoginFailureReason> reason;
        int logoutSuccess = 0;
        int logoutFailed = 0;
    };

    // Both failure events are watched, as a failed login raises the plain one and the one with a
    // reason.
    void Watch(Facebook& facebook)
    {
        subscriptions.push_back(facebook.LoginSuccess.Subscribe([this] { ++outcome.success; }));
        subscriptions.push_back(facebook.LoginFailed.Subscribe([this] { ++outcome.failed; }));
        subscriptions.push_back(facebook.LoginFailedWithReason.Subscribe(
            [this](FacebookLoginFailureReason reason) { outcome.reason = reason; }));
        subscriptions.push_back(facebook.LogoutSuccess.Subscribe([this] { ++outcome.logoutSuccess; }));
        subscriptions.push_back(facebook.LogoutFailed.Subscribe([this] { ++outcome.logoutFailed; }));
    }

    void Run(engine::Task<> flow)
    {
        ASSERT_TRUE(RunReal([&] { return flow.IsCompleted(); }));
    }

    // A key that was never written reads as 0, the same as after a logout.
    static int StoredFlag() { return orvani::PreferencesEx::Store().GetInt(Facebook::IsLoggedInKey, 0); }

    // A first device that links the Facebook user and uploads a save of its own.
    std::string LinkOtherDevice()
    {
        auto first = NewDevice();
        Facebook facebook(first->server.get(), &first->cloudSave);
        Run(facebook.Login("settings"));
        // EXPECT is used here because ASSERT cannot leave a function that returns a value.
        EXPECT_EQ(StoredFlag(), 1);
        // The level of 30 is what the second device is later offered in the conflict.
        first->cloudSave.SaveProgress(30, 9000, 800, 40);
        first->cloudSave.Save("board", nlohmann::json { { "from", "first device" } });
        auto upload = first->cloudSave.SaveToCloud();
        EXPECT_TRUE(RunReal([&] { return upload.IsCompleted(); }));
        // The SDK and the recorder are shared with the next device, so both are cleared: it starts
        // logged out, and its checks see only its own events.
        engine::FacebookLoginSdk::Instance().LogOut();
        analytics->records.clear();
        // The device ends with this call, but the loopback server keeps its account and save under
        // the returned id.
        return first->PublicId();
    }

    Outcome outcome;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(FacebookIntegrationTest, RootHandshakeLinksTheAccountAndLogoutUnlinksIt)
{
    auto device = NewDevice();
    Facebook facebook(device->server.get(), &device->cloudSave);
    Watch(facebook);
    facebook.Init();
    loop.RunFrames(2, 0.01);
    EXPECT_EQ(engine::FacebookLoginSdk::Instance().activations, 1);

    Run(facebook.Login("settings"));
    EXPECT_EQ(outcome.success, 1);
    EXPECT_TRUE(facebook.IsLoggedIn());
    // The first login must ask for exactly these permissions, in this order.
    EXPECT_EQ(engine::FacebookLoginSdk::Instance().loginRequests.at(0),
        (std::vector<std::string> { "public_profile", "email" }));
    EXPECT_EQ(analytics->Names(), (std::vector<std::string> { "Signin_Started", "Signin_Success" }));
    EXPECT_EQ(analytics->records[0].argumentValue, "facebook");
    EXPECT_EQ(analytics->records[0].screenName, "settings");
    // Debug logs are on in this fixture, and the access token must still not show up in them.
    EXPECT_FALSE(log.Contains("desktop-facebook-token"));

    // Linked to this very account: success without touching the flag or logging success.
    orvani::PreferencesEx::Store().SetInt(Facebook::IsLoggedInKey, 7);
    analytics->records.clear();
    Run(facebook.Login("settings"));
    EXPECT_EQ(outcome.success, 2);
    // 7 is a value the login flow does not store, so any write to the flag during the second login
    // would show here.
    EXPECT_EQ(StoredFlag(), 7);
    EXPECT_EQ(analytics->Names(), std::vector<std::string> { "Signin_Started" });
    // Restores the value a login stores before the logout part begins.
    orvani::PreferencesEx::Store().SetInt(Facebook::IsLoggedInKey, 1);

    // The logged-out save the device gets back is the one the account uploaded.
    device->cloudSave.Save("board", nlohmann::json { { "uploaded", true } });
    Run(device->cloudSave.SaveToCloud());
    // This change stays local. The logout loads the uploaded save over it, so "uploaded" reads
    // true again below; without the local change the check would pass even if nothing were loaded.
    device->cloudSave.Save("board", nlohmann::json { { "uploaded", false } });
    Run(facebook.Logout("settings"));
    EXPECT_EQ(outcome.logoutSuccess, 1);
    EXPECT_EQ(StoredFlag(), 0);
    EXPECT_FALSE(engine::FacebookLoginSdk::Instance().IsLoggedIn());
    EXPECT_EQ(device->cloudSave.Load("board"), (nlohmann::json { { "uploaded", true } }));
    EXPECT_EQ(analytics->Names().back(), "Signout_Success");
}

TEST_F(FacebookIntegrationTest, NonRootHandshakeTakesTheAccountSaveWhenThePlayerChoosesIt)
{
    const auto firstAccount = LinkOtherDevice();
    auto second = NewDevice();
    // Far less progress than the first device's level 30, so the level shows which save was
    // offered.
    second->cloudSave.SaveProgress(2, 10, 5, 0);
    second->cloudSave.Save("board", nlohmann::json { { "from", "second device" } });
    Facebook facebook(second->server.get(), &second->cloudSave);
    Watch(facebook);
    std::optional<orvani::CloudSaveProgress> offered;
    // Takes the second argument, the server's progress, and settles the conflict at once in the
    // player's place.
    auto conflict = second->cloudSave.FacebookCloudSaveConflict.Subscribe(
        [&](const orvani::CloudSaveProgress&, const orvani::CloudSaveProgress& server) {
            offered = server;
            second->cloudSave.ResolveFacebookSaveConflictUsingServerVersion();
        });

    Run(facebook.Login("social_login"));
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->level, 30);
    // Taking the account's save counts as a full login: the flag is set, and analytics records the
    // same two events as for a first link.
    EXPECT_EQ(outcome.success, 1);
    EXPECT_EQ(StoredFlag(), 1);
    EXPECT_EQ(second->cloudSave.Load("board"), (nlohmann::json { { "from", "first device" } }));
    EXPECT_EQ(analytics->Names(), (std::vector<std::string> { "Signin_Started", "Signin_Success" }));
    // The device now plays on the linked account: its next upload lands there.
    second->cloudSave.Save("board", nlohmann::json { { "from", "second device, linked" } });
    Run(second->cloudSave.SaveToCloud());
    // Looked up by the first device's account, which proves that the second one now uploads there
    // and no longer to its own.
    EXPECT_EQ(loopback.Save(firstAccount)->data["board"]["from"], "second device, linked");
}

TEST_F(FacebookIntegrationTest, NonRootHandshakeKeepingTheLocalSaveLogsTheSdkOut)
{
    LinkOtherDevice();
    auto second = NewDevice();
    second->cloudSave.Save("board", nlohmann::json { { "from", "second device" } });
    Facebook facebook(second->server.get(), &second->cloudSave);
    Watch(facebook);
    auto conflict = second->cloudSave.FacebookCloudSaveConflict.Subscribe(
        [&](const orvani::CloudSaveProgress&, const orvani::CloudSaveProgress&) {
            // The choice to keep the local save turns the login into a failure with a reason of
            // its own.
            second->cloudSave.ResolveFacebookSaveConflictUsingClientVersion();
        });

    Run(facebook.Login("social_login"));
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.reason, FacebookLoginFailureReason::CloudResolveCancelled);
    // The SDK had already logged in before the conflict came up, so the flow must log it out again
    // to leave no half-finished login.
    EXPECT_FALSE(engine::FacebookLoginSdk::Instance().IsLoggedIn());
    // Settling the conflict must also clear it, or the cloud save would go on reporting one.
    EXPECT_FALSE(second->cloudSave.HasConflict());
    EXPECT_EQ(second->cloudSave.Load("board"), (nlohmann::json { { "from", "second device" } }));
    const auto* failure = analytics->Find("Signin_Failure");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->payload->at("reason"), "User decided not to use server save");
    // No link was made: the account still answers the handshake as another account's.
    EXPECT_EQ(StoredFlag(), 0);
}

// One way for a login to fail: arrange sets the fault up, and reason is the text expected in
// analytics. No reason means the failure event must carry no payload at all.
struct FailureCase {
    const char* title;
    // Gets the server for faults on that side; the SDK cases ignore it and change the shared SDK
    // instead.
    std::function<void(testsupport::LoopbackGameServer&)> arrange;
    std::optional<std::string> reason;
};

TEST_F(FacebookIntegrationTest, FailedLoginsReportTheirReason)
{
    const std::vector<FailureCase> cases = {
        { "dialog cancelled",
            [](auto&) { engine::FacebookLoginSdk::Instance().nextAnswer = engine::FacebookLoginSdk::Answer::Cancel; },
            std::nullopt },
        { "sdk error",
            [](auto&) {
                engine::FacebookLoginSdk::Instance().nextAnswer = engine::FacebookLoginSdk::Answer::Error;
                engine::FacebookLoginSdk::Instance().nextError = "network unreachable";
            },
            "network unreachable" },
        { "handshake 500",
            [](auto& server) { server.Force("/auth/handshake", gameserver::ForcedAnswer::Error(500, 0)); },
            "Handshake failed" },
        { "login refused",
            [](auto& server) { server.Force("/auth/login", gameserver::ForcedAnswer::Error(422, 2100)); },
            "Login failed" },
    };
    // One device serves all cases, which works because no failed login may link it or set the
    // flag.
    auto device = NewDevice();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The old state is cleared before arrange runs; the other way round the reset would wipe
        // out the fault just set.
        engine::FacebookLoginSdk::Instance().Reset();
        loopback.ClearForced();
        analytics->records.clear();
        outcome = {};
        c.arrange(loopback);
        Facebook facebook(device->server.get(), &device->cloudSave);
        Watch(facebook);
        Run(facebook.Login("settings"));
        // Ends the handlers before this pass's Facebook object goes, and keeps the next pass from
        // counting on old ones.
        subscriptions.clear();
        EXPECT_EQ(outcome.failed, 1);
        // Listeners get the same reason in all four cases; only the analytics text tells them
        // apart.
        EXPECT_EQ(outcome.reason, FacebookLoginFailureReason::Failed);
        EXPECT_EQ(StoredFlag(), 0);
        const auto* failure = analytics->Find("Signin_Failure");
        ASSERT_TRUE(failure);
        // A cancelled dialog is still recorded as a failure, only without a payload.
        if (c.reason)
            EXPECT_EQ(failure->payload->at("reason"), *c.reason);
        else
            EXPECT_FALSE(failure->payload);
    }
}

TEST_F(FacebookIntegrationTest, LogoutRefusedByTheServerChangesNothing)
{
    auto device = NewDevice();
    Facebook facebook(device->server.get(), &device->cloudSave);
    Watch(facebook);
    Run(facebook.Login("settings"));
    ASSERT_EQ(StoredFlag(), 1);
    // Set after the login, so the link and the flag are in place when the logout is refused.
    loopback.Force("/auth/logout", gameserver::ForcedAnswer::Error(500, 0));
    Run(facebook.Logout("settings"));
    EXPECT_EQ(outcome.logoutFailed, 1);
    // The local state may change only after the server has agreed. Otherwise the player would look
    // logged out while the account stayed linked.
    EXPECT_EQ(StoredFlag(), 1);
    EXPECT_TRUE(facebook.IsLoggedIn());
    EXPECT_EQ(analytics->Find("Signout_Failure")->payload->at("reason"),
        "/auth/logout returned non 200 OK response. Failing");
}

} // namespace
