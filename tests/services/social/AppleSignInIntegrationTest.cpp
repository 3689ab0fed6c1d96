/*
 * Runs Apple sign-in against a loopback game server and a scriptable Apple SDK. A test sets the
 * SDK's state first, then builds a device and an AppleSignIn, watches its events, calls Init and
 * starts a login or revokes the credential. Results are read from the event counters, the stored
 * user id and logged-in flag, the analytics records and the log. The SDK is shared by every device
 * in a test, which is how two devices come to use one Apple ID.
 */
#include "SocialFixture.h"

#include "services/social/AppleSignIn.h"
#include "services/storage/PreferencesEx.h"

namespace {

using engine::AppleSignInSdk;
using orvani::AppleLoginFailureReason;
using orvani::AppleSignIn;

class AppleSignInIntegrationTest : public socialtest::SocialFixture {
protected:
    AppleSignInIntegrationTest() { orvani::SDK::InitHostObject(); }

    // The subscriptions are kept in the fixture, as a handler lasts only as long as its
    // subscription. Counters add up over all watched objects until a test clears them.
    void Watch(AppleSignIn& apple)
    {
        subscriptions.push_back(apple.LoginSuccess.Subscribe([this] { ++loginSuccess; }));
        subscriptions.push_back(apple.LoginFailedWithReason.Subscribe(
            [this](AppleLoginFailureReason reason) { failures.push_back(reason); }));
        subscriptions.push_back(apple.LogoutSuccess.Subscribe([this] { ++logoutSuccess; }));
        subscriptions.push_back(apple.LogoutFailed.Subscribe([this] { ++logoutFailed; }));
    }

    // Holds the task by value, so it stays alive while frames run. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    void Run(engine::Task<> flow)
    {
        ASSERT_TRUE(RunReal([&] { return flow.IsCompleted(); }));
    }
    static auto& Prefs() { return orvani::PreferencesEx::Store(); }
    static AppleSignInSdk& Sdk() { return AppleSignInSdk::Instance(); }

    // A device whose account holds an uploaded save, so a logout's full load has one to fetch.
    std::unique_ptr<socialtest::Device> DeviceWithSave()
    {
        auto device = NewDevice();
        device->cloudSave.Save("board", nlohmann::json { { "uploaded", true } });
        Run(device->cloudSave.SaveToCloud());
        return device;
    }

    int loginSuccess = 0;
    int logoutSuccess = 0;
    int logoutFailed = 0;
    std::vector<AppleLoginFailureReason> failures;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(AppleSignInIntegrationTest, NotSupportedOnThisPlatform)
{
    auto device = NewDevice();
    AppleSignIn apple(device->server.get(), &device->cloudSave);
    Watch(apple);
    log.Clear();
    apple.Init();
    // With support left off, Init stops before it looks for a stored user id, so the message about
    // a missing id must not appear.
    EXPECT_TRUE(log.Contains("[OVSSDK][AppleSignIn] Init False"));
    EXPECT_FALSE(log.Contains("No saved user id found"));
    EXPECT_FALSE(apple.IsLoggedIn());

    Run(apple.Login("social_login"));
    // Login is still allowed to run and fails before the SDK is asked. Listeners get the general
    // reason; the exception's type name goes to analytics only.
    EXPECT_EQ(failures, std::vector<AppleLoginFailureReason> { AppleLoginFailureReason::Failed });
    EXPECT_EQ(analytics->Find("Signin_Failure")->payload->at("reason"), "Exception: orvani::AppleSignInUnavailable");
    EXPECT_EQ(Sdk().signInRequests, 0);
}

TEST_F(AppleSignInIntegrationTest, LoginLinksAndARevokedCredentialUnlinks)
{
    Sdk().isSupported = true;
    auto device = DeviceWithSave();
    AppleSignIn apple(device->server.get(), &device->cloudSave);
    Watch(apple);
    log.Clear();
    apple.Init();
    // On a first start the missing id is logged as an error, exactly once, and does not block the
    // login that follows.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[OVSSDK][AppleSignIn] No saved user id found"), 1);

    Run(apple.Login("social_login"));
    EXPECT_EQ(loginSuccess, 1);
    EXPECT_TRUE(apple.IsLoggedIn());
    EXPECT_EQ(Prefs().GetString(AppleSignIn::UserIdKey), Sdk().nextUser);
    EXPECT_EQ(analytics->Find("Signin_Started")->argumentValue, "apple");
    // Debug logs are on in this fixture, and even so the identity token must stay out of them.
    EXPECT_FALSE(log.Contains(Sdk().nextIdentityToken));

    Sdk().Revoke(Sdk().nextUser);
    // Nobody calls Logout here; the revocation starts it. Waiting for the sum of both counters
    // ends the wait on a failed logout too, and the next check then tells which one came.
    ASSERT_TRUE(RunReal([&] { return logoutSuccess + logoutFailed > 0; }));
    EXPECT_EQ(logoutSuccess, 1);
    EXPECT_EQ(Prefs().GetInt(AppleSignIn::IsLoggedInKey), 0);
    EXPECT_FALSE(apple.IsLoggedIn());
    // No screen asked for this logout, so the event carries no screen name.
    EXPECT_FALSE(analytics->Find("Signout_Success")->screenName);
}

TEST_F(AppleSignInIntegrationTest, RevocationLeavesAPlayerWhoNeverSignedInWithApple)
{
    Sdk().isSupported = true;
    auto device = DeviceWithSave();
    // Only the user id is stored, not the logged-in flag. The id alone must not let a revocation
    // log the player out.
    Prefs().SetString(AppleSignIn::UserIdKey, "001234.someone");
    AppleSignIn apple(device->server.get(), &device->cloudSave);
    Watch(apple);
    apple.Init();
    Sdk().Revoke("001234.someone");
    // There is no event to wait for when nothing should happen, so a few frames give a wrongly
    // started logout time to show itself.
    for (int i = 0; i < 20; ++i)
        loop.RunFrames(1, 0.01);
    EXPECT_FALSE(log.Contains("[OVSSDK][AppleSignIn] Logout started"));
    EXPECT_EQ(logoutSuccess + logoutFailed, 0);
}

// One start-up: the credential state the SDK reports and the flag stored beforehand, then whether
// the player should end up logged in and whether a logout should run.
struct StartupCase {
    const char* title;
    AppleSignInSdk::CredentialState state;
    int storedFlag;
    bool loggedIn;
    bool logsOut;
};

TEST_F(AppleSignInIntegrationTest, StartUpChecksTheStoredCredential)
{
    const std::vector<StartupCase> cases = {
        { "authorized", AppleSignInSdk::CredentialState::Authorized, 1, true, false },
        { "revoked while signed in", AppleSignInSdk::CredentialState::Revoked, 1, false, true },
        { "not found while signed out", AppleSignInSdk::CredentialState::NotFound, 0, false, false },
    };
    auto device = DeviceWithSave();
    {
        // The Apple ID is linked to the device's account, as after an earlier sign-in.
        Sdk().isSupported = true;
        Sdk().nextUser = "001234.player";
        AppleSignIn linker(device->server.get(), &device->cloudSave);
        linker.Init();
        // The link must exist on the server first, as the revoked case below expects its logout to
        // succeed there.
        Run(linker.Login("social_login"));
        ASSERT_EQ(Prefs().GetInt(AppleSignIn::IsLoggedInKey), 1);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case sets the SDK, both preferences, the counters and the subscriptions anew,
        // because all cases share one device and one fixture.
        Sdk().Reset();
        Sdk().isSupported = true;
        Sdk().credentialStates["001234.player"] = c.state;
        Prefs().SetString(AppleSignIn::UserIdKey, "001234.player");
        Prefs().SetInt(AppleSignIn::IsLoggedInKey, c.storedFlag);
        logoutSuccess = logoutFailed = 0;
        subscriptions.clear();
        AppleSignIn apple(device->server.get(), &device->cloudSave);
        Watch(apple);
        apple.Init();
        if (c.logsOut)
            ASSERT_TRUE(RunReal([&] { return logoutSuccess + logoutFailed > 0; }));
        else
            for (int i = 0; i < 20; ++i)
                loop.RunFrames(1, 0.01);
        EXPECT_EQ(apple.IsLoggedIn(), c.loggedIn);
        EXPECT_EQ(logoutSuccess, c.logsOut ? 1 : 0);
        // The revoked case goes from 1 to 0 through its logout; the other two keep the flag they
        // started with, 1 and 0.
        EXPECT_EQ(Prefs().GetInt(AppleSignIn::IsLoggedInKey), c.logsOut ? 0 : c.storedFlag);
    }
}

TEST_F(AppleSignInIntegrationTest, CancelledSheetSendsNothingAndKeepingTheLocalSaveKeepsTheUserId)
{
    Sdk().isSupported = true;
    auto device = NewDevice();
    AppleSignIn apple(device->server.get(), &device->cloudSave);
    Watch(apple);
    apple.Init();
    Sdk().nextAnswer = AppleSignInSdk::Answer::Cancel;
    Run(apple.Login("social_login"));
    EXPECT_EQ(failures, std::vector<AppleLoginFailureReason> { AppleLoginFailureReason::Failed });
    // A cancelled sheet leaves no trace of an Apple ID in the preferences.
    EXPECT_FALSE(Prefs().HasKey(AppleSignIn::UserIdKey));

    // Another device linked this Apple ID first; this player keeps the local save.
    {
        auto other = NewDevice();
        AppleSignIn first(other->server.get(), &other->cloudSave);
        // The answer is switched back from Cancel. Both devices then sign in as the same user,
        // which makes the later login a conflict.
        Sdk().nextAnswer = AppleSignInSdk::Answer::AppleId;
        first.Init();
        Run(first.Login("social_login"));
    }
    failures.clear();
    // Stands for the player's choice: it settles the conflict as soon as it is announced.
    auto conflict = device->cloudSave.FacebookCloudSaveConflict.Subscribe(
        [&](const orvani::CloudSaveProgress&, const orvani::CloudSaveProgress&) {
            device->cloudSave.ResolveFacebookSaveConflictUsingClientVersion();
        });
    Run(apple.Login("social_login"));
    EXPECT_EQ(failures, std::vector<AppleLoginFailureReason> { AppleLoginFailureReason::CloudResolveCancelled });
    // The id is kept although the login failed, so a stored id does not mean that the player is
    // logged in.
    EXPECT_EQ(Prefs().GetString(AppleSignIn::UserIdKey), Sdk().nextUser);
    EXPECT_FALSE(apple.IsLoggedIn());
}

} // namespace
