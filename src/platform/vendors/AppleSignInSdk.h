#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Sign in with Apple as the game uses it. Like an Android phone, the desktop build does not support
// it (isSupported false); tests switch it on and script the sheet's answers, the credential state
// of each user id and revocations. Answers reach their callbacks only through Manager::Update,
// which the app pumps once per frame.
class AppleSignInSdk {
public:
    enum class CredentialState { Revoked = 0, Authorized = 1, NotFound = 2, Transferred = 3 };
    enum class AuthorizationErrorCode {
        Unknown = 1000,
        Canceled = 1001,
        InvalidResponse = 1002,
        NotHandled = 1003,
        Failed = 1004
    };

    struct AuthorizationError {
        AuthorizationErrorCode code = AuthorizationErrorCode::Unknown;
        std::string localizedDescription;
    };
    struct Credential {
        std::string User;
        // Set for an Apple ID credential; a password credential has none.
        std::optional<std::vector<std::uint8_t>> IdentityToken;
    };
    enum class Answer { AppleId, PasswordCredential, Cancel, Error, Silent };

    class Manager {
    public:
        explicit Manager(AppleSignInSdk& sdk)
            : sdk_(sdk)
        { }
        // Runs the answers that have arrived.
        void Update();
        void GetCredentialState(const std::string& userId, std::function<void(CredentialState)> onSuccess,
            std::function<void(const AuthorizationError&)> onError);
        void SetCredentialsRevokedCallback(std::function<void(const std::string&)> callback);
        // Asks for the full name and the e-mail address.
        void LoginWithAppleId(
            std::function<void(const Credential&)> onSuccess, std::function<void(const AuthorizationError&)> onError);

    private:
        AppleSignInSdk& sdk_;
    };

    static AppleSignInSdk& Instance();
    void Reset();

    bool IsCurrentPlatformSupported() const { return isSupported; }
    // None where it is not supported.
    std::unique_ptr<Manager> CreateManager();

    // Revokes the user's credential and tells the app at its next pump.
    void Revoke(const std::string& userId);

    bool isSupported = false;
    // The next sign-ins: AppleId signs in as nextUser with nextIdentityToken.
    Answer nextAnswer = Answer::AppleId;
    std::string nextUser = "001234.desktopappleuser";
    std::string nextIdentityToken = "desktop-apple-identity-token";
    AuthorizationError nextError { AuthorizationErrorCode::Failed, "The operation couldn't be completed." };
    // Answer to credential-state questions for ids not listed: NotFound.
    std::map<std::string, CredentialState> credentialStates;
    std::optional<AuthorizationError> credentialStateError;
    int signInRequests = 0;

private:
    std::deque<std::function<void()>> pending_;
    std::function<void(const std::string&)> revoked_;
};

} // namespace engine
