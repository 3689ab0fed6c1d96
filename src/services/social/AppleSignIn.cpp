#include "services/social/AppleSignIn.h"

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "services/core/SDK.h"
#include "services/social/SocialFlow.h"
#include "services/social/SocialLogin.h"
#include "services/social/SocialLoginRecords.h"
#include "services/storage/PreferencesEx.h"

#include <fmt/format.h>

namespace orvani {

namespace {

constexpr const char* Provider = "apple";
constexpr social::Flow Steps { Provider, "AppleSignIn", AppleSignIn::IsLoggedInKey };

std::string_view StateName(engine::AppleSignInSdk::CredentialState state)
{
    switch (state) {
    case engine::AppleSignInSdk::CredentialState::Revoked:
        return "Revoked";
    case engine::AppleSignInSdk::CredentialState::Authorized:
        return "Authorized";
    case engine::AppleSignInSdk::CredentialState::NotFound:
        return "NotFound";
    case engine::AppleSignInSdk::CredentialState::Transferred:
        return "Transferred";
    }
    return "Unknown";
}

// Pumps the manager's answers once per frame on the facade's host object.
class AppleSignInPump final : public engine::Component {
public:
    explicit AppleSignInPump(std::weak_ptr<engine::AppleSignInSdk::Manager> manager)
        : manager_(std::move(manager))
    { }

protected:
    void Update() override
    {
        if (auto manager = manager_.lock())
            manager->Update();
    }

private:
    std::weak_ptr<engine::AppleSignInSdk::Manager> manager_;
};

} // namespace

AppleSignIn::AppleSignIn(GameServer* server, CloudSave* cloudSave)
    : server_(server)
    , cloudSave_(cloudSave)
{ }

AppleSignIn::~AppleSignIn() = default;

void AppleSignIn::InstallModule()
{
    SDK::AppleSignInSlot().SetFactory([] { return std::make_shared<AppleSignIn>(); });
}

AppleSignIn* AppleSignIn::Current()
{
    return dynamic_cast<AppleSignIn*>(SDK::AppleSignIn());
}

bool AppleSignIn::StoredFlag() const
{
    return PreferencesEx::Store().GetInt(IsLoggedInKey, 0) == 1;
}

void AppleSignIn::Init()
{
    auto& sdk = engine::AppleSignInSdk::Instance();
    const bool supported = sdk.IsCurrentPlatformSupported();
    SDK::Log(fmt::format("[OVSSDK][AppleSignIn] Init {}", supported ? "True" : "False"));
    if (!supported)
        return;
    manager_ = sdk.CreateManager();
    if (auto* host = SDK::HostObject())
        host->AddComponent<AppleSignInPump>(manager_);
    else if (auto* loop = engine::FrameLoop::TryCurrent())
        pump_ = loop->AddTick([this] { manager_->Update(); });

    auto& preferences = PreferencesEx::Store();
    if (preferences.HasKey(UserIdKey)) {
        SDK::Log("[OVSSDK][AppleSignIn] Found saved user id. Checking state");
        manager_->GetCredentialState(
            preferences.GetString(UserIdKey),
            [this](engine::AppleSignInSdk::CredentialState state) {
                SDK::Log(fmt::format("[OVSSDK][AppleSignIn] Login state {}", StateName(state)));
                if (state == engine::AppleSignInSdk::CredentialState::Authorized)
                    loggedIn = true;
                else if (!loggedIn)
                    LogoutSignedInPlayer();
            },
            [](const engine::AppleSignInSdk::AuthorizationError& error) {
                SDK::Log(fmt::format("[OVSSDK][AppleSignIn] Error checking login state {} \"{}\"",
                    static_cast<int>(error.code), error.localizedDescription));
            });
    } else {
        SDK::LogError("[OVSSDK][AppleSignIn] No saved user id found");
    }
    manager_->SetCredentialsRevokedCallback([this](const std::string&) { LogoutSignedInPlayer(); });
}

void AppleSignIn::LogoutSignedInPlayer()
{
    // A player who never signed in with Apple has nothing to unlink.
    if (!StoredFlag())
        return;
    routines_.Run(Logout());
}

bool AppleSignIn::IsLoggedIn() const
{
    return loggedIn && StoredFlag();
}

engine::Task<std::optional<engine::AppleSignInSdk::Credential>> AppleSignIn::SdkLogin()
{
    if (!manager_)
        throw AppleSignInUnavailable("Sign in with Apple is not supported on this device");
    appleSignIn_.emplace();
    auto pending = *appleSignIn_;
    manager_->LoginWithAppleId(
        [pending](const engine::AppleSignInSdk::Credential& credential) mutable {
            SDK::Log(fmt::format("[OVSSDK][AppleSignIn] Login success \"{}\"", credential.User));
            PreferencesEx::Store().SetString(UserIdKey, credential.User);
            pending.TrySetResult(credential.IdentityToken ? std::optional(credential) : std::nullopt);
        },
        [pending](const engine::AppleSignInSdk::AuthorizationError& error) mutable {
            SDK::LogError(fmt::format(
                "[OVSSDK][AppleSignIn] Login failed {} {}", static_cast<int>(error.code), error.localizedDescription));
            pending.TrySetResult(std::nullopt);
        });
    auto credential = co_await pending.GetTask();
    co_return credential;
}

engine::Task<> AppleSignIn::Login(std::string screenName)
{
    std::optional<Failure> failure;
    try {
        auto steps = co_await LoginSteps(screenName);
        failure = std::move(steps);
    } catch (const std::exception& e) {
        failure = Failure { social::LoginExceptionReason(Steps, e), AppleLoginFailureReason::Failed };
    }
    if (failure)
        InvokeLoginFailed(failure->reason, screenName, failure->kind);
}

engine::Task<std::optional<AppleSignIn::Failure>> AppleSignIn::LoginSteps(std::string screenName)
{
    SDK::Log("[OVSSDK][AppleSignIn] Login started");
    social::LogSignInEvent("Signin_Started", Provider, screenName);
    auto credential = co_await SdkLogin();
    if (!credential)
        throw AppleSignInUnavailable("the sign-in gave no Apple ID credential");

    AppleSignInRequest request;
    request.access_token.assign(credential->IdentityToken->begin(), credential->IdentityToken->end());
    auto outcome = co_await social::ServerLogin<AppleSignInHandshakeResponse>(
        Steps, server_, cloudSave_, std::move(request), screenName);
    switch (outcome) {
    case social::ServerLoginOutcome::LoggedIn:
        loggedIn = true;
        [[fallthrough]];
    case social::ServerLoginOutcome::AlreadyLoggedIn:
        LoginSuccess.Invoke();
        co_return std::nullopt;
    case social::ServerLoginOutcome::SaveDeclined:
        co_return Failure { social::FailureReason(outcome), AppleLoginFailureReason::CloudResolveCancelled };
    default:
        co_return Failure { social::FailureReason(outcome), AppleLoginFailureReason::Failed };
    }
}

void AppleSignIn::InvokeLoginFailed(
    const std::string& reason, const std::string& screenName, AppleLoginFailureReason kind)
{
    social::LogSignInEvent("Signin_Failure", Provider, screenName, reason);
    LoginFailed.Invoke();
    LoginFailedWithReason.Invoke(kind);
}

engine::Task<> AppleSignIn::Logout()
{
    std::optional<std::string> failure;
    try {
        auto steps = co_await LogoutSteps();
        failure = std::move(steps);
    } catch (const std::exception& e) {
        failure = social::LogoutExceptionReason(Steps, e);
    }
    if (failure) {
        InvokeLogoutFailed(*failure);
        co_return;
    }
    social::LogSignInEvent("Signout_Success", Provider, std::nullopt);
    LogoutSuccess.Invoke();
}

engine::Task<std::optional<std::string>> AppleSignIn::LogoutSteps()
{
    std::optional<std::string> noScreen;
    std::function<void()> nothingMore;
    auto failure = co_await social::ServerLogout<AppleSignInLogoutRequest>(
        Steps, server_, cloudSave_, std::move(noScreen), std::move(nothingMore));
    co_return failure;
}

void AppleSignIn::InvokeLogoutFailed(const std::string& reason)
{
    social::LogSignInEvent("Signout_Failure", Provider, std::nullopt, reason);
    LogoutFailed.Invoke();
}

} // namespace orvani
