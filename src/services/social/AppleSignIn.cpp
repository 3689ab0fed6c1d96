#include "services/social/AppleSignIn.h"

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "services/cloudsave/CloudSave.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "services/social/SocialLogin.h"
#include "services/social/SocialLoginRecords.h"
#include "services/storage/PreferencesEx.h"

#include <fmt/format.h>

namespace orvani {

namespace {

constexpr const char* Provider = "apple";
constexpr int AlreadyLoggedInCode = 2103;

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

GameServer& AppleSignIn::Server() const
{
    auto* server = server_ ? server_ : GameServer::Current();
    if (!server)
        throw std::logic_error("no game-server session");
    return *server;
}

CloudSave& AppleSignIn::Saves() const
{
    auto* saves = cloudSave_ ? cloudSave_ : CloudSave::Current();
    if (!saves)
        throw std::logic_error("no cloud save");
    return *saves;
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
        SDK::LogError(
            fmt::format("[OVSSDK][AppleSignIn] {} during login attempt. Failing", social::ErrorKindName(e, true)));
        SDK::LogError(e.what());
        failure = Failure { "Exception: " + social::ErrorKindName(e, false), AppleLoginFailureReason::Failed };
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
    auto& server = Server();
    auto handshake = co_await server.Call<AppleSignInHandshakeResponse>("/auth/handshake", request);
    bool root = true;
    if (handshake.IsSuccessful()) {
        root = handshake.Data->root;
        if (!root) {
            auto takeServerSave = co_await Saves().FacebookHandshakeReturnedNonRoot(handshake.Data->progress);
            if (!takeServerSave)
                co_return Failure { "User decided not to use server save",
                    AppleLoginFailureReason::CloudResolveCancelled };
        }
    } else if (handshake.ErrorData && handshake.ErrorData->code == AlreadyLoggedInCode) {
        SDK::Log("[OVSSDK][AppleSignIn] Already logged-in with this account on server. Calling success callback");
        LoginSuccess.Invoke();
        co_return std::nullopt;
    } else {
        SDK::Log("[OVSSDK][AppleSignIn] /auth/handshake returned non 200 OK response. Failing");
        co_return Failure { "Handshake failed", AppleLoginFailureReason::Failed };
    }

    auto login = co_await server.Call<GameServerEmptyResponse>("/auth/login", request);
    if (login.HttpStatusCode != 200) {
        SDK::Log("[OVSSDK][AppleSignIn] /auth/login returned non 200 OK response. Failing");
        co_return Failure { "Login failed", AppleLoginFailureReason::Failed };
    }
    if (!root) {
        auto loaded = co_await Saves().ResolveCloudSaveConflictUsingServerVersion();
        if (!loaded) {
            SDK::Log("[OVSSDK][AppleSignIn] Failed to download server save. Failing");
            co_return Failure { "Failed to download server save", AppleLoginFailureReason::Failed };
        }
    }
    loggedIn = true;
    PreferencesEx::Store().SetInt(IsLoggedInKey, 1);
    social::LogSignInEvent("Signin_Success", Provider, screenName);
    SDK::Log("[OVSSDK][AppleSignIn] Login success");
    LoginSuccess.Invoke();
    co_return std::nullopt;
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
        const auto kind = social::ErrorKindName(e, true);
        SDK::LogError(fmt::format("[OVSSDK][AppleSignIn] {} during logout attempt. Failing", kind));
        SDK::LogError(e.what());
        failure = kind + " during logout attempt. Failing";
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
    SDK::Log("[OVSSDK][AppleSignIn] Logout started");
    social::LogSignInEvent("Signout_Started", Provider, std::nullopt);
    AppleSignInLogoutRequest request;
    auto response = co_await Server().Call<GameServerEmptyResponse>("/auth/logout", request);
    if (response.HttpStatusCode != 200) {
        SDK::Log("[OVSSDK][AppleSignIn] /auth/logout returned non 200 OK response. Failing");
        co_return std::string("/auth/logout returned non 200 OK response. Failing");
    }
    auto loaded = co_await Saves().LoadFullSaveFromServer();
    if (!loaded) {
        SDK::Log("[OVSSDK][AppleSignIn] Loading logged-out save from server failed. Failing");
        co_return std::string("Loading logged-out save from server failed. Failing");
    }
    PreferencesEx::Store().SetInt(IsLoggedInKey, 0);
    SDK::Log("[OVSSDK][AppleSignIn] Logout success");
    co_return std::nullopt;
}

void AppleSignIn::InvokeLogoutFailed(const std::string& reason)
{
    social::LogSignInEvent("Signout_Failure", Provider, std::nullopt, reason);
    LogoutFailed.Invoke();
}

} // namespace orvani
