#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/vendors/FacebookLoginSdk.h"
#include "services/core/SDKModules.h"

#include <optional>
#include <string>

namespace orvani {

class CloudSave;
class GameServer;

enum class FacebookLoginFailureReason { Failed = 0, CloudResolveCancelled = 1 };

// Links the game-server account with a Facebook account and unlinks it again; a Facebook account
// that owns a save of its own asks the player which save to keep.
class Facebook : public IFacebook {
public:
    static constexpr const char* IsLoggedInKey = "OVS_GameServer_Facebook_IsLoggedIn";

    // server and cloudSave: the modules the flows use; null takes the facade's at each use.
    explicit Facebook(GameServer* server = nullptr, CloudSave* cloudSave = nullptr);

    // Lets SDK::Facebook() make the module on first read.
    static void InstallModule();
    // The module in the facade's slot; null when the slot holds none.
    static Facebook* Current();

    void Init() override;
    bool IsLoggedIn() const;
    engine::Task<> Login(std::string screenName);
    engine::Task<> Logout(std::string screenName);

    engine::Event<> LoginSuccess;
    engine::Event<> LoginFailed;
    engine::Event<FacebookLoginFailureReason> LoginFailedWithReason;
    engine::Event<> LogoutSuccess;
    engine::Event<> LogoutFailed;

private:
    struct Failure {
        std::string reason;
        FacebookLoginFailureReason kind = FacebookLoginFailureReason::Failed;
    };

    void InitCallback();
    engine::Task<std::optional<engine::FacebookLoginSdk::LoginResult>> SdkLogin();
    void AuthCallback(const engine::FacebookLoginSdk::LoginResult* result);
    engine::Task<std::optional<Failure>> LoginSteps(std::string screenName);
    engine::Task<std::optional<std::string>> LogoutSteps(std::string screenName);
    void InvokeLoginFailed(const std::string& reason, const std::string& screenName, FacebookLoginFailureReason kind);
    void InvokeLogoutFailed(const std::string& reason, const std::string& screenName);

    GameServer* server_;
    CloudSave* cloudSave_;
    std::optional<engine::TaskCompletionSource<std::optional<engine::FacebookLoginSdk::LoginResult>>> facebookSdkLogin;
};

} // namespace orvani
