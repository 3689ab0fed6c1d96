#include "services/social/Facebook.h"

#include "services/core/SDK.h"
#include "services/social/SocialFlow.h"
#include "services/social/SocialLogin.h"
#include "services/social/SocialLoginRecords.h"
#include "services/storage/PreferencesEx.h"

#include <fmt/format.h>

namespace orvani {

namespace {

constexpr const char* Provider = "facebook";
constexpr social::Flow Steps { Provider, "Facebook", Facebook::IsLoggedInKey };

engine::FacebookLoginSdk& Sdk()
{
    return engine::FacebookLoginSdk::Instance();
}

} // namespace

Facebook::Facebook(GameServer* server, CloudSave* cloudSave)
    : server_(server)
    , cloudSave_(cloudSave)
{ }

void Facebook::InstallModule()
{
    SDK::FacebookSlot().SetFactory([] { return std::make_shared<Facebook>(); });
}

Facebook* Facebook::Current()
{
    return dynamic_cast<Facebook*>(SDK::Facebook());
}

void Facebook::Init()
{
    SDK::Log(fmt::format("[OVSSDK][Facebook] Init - {}", Sdk().IsInitialized() ? "True" : "False"));
    if (Sdk().IsInitialized()) {
        Sdk().ActivateApp();
        return;
    }
    Sdk().Init([this] { InitCallback(); });
}

void Facebook::InitCallback()
{
    if (!Sdk().IsInitialized()) {
        SDK::Log("[OVSSDK][Facebook] Failed to initialize Facebook sdk");
        return;
    }
    SDK::Log("[OVSSDK][Facebook] Facebook sdk successfully initialized");
    Sdk().ActivateApp();
}

bool Facebook::IsLoggedIn() const
{
    return Sdk().IsLoggedIn() && PreferencesEx::Store().GetInt(IsLoggedInKey, 0) == 1;
}

engine::Task<std::optional<engine::FacebookLoginSdk::LoginResult>> Facebook::SdkLogin()
{
    facebookSdkLogin.emplace();
    auto pending = *facebookSdkLogin;
    Sdk().LogInWithReadPermissions({ "public_profile", "email" },
        [this](const engine::FacebookLoginSdk::LoginResult& result) { AuthCallback(&result); });
    auto result = co_await pending.GetTask();
    co_return result;
}

void Facebook::AuthCallback(const engine::FacebookLoginSdk::LoginResult* result)
{
    if (SDK::Settings().DebugLogsEnabled) {
        // The token and the raw result stay out of the log.
        std::string text = "[OVSSDK][Facebook] Facebook sdk called AuthCallback. Result: ";
        if (result)
            text += fmt::format("\nCancelled: {}\nError: {}", result->Cancelled ? "True" : "False", result->Error);
        else
            text += "null";
        SDK::Log(text);
    }
    if (facebookSdkLogin) {
        auto pending = *facebookSdkLogin;
        pending.TrySetResult(result ? std::optional(*result) : std::nullopt);
    }
}

engine::Task<> Facebook::Login(std::string screenName)
{
    std::optional<Failure> failure;
    try {
        auto steps = co_await LoginSteps(screenName);
        failure = std::move(steps);
    } catch (const std::exception& e) {
        failure = Failure { social::LoginExceptionReason(Steps, e), FacebookLoginFailureReason::Failed };
    }
    if (failure)
        InvokeLoginFailed(failure->reason, screenName, failure->kind);
}

engine::Task<std::optional<Facebook::Failure>> Facebook::LoginSteps(std::string screenName)
{
    SDK::Log("[OVSSDK][Facebook] Login started");
    social::LogSignInEvent("Signin_Started", Provider, screenName);
    if (!Sdk().IsLoggedIn()) {
        SDK::Log("[OVSSDK][Facebook] Facebook sdk not logged in. Proceeding with attempt");
        auto result = co_await SdkLogin();
        if (!Sdk().IsLoggedIn()) {
            SDK::Log("[OVSSDK][Facebook] Facebook sdk still not logged in. Failing");
            co_return Failure { result ? result->Error : std::string(), FacebookLoginFailureReason::Failed };
        }
    }

    FacebookHandshakeRequest request;
    request.access_token = Sdk().CurrentAccessToken()->TokenString;
    auto outcome = co_await social::ServerLogin<FacebookHandshakeResponse>(
        Steps, server_, cloudSave_, std::move(request), screenName);
    switch (outcome) {
    case social::ServerLoginOutcome::LoggedIn:
    case social::ServerLoginOutcome::AlreadyLoggedIn:
        LoginSuccess.Invoke();
        co_return std::nullopt;
    case social::ServerLoginOutcome::SaveDeclined:
        SDK::Log("[OVSSDK][Facebook] User decided not to use facebook cloud save. Failing");
        Sdk().LogOut();
        co_return Failure { social::FailureReason(outcome), FacebookLoginFailureReason::CloudResolveCancelled };
    default:
        co_return Failure { social::FailureReason(outcome), FacebookLoginFailureReason::Failed };
    }
}

void Facebook::InvokeLoginFailed(
    const std::string& reason, const std::string& screenName, FacebookLoginFailureReason kind)
{
    social::LogSignInEvent("Signin_Failure", Provider, screenName, reason);
    LoginFailed.Invoke();
    LoginFailedWithReason.Invoke(kind);
}

engine::Task<> Facebook::Logout(std::string screenName)
{
    std::optional<std::string> failure;
    try {
        auto steps = co_await LogoutSteps(screenName);
        failure = std::move(steps);
    } catch (const std::exception& e) {
        failure = social::LogoutExceptionReason(Steps, e);
    }
    if (failure) {
        InvokeLogoutFailed(*failure, screenName);
        co_return;
    }
    social::LogSignInEvent("Signout_Success", Provider, screenName);
    LogoutSuccess.Invoke();
}

engine::Task<std::optional<std::string>> Facebook::LogoutSteps(std::string screenName)
{
    std::optional<std::string> screen = std::move(screenName);
    std::function<void()> sdkLogout = [] { Sdk().LogOut(); };
    auto failure = co_await social::ServerLogout<FacebookLogoutRequest>(
        Steps, server_, cloudSave_, std::move(screen), std::move(sdkLogout));
    co_return failure;
}

void Facebook::InvokeLogoutFailed(const std::string& reason, const std::string& screenName)
{
    social::LogSignInEvent("Signout_Failure", Provider, screenName, reason);
    LogoutFailed.Invoke();
}

} // namespace orvani
