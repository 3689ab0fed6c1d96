#pragma once

#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/vendors/AppleSignInSdk.h"
#include "services/core/SDKModules.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace orvani {

class CloudSave;
class GameServer;

enum class AppleLoginFailureReason { Failed = 0, CloudResolveCancelled = 1 };

// Raised inside the login when no Apple ID credential is to be had.
class AppleSignInUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Links the game-server account with an Apple ID, and unlinks it when the credential of the last
// sign-in is no longer authorised.
class AppleSignIn : public IAppleSignIn {
public:
    static constexpr const char* UserIdKey = "OVS_GameServer_AppleSignIn_UserId";
    static constexpr const char* IsLoggedInKey = "OVS_GameServer_AppleSignIn_IsLoggedIn";

    explicit AppleSignIn(GameServer* server = nullptr, CloudSave* cloudSave = nullptr);
    ~AppleSignIn() override;

    static void InstallModule();
    // The module in the facade's slot; null when the slot holds none.
    static AppleSignIn* Current();

    void Init() override;
    bool IsLoggedIn() const;
    engine::Task<> Login(std::string screenName);
    engine::Task<> Logout();

    engine::Event<> LoginSuccess;
    engine::Event<> LoginFailed;
    engine::Event<AppleLoginFailureReason> LoginFailedWithReason;
    engine::Event<> LogoutSuccess;
    engine::Event<> LogoutFailed;

private:
    struct Failure {
        std::string reason;
        AppleLoginFailureReason kind = AppleLoginFailureReason::Failed;
    };

    engine::Task<std::optional<engine::AppleSignInSdk::Credential>> SdkLogin();
    engine::Task<std::optional<Failure>> LoginSteps(std::string screenName);
    engine::Task<std::optional<std::string>> LogoutSteps();
    // Logs out only a player whose stored flag says they signed in with Apple.
    void LogoutSignedInPlayer();
    void InvokeLoginFailed(const std::string& reason, const std::string& screenName, AppleLoginFailureReason kind);
    void InvokeLogoutFailed(const std::string& reason);
    bool StoredFlag() const;

    GameServer* server_;
    CloudSave* cloudSave_;
    std::shared_ptr<engine::AppleSignInSdk::Manager> manager_;
    std::optional<engine::TaskCompletionSource<std::optional<engine::AppleSignInSdk::Credential>>> appleSignIn_;
    bool loggedIn = false;
    engine::FrameLoop::Registration pump_;
    engine::TaskScope routines_;
};

} // namespace orvani
