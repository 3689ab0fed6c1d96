#include "services/social/Facebook.h"

#include "services/cloudsave/CloudSave.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "services/social/SocialLogin.h"
#include "services/social/SocialLoginRecords.h"
#include "services/storage/PreferencesEx.h"

#include <fmt/format.h>

#include <stdexcept>

namespace orvani {

namespace {

constexpr const char* Provider = "facebook";
constexpr int AlreadyLoggedInCode = 2103;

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

GameServer& Facebook::Server() const
{
    auto* server = server_ ? server_ : GameServer::Current();
    if (!server)
        throw std::logic_error("no game-server session");
    return *server;
}

CloudSave& Facebook::Saves() const
{
    auto* saves = cloudSave_ ? cloudSave_ : CloudSave::Current();
    if (!saves)
        throw std::logic_error("no cloud save");
    return *saves;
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
        SDK::LogError(
            fmt::format("[OVSSDK][Facebook] {} during login attempt. Failing", social::ErrorKindName(e, true)));
        SDK::LogError(e.what());
        failure = Failure { "Exception: " + social::ErrorKindName(e, false), FacebookLoginFailureReason::Failed };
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
    auto& server = Server();
    auto handshake = co_await server.Call<FacebookHandshakeResponse>("/auth/handshake", request);
    bool root = true;
    if (handshake.IsSuccessful()) {
        root = handshake.Data->root;
        if (!root) {
            auto takeServerSave = co_await Saves().FacebookHandshakeReturnedNonRoot(handshake.Data->progress);
            if (!takeServerSave) {
                SDK::Log("[OVSSDK][Facebook] User decided not to use facebook cloud save. Failing");
                Sdk().LogOut();
                co_return Failure { "User decided not to use server save",
                    FacebookLoginFailureReason::CloudResolveCancelled };
            }
        }
    } else if (handshake.ErrorData && handshake.ErrorData->code == AlreadyLoggedInCode) {
        SDK::Log("[OVSSDK][Facebook] Already logged-in with this account on server. Calling success callback");
        LoginSuccess.Invoke();
        co_return std::nullopt;
    } else {
        SDK::Log("[OVSSDK][Facebook] /auth/handshake returned non 200 OK response. Failing");
        co_return Failure { "Handshake failed", FacebookLoginFailureReason::Failed };
    }

    auto login = co_await server.Call<GameServerEmptyResponse>("/auth/login", request);
    if (login.HttpStatusCode != 200) {
        SDK::Log("[OVSSDK][Facebook] /auth/login returned non 200 OK response. Failing");
        co_return Failure { "Login failed", FacebookLoginFailureReason::Failed };
    }
    if (!root) {
        auto loaded = co_await Saves().ResolveCloudSaveConflictUsingServerVersion();
        if (!loaded) {
            SDK::Log("[OVSSDK][Facebook] Failed to download server save. Failing");
            co_return Failure { "Failed to download server save", FacebookLoginFailureReason::Failed };
        }
    }
    PreferencesEx::Store().SetInt(IsLoggedInKey, 1);
    social::LogSignInEvent("Signin_Success", Provider, screenName);
    SDK::Log("[OVSSDK][Facebook] Login success");
    LoginSuccess.Invoke();
    co_return std::nullopt;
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
        const auto kind = social::ErrorKindName(e, true);
        SDK::LogError(fmt::format("[OVSSDK][Facebook] {} during logout attempt. Failing", kind));
        SDK::LogError(e.what());
        failure = kind + " during logout attempt. Failing";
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
    SDK::Log("[OVSSDK][Facebook] Logout started");
    social::LogSignInEvent("Signout_Started", Provider, screenName);
    FacebookLogoutRequest request;
    auto response = co_await Server().Call<GameServerEmptyResponse>("/auth/logout", request);
    if (response.HttpStatusCode != 200) {
        SDK::Log("[OVSSDK][Facebook] /auth/logout returned non 200 OK response. Failing");
        co_return std::string("/auth/logout returned non 200 OK response. Failing");
    }
    Sdk().LogOut();
    auto loaded = co_await Saves().LoadFullSaveFromServer();
    if (!loaded) {
        SDK::Log("[OVSSDK][Facebook] Loading logged-out save from server failed. Failing");
        co_return std::string("Loading logged-out save from server failed. Failing");
    }
    PreferencesEx::Store().SetInt(IsLoggedInKey, 0);
    SDK::Log("[OVSSDK][Facebook] Logout success");
    co_return std::nullopt;
}

void Facebook::InvokeLogoutFailed(const std::string& reason, const std::string& screenName)
{
    social::LogSignInEvent("Signout_Failure", Provider, screenName, reason);
    LogoutFailed.Invoke();
}

} // namespace orvani
